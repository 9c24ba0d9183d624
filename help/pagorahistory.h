#pragma once

#include "folderitem.h"
#include "menuitem.h"
#include "pagehistory.h"

#include <QString>

// An entry of a help window's History menu: the title it shows and the page it leads to. The
// choice goes back to the help window that popped the menu up, which opens the page again
// when it still exists and the window is in front.
class PagoraHistory : public MenuItem
{
public:
    PagoraHistory(const QString &title, const FolderItem &page);

    // The choice is the help window's: nothing goes on to the menu handlers.
    bool Event_Action() override;

    PageHistory::Entry entry() const { return {mPageFile, mPageTitle}; }

protected:
    QString mPageTitle;
    FolderItem mPageFile;
};
