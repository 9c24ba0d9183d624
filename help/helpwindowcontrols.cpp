/*
 * Builds the help window's controls with fixed starting bounds and hands them back as a record of
 * plain pointers. Each control is created in the window, then passed through placed, and lists and
 * text controls also through the font helpers, which return the same pointer so that the calls
 * nest. Once all exist, the side pane's lists and fields are assigned to the tab pages. No events
 * are connected here.
 */
#include "helpwindowcontrols.h"

#include "bevelbutton.h"
#include "canvas.h"
#include "htmlview.h"
#include "label.h"
#include "listbox.h"
#include "pagepanel.h"
#include "system.h"
#include "textfield.h"

#include <QRect>

namespace {

// The window edges that a control keeps its distance to.
struct Locks
{
    // Locking two opposite edges makes the control stretch with the window; locking one of them
    // makes it move with that edge at a fixed size.
    bool left, top, right, bottom;
};
constexpr Locks leftTop{true, true, false, false};
constexpr Locks leftTopBottom{true, true, false, true};
constexpr Locks leftRightBottom{true, false, true, true};
constexpr Locks allEdges{true, true, true, true};
constexpr Locks leftBottom{true, false, false, true};

// Returns the control in its own type, so the result can go straight into a field of the record or
// into another helper. Without a help tag, an empty one is set.
template<class Control>
Control *placed(Control *control, const QRect &bounds, Locks locks, const char *helpTag = "")
{
    // Width and height are passed, not right() and bottom(), which in a QRect lie one less than
    // left plus width and top plus height.
    control->setBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    control->setLocks(locks.left, locks.top, locks.right, locks.bottom);
    control->setHelpTag(QString::fromLatin1(helpTag));
    return control;
}

// The lists, the fields and the status line start in the system font at 11.
template<class Control>
Control *inListFont(Control *control)
{
    control->setTextFont(QStringLiteral("System"));
    control->setTextSize(11);
    return control;
}

// One column shows; ContentsTree still uses cells 1 to 3 of a row for its hidden data.
Listbox *oneColumnList(Listbox *list)
{
    list->setColumnCount(1);
    list->setHasHeading(false);
    return inListFont(list);
}

} // namespace

