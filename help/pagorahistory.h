#pragma once

#include "folderitem.h"
#include "menuitem.h"

#include <QString>

// An entry of a help window's History menu. Choosing it opens its page again in the help
// window in front, when the page still exists and a help window is in front.
class PagoraHistory : public MenuItem
{
public:
    PagoraHistory(const QString &title, const FolderItem &page);

    bool Event_Action() override;

protected:
    QString mPageTitle;
    FolderItem mPageFile;
};
