#pragma once

#include "rectcontrol.h"

#include <QList>

// A panel of pages of which one is shown at a time; pages count from 0. The controls of a page
// lie on the window in window coordinates, like any other control; the panel shows the
// controls of the page it shows and hides those of the others. change is raised whenever the
// shown page changes.
class PagePanel : public RectControl
{
    Q_OBJECT

public:
    PagePanel(Window *owner, const QString &name, int pageCount);

    int PanelCount() const { return int(m_pages.size()); }
    int Value() const { return m_value; }
    // Shows that page; a page that does not exist changes nothing.
    void setValue(int page);
    // Puts the control on that page (and shows or hides it accordingly).
    void addToPage(int page, RectControl *control);

    void Event_Open() override;

Q_SIGNALS:
    void open(PagePanel *panel);
    void change(PagePanel *panel);

private:
    void showPageControls();

    QList<QList<RectControl *>> m_pages;
    int m_value = 0;
};