// The order of creation sets which control lies on top, so moving a line can change what shows
// where bounds overlap.
HelpWindowControls HelpWindowControls::create(Window &window)
{
    Window *w = &window;
    HelpWindowControls c;
    c.TopNavSpacer = placed(new Canvas(w, QStringLiteral("TopNavSpacer")), {0, 0, 240, 4}, leftTop);
    c.TopNavBar = placed(new Canvas(w, QStringLiteral("TopNavBar")), {108, 4, 132, 32}, leftTop);
    // The buttons adjoin: Back covers 117 to 138, Next starts at 138 and ends at 159, where
    // History begins.
    c.BtnBack = placed(new Canvas(w, QStringLiteral("BtnBack")), {117, 5, 21, 27}, leftTop,
                       "Go Back in the History");
    c.BtnNext = placed(new Canvas(w, QStringLiteral("BtnNext")), {138, 5, 21, 27}, leftTop,
                       "Go Forward in the History");
    c.BtnHome = placed(new Canvas(w, QStringLiteral("BtnHome")), {175, 5, 27, 27}, leftTop,
                       "Go to the Home Page");
    c.BtnPrint = placed(new Canvas(w, QStringLiteral("BtnPrint")), {203, 5, 27, 27}, leftTop,
                        "Print the Selected Page");
    // Print starts both hidden and disabled, so offering it takes both calls again.
    c.BtnPrint->setVisible(false);
    c.BtnPrint->setEnabled(false);
    c.BtnHistory = placed(new Canvas(w, QStringLiteral("BtnHistory")), {159, 18, 15, 14}, leftTop,
                          "History List");
    // Created before the lists and fields that lie over it. Its three pages are numbered from 0.
    c.HelpTabs = placed(new PagePanel(w, QStringLiteral("HelpTabs"), 3), {-1, 44, 232, 331}, leftTopBottom);
    c.SearchField = inListFont(placed(new TextField(w, QStringLiteral("SearchField")), {5, 44, 190, 22}, leftTop));
    c.HelpList = oneColumnList(placed(new Listbox(w, QStringLiteral("HelpList")), {-1, 44, 231, 326}, leftTopBottom));
    // ContentsTree adds folder rows that open and close, so this list is hierarchical; the search
    // and index lists stay flat.
    c.HelpList->setHierarchical(true);
    c.SearchList = oneColumnList(placed(new Listbox(w, QStringLiteral("SearchList")), {-1, 72, 231, 298},
                                        leftTopBottom));
    c.SearchBtn = placed(new BevelButton(w, QStringLiteral("SearchBtn")), {200, 44, 30, 22}, leftTop, "Find");
    // Takes the same place as SearchField, but on another tab page. It is wider, 225 against 190,
    // as no button stands beside it.
    c.IndexField = inListFont(placed(new TextField(w, QStringLiteral("IndexField")), {5, 44, 225, 22}, leftTop));
    c.IndexList = oneColumnList(placed(new Listbox(w, QStringLiteral("IndexList")), {-1, 72, 231, 298},
                                       leftTopBottom));
    c.VertGrabber = placed(new Canvas(w, QStringLiteral("VertGrabber")), {233, 200, 3, 24}, leftTop);
    c.StatusLabel = inListFont(placed(new Label(w, QStringLiteral("StatusLabel")), {243, 375, 442, 20},
                                      leftRightBottom));
    c.StatusLabel->setTextColor(RGB(102, 102, 102));
    // Starts at 240, where the navigation bar ends (108 + 132), and takes up the growth of the
    // window in both directions.
    c.HelpView = placed(new HtmlView(w, QStringLiteral("HelpView")), {240, 0, 460, 370}, allEdges);
    // The three tab buttons overlap by one unit: this one ends at 37 and the next starts at 36.
    c.BtnContents = placed(new Canvas(w, QStringLiteral("BtnContents")), {0, 4, 37, 32}, leftTop, "Contents");
    c.BtnIndex = placed(new Canvas(w, QStringLiteral("BtnIndex")), {36, 4, 37, 32}, leftTop, "Index");
    c.BtnSearch = placed(new Canvas(w, QStringLiteral("BtnSearch")), {72, 4, 37, 32}, leftTop, "Search");
    // The tool buttons keep to the bottom edge, below the tabs, which end at 375 (44 + 331).
    c.BtnSmaller = placed(new Canvas(w, QStringLiteral("BtnSmaller")), {53, 376, 16, 18}, leftBottom,
                          "Make List Text Smaller");
    c.BtnLarger = placed(new Canvas(w, QStringLiteral("BtnLarger")), {69, 376, 17, 18}, leftBottom,
                         "Make List Text Bigger");
    c.BtnUp = placed(new Canvas(w, QStringLiteral("BtnUp")), {10, 376, 16, 18}, leftBottom,
                     "Select the Previous Topic");
    c.BtnDown = placed(new Canvas(w, QStringLiteral("BtnDown")), {26, 376, 17, 18}, leftBottom,
                       "Select the Next Topic");
    c.BtnCollapse = placed(new Canvas(w, QStringLiteral("BtnCollapse")), {96, 376, 16, 18}, leftBottom,
                           "Collapse Contents List");
    c.BtnExpand = placed(new Canvas(w, QStringLiteral("BtnExpand")), {112, 376, 17, 18}, leftBottom,
                         "Expand Contents List");

    // Page 0 holds the contents, 1 the index and 2 the search. A control placed over the tabs but
    // not added here would not belong to a page.
    c.HelpTabs->addToPage(0, c.HelpList);
    c.HelpTabs->addToPage(1, c.IndexField);
    c.HelpTabs->addToPage(1, c.IndexList);
    c.HelpTabs->addToPage(2, c.SearchField);
    c.HelpTabs->addToPage(2, c.SearchBtn);
    c.HelpTabs->addToPage(2, c.SearchList);
    return c;
}
