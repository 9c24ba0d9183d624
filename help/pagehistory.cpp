/*
 * Walks one index through the entry list: back raises it, next lowers it, and both recompute the
 * flags last, while insert leaves index and flags alone.
 */
#include "pagehistory.h"

void PageHistory::insert(const FolderItem &page, const QString &title)
{
    // With A current at index 1, inserting B puts B at 1 and moves A to 2, where back finds it.
    m_entries.insert(m_current, {page, title});
    m_aside = false;
}

FolderItem PageHistory::back()
{
    if (m_aside) {
        m_aside = false;
        return m_entries.at(m_current).page;
    }
    if (!m_back)
        return FolderItem();
    FolderItem page;
    if (m_current < count() - 1)
        page = m_entries.at(++m_current).page;
    else if (m_current == count() - 1)
        page = m_entries.at(m_current).page;
    updateFlags();
    return page;
}

FolderItem PageHistory::next()
{
    if (!m_next)
        return FolderItem();
    m_aside = false;
    if (m_current > 0)
        --m_current;
    const FolderItem page = entry(m_current).page;
    updateFlags();
    return page;
}

// At the oldest entry Back has nowhere to go; in an empty history it keeps its state.
void PageHistory::updateFlags()
{
    m_next = count() > 1 && m_current != 0;
    if (m_current == count() - 1)
        m_back = false;
    else if (m_current < count() - 1)
        m_back = true;
}
