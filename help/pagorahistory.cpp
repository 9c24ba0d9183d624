#include "pagorahistory.h"

#include "window.h"

PagoraHistory::PagoraHistory(const QString &title, const FolderItem &page)
    : mPageTitle(title), mPageFile(page)
{
}

// The choice is handled here whatever becomes of it: nothing goes on to the menu handlers.
bool PagoraHistory::Event_Action()
{
    if (!mPageFile.isNull() && mPageFile.Exists())
        if (auto *viewer = dynamic_cast<Viewer *>(FrontWindow()))
            viewer->LoadHistoryTopic(mPageTitle, mPageFile);
    return true;
}
