#pragma once

#include "folderitem.h"

#include <QList>
#include <QString>

// The pages shown in one help window, for Back, Next and the History menu. A page shown anew
// is inserted at the current entry instead of replacing the entries ahead of it, so a page
// left by going back is never dropped. Index 0 is the front (the page that Next reaches last)
// and larger indexes are older; nothing is ever removed, and a page may stand in it several
// times. A picture, a movie or a sound shown as a page of its own is no entry: while one
// shows, Back leads to the current entry, the page that showed it. The history lives and ends
// with its window.
class PageHistory
{
public:
    struct Entry
    {
        FolderItem page;
        QString title;
    };

    // The History menu offers the entries from the front up to this many.
    static constexpr int menuEntries = 15;

    int count() const { return int(m_entries.size()); }
    // The current entry.
    int HistoryNum() const { return m_current; }
    Entry entry(int index) const { return m_entries.value(index); }
    // Whether Back, and Next, can go anywhere.
    bool IsBackHistory() const { return m_back || m_aside; }
    bool IsNextHistory() const { return m_next; }

    // The page becomes the current entry; the entry that was current is one step back. The
    // flags stay as they are.
    void insert(const FolderItem &page, const QString &title);
    // A page was entered by the user's choice: Back is active from now on.
    void enableBack() { m_back = true; }
    // The view shows what is no entry; Back leads to the current entry again.
    void stepAside() { m_aside = count() > 0; }
    // One step back, or forward: the page to show then, null when there is none; nothing at
    // all while that way is not active. At the oldest entry Back, and at the front Next, gives
    // the current page again.
    FolderItem back();
    FolderItem next();

private:
    void updateFlags();

    QList<Entry> m_entries;
    int m_current = 0;
    bool m_back = false;
    bool m_next = false;
    bool m_aside = false;
};
