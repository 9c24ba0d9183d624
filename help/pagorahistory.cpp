/*
 * Builds the menu entry, whose action ends there by returning true.
 */
#include "pagorahistory.h"

PagoraHistory::PagoraHistory(const QString &title, const FolderItem &page)
    : mPageTitle(title), mPageFile(page)
{
}

bool PagoraHistory::Event_Action()
{
    return true;
}
