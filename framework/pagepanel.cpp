/*
 * Shows the controls of one page at a time: addToPage files a control under a page, and setValue
 * changes which page's controls are visible.
 */
#include "pagepanel.h"

#include <QWidget>

PagePanel::PagePanel(Window *owner, const QString &name, int pageCount)
    : RectControl(owner, name, new QWidget)
    , m_pages(std::max(pageCount, 1))
{
}

void PagePanel::setValue(int page)
{
    // Setting the current page again raises no change.
    if (page < 0 || page >= PanelCount() || page == m_value)
        return;
    m_value = page;
    // The controls are switched first, so that change handlers find the new page showing.
    showPageControls();
    Q_EMIT change(this);
}

void PagePanel::addToPage(int page, RectControl *control)
{
    if (page < 0 || page >= PanelCount() || !control)
        return;
    m_pages[page].append(control);
    control->setVisible(page == m_value);
}

void PagePanel::showPageControls()
{
    for (int page = 0; page < PanelCount(); ++page)
        for (RectControl *control : std::as_const(m_pages[page]))
            control->setVisible(page == m_value);
}

void PagePanel::Event_Open()
{
    Q_EMIT open(this);
}
