#pragma once

#include "folderitem.h"
#include "menuitem.h"

#include <QString>

// An entry of a help window's History menu. Choosing it opens its page again in the help
// window in front, when the page still exists and a help window is in front.
class PagoraHistory : public MenuItem
{
public:
    // The help window, as the entries of its History menu reach it.
    class Viewer
    {
    public:
        // Opens a page chosen in the History menu; it enters the history once more.
        virtual void LoadHistoryTopic(const QString &title, const FolderItem &page) = 0;

    protected:
        ~Viewer() = default;
    };

    PagoraHistory(const QString &title, const FolderItem &page);

    bool Event_Action() override;

protected:
    QString mPageTitle;
    FolderItem mPageFile;
};
