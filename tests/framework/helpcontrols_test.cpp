// The controls that the help window is made of: the page panel, the bevel button, the list's
// hidden cells and its hierarchical rows, the HTML view and its printing, pop-up menus, masks,
// the resources folder, and the window's key text with Command held.
#include "application.h"
#include "bevelbutton.h"
#include "folderitem.h"
#include "graphics.h"
#include "htmlview.h"
#include "listbox.h"
#include "menuitem.h"
#include "pagepanel.h"
#include "picture.h"
#include "recordinggraphics.h"
#include "scriptedservices.h"
#include "specialfolder.h"
#include "textfield.h"
#include "window.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// A window with a panel of three pages, a text field on each of the first two and nothing on the
// third. It records the panel's changes and the keys that reach the window.
class PanelWindow : public Window
{
public:
    PanelWindow()
    {
        setWidth(300);
        setHeight(200);
        panel = new PagePanel(this, QStringLiteral("Panel"), 3);
        first = new TextField(this, QStringLiteral("First"));
        second = new TextField(this, QStringLiteral("Second"));
        panel->addToPage(0, first);
        panel->addToPage(1, second);
        // Connected before Open, so a change raised while the window opens would be recorded too
        // and upset the list that the test expects.
        connect(panel, &PagePanel::change, this, [this](PagePanel *p) { changes << p->Value(); });
        Open();
    }
    // Logs the key and returns false, so the window does not count it as handled.
    bool Event_KeyDown(const QString &key) override
    {
        keys << key;
        return false;
    }
    PagePanel *panel;
    TextField *first;
    TextField *second;
    QList<int> changes;
    QStringList keys;
};

} // namespace

TEST(PagePanel, ShowsTheControlsOfItsPageAndReportsEachChange)
{
    ScopedScriptedServices services;
    QPointer<PanelWindow> window = new PanelWindow;
    EXPECT_EQ(window->panel->Value(), 0);
    EXPECT_TRUE(window->first->Visible());
    EXPECT_FALSE(window->second->Visible());
    window->panel->setValue(1);
    EXPECT_FALSE(window->first->Visible());
    EXPECT_TRUE(window->second->Visible());
    // Pages count from 0, so a panel of three takes 0 to 2. Setting the page already shown and
    // setting page 3 both leave the log alone; page 2 exists but holds no control, so both fields
    // end up hidden. That leaves 1 and 2 as the only changes.
    window->panel->setValue(1); // the page shown: no change
    window->panel->setValue(3); // no such page
    window->panel->setValue(2);
    EXPECT_FALSE(window->second->Visible());
    EXPECT_EQ(window->changes, (QList<int>{1, 2}));
    window->Close();
}

TEST(Window, CommandWithALetterGivesTheLetterAsTheKey)
{
    ScopedScriptedServices services;
    QPointer<PanelWindow> window = new PanelWindow;
    // Key_W is the same key code with or without Shift, so the case of the letter has to come from
    // the modifier. ControlModifier is what Qt reports for Command on macOS. Return arrives as
    // character 13.
    QTest::keyClick(window->widget(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(window->widget(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window->widget(), Qt::Key_Return);
    EXPECT_EQ(window->keys, (QStringList{QStringLiteral("w"), QStringLiteral("W"), QString(QChar(13))}));
    window->Close();
}

TEST(BevelButton, RaisesActionWhenPressed)
{
    ScopedScriptedServices services;
    QPointer<Window> window = new Window;
    auto *button = new BevelButton(window, QStringLiteral("Find"));
    button->setHelpTag(QStringLiteral("Find"));
    int actions = 0;
    QObject::connect(button, &BevelButton::action, [&actions] { ++actions; });
    button->Push();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->HelpTag(), QStringLiteral("Find"));
    window->Close();
}

TEST(Listbox, KeepsCellsBeyondItsColumnsOutOfSight)
{
    ScopedScriptedServices services;
    QPointer<Window> window = new Window;
    auto *list = new Listbox(window, QStringLiteral("List"));
    list->setColumnCount(1);
    list->AddRow(QStringLiteral("shown"));
    // Column 3 lies outside the one column shown, yet its text is kept and the column count stays
    // 1. Column 2 was never set and reads as empty. Indexes run from 0, so maximumColumns is the
    // first one too high, and text set there is dropped.
    list->setCell(0, 3, QStringLiteral("kept"));
    list->setCell(0, Listbox::maximumColumns, QStringLiteral("beyond"));
    EXPECT_EQ(list->Cell(0, 3), QStringLiteral("kept"));
    EXPECT_EQ(list->Cell(0, 2), QString());
    EXPECT_EQ(list->Cell(0, Listbox::maximumColumns), QString());
    EXPECT_EQ(list->ColumnCount(), 1);
    window->Close();
}

TEST(HtmlView, EveryLoadAsksFirstAndEndsInCompleteOrError)
{
    struct Case
    {
        const char *name;
        const char *file; // in the root; "outside" lies beside it
        bool cancelled;
        const char *events;
    };
    // The events of a load in the order raised. A stopped load ends after the question, with
    // neither completion nor error. The page outside the root does exist, so its error comes from
    // where it lies; it has the same code as a missing page.
    const Case cases[] = {
        {"a page", "page.htm", false, "ask complete"},
        {"a page that the handler stops", "page.htm", true, "ask"},
        {"a missing page", "none.htm", false, "ask error -1100"},
        {"a page outside the root", "../outside.htm", false, "ask error -1100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QTemporaryDir folder;
        QDir().mkpath(folder.filePath(QStringLiteral("root")));
        for (const char *name : {"root/page.htm", "outside.htm"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<p>text</p>");
        }
        QPointer<Window> window = new Window;
        auto *view = new HtmlView(window, QStringLiteral("View"));
        view->setRootFolder(FolderItem(folder.filePath(QStringLiteral("root"))));
        QStringList events;
        const bool cancel = c.cancelled;
        // The handler's return value decides: true stops the load, false lets it go on.
        view->onCancelLoad([&events, cancel](HtmlView *, const QString &) {
            events << QStringLiteral("ask");
            return cancel;
        });
        QObject::connect(view, &HtmlView::documentComplete, [&events] { events << QStringLiteral("complete"); });
        QObject::connect(view, &HtmlView::error, [&events](HtmlView *, int code, const QString &) {
            events << QStringLiteral("error %1").arg(code);
        });
        // The path is joined as text because Child gives a null item for a name such as
        // "../outside.htm", and then the view's own check of the root would not be tested.
        const bool shown = view->LoadPage(FolderItem(folder.filePath(QStringLiteral("root/")) + QLatin1String(c.file)));
        // Checked straight after the call with no event loop in between, so the question and the
        // outcome must both be raised before LoadPage returns. Its result is true exactly when the
        // page completed.
        EXPECT_EQ(events.join(u' '), QString::fromLatin1(c.events));
        EXPECT_EQ(shown, events.contains(QStringLiteral("complete")));
        window->Close();
    }
}

namespace {

// A window with one hierarchical list. Opening a folder adds the rows that children lists for
// its name ("+" before a name makes a folder); every event of the list is logged.
class TreeWindow : public Window
{
public:
    // The top-level rows to start with.
    explicit TreeWindow(std::initializer_list<const char *> entries = {})
    {
        setWidth(300);
        setHeight(300);
        list = new Listbox(this, QStringLiteral("Tree"));
        list->setBounds(0, 0, 300, 300);
        list->setHierarchical(true);
        // Rows added while this signal is handled go below the folder being opened, one level
        // deeper, and not at the end of the list. A name without an entry in children gives an
        // empty list, so such a folder opens with no rows.
        connect(list, &Listbox::expandRow, this, [this](Listbox *, int row) {
            log << QStringLiteral("expand ") + list->Cell(row, 0);
            for (const QString &child : children.value(list->Cell(row, 0)))
                addEntry(child);
        });
        // Logs the row count as well, to show that the rows below the folder are already gone when
        // the signal is raised.
        connect(list, &Listbox::collapseRow, this, [this](Listbox *, int row) {
            log << QStringLiteral("collapse %1, %2 rows").arg(list->Cell(row, 0)).arg(list->ListCount());
        });
        connect(list, &Listbox::doubleClick, this, [this] { log << QStringLiteral("double click"); });
        // Logs the selected row together with the row clicked, which shows whether the selection
        // had moved by the time of the call. The result tells the list whether the click has been
        // dealt with.
        list->onCellClick([this](Listbox *, int row, int, int, int) {
            log << QStringLiteral("click %1, selected %2").arg(row).arg(list->ListIndex());
            return stopClicks;
        });
        // No folder is being opened at this point, so these rows land at the top level.
        for (const char *entry : entries)
            addEntry(QString::fromLatin1(entry));
        Open();
    }
    void addEntry(const QString &entry)
    {
        if (entry.startsWith(u'+'))
            list->AddFolder(entry.mid(1));
        else
            list->AddRow(entry);
    }
    // The rows as they show: indented by level, "> " before a closed folder, "v " an open one.
    QStringList rows() const
    {
        // An open folder A with a closed folder A1 and a plain row A2 in it gives "v A", "  > A1",
        // "  A2". A plain row has no mark, so its name starts right after the indent.
        QStringList shown;
        for (int row = 0; row < list->ListCount(); ++row) {
            const QString mark = !list->RowIsFolder(row) ? QString()
                : list->Expanded(row)                    ? QStringLiteral("v ")
                                                         : QStringLiteral("> ");
            shown << QString(2 * list->RowDepth(row), u' ') + mark + list->Cell(row, 0);
        }
        return shown;
    }
    // The cast is not checked at run time: it relies on the list being built on a QTreeWidget.
    QTreeWidget *tree() const { return static_cast<QTreeWidget *>(list->widget()); }
    // A point x pixels from the left edge of the row and halfway down it, in the coordinates of
    // the viewport. Nested rows are looked up as top-level items too, since the list keeps its
    // rows flat and depth is only an indent. The row must exist and be laid out.
    QPoint placeInRow(int row, int x) const
    {
        const QRect cell = tree()->visualItemRect(tree()->topLevelItem(row));
        return QPoint(cell.left() + x, cell.center().y());
    }

    Listbox *list;
    // Keyed by the text in column 0, so two folders of the same name would open with the same
    // rows.
    QMap<QString, QStringList> children{
        {QStringLiteral("A"), {QStringLiteral("+A1"), QStringLiteral("A2")}},
        {QStringLiteral("A1"), {QStringLiteral("A1a")}},
        {QStringLiteral("B"), {QStringLiteral("B1")}},
    };
    QStringList log;
    // What the click handler returns: true claims the click, false leaves it to the list.
    bool stopClicks = false;
};

QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

} // namespace

TEST(Listbox, AFolderOpensWithTheRowsItsHandlerAddsRightBelowIt)
{
    struct Case
    {
        const char *name;
        int row;
        bool open;
        QStringList rows; // afterwards
        QStringList log;  // what the step raised
    };
    // The steps share one window, so each starts from the rows that the step before left, and
    // their order matters. Opening B uses row 5 because A, A1, A1a, A2 and x stand above it.
    // Closing A then takes three of the seven rows away, which is why its log says 4. When A opens
    // again, A1 is a new row and therefore closed.
    const Case cases[] = {
        {"opening A adds its rows below it, in order", 0, true,
         lines({"v A", "  > A1", "  A2", "x", "> B"}), lines({"expand A"})},
        {"opening A1 nests one level deeper", 1, true,
         lines({"v A", "  v A1", "    A1a", "  A2", "x", "> B"}), lines({"expand A1"})},
        {"a folder already open raises nothing", 0, true,
         lines({"v A", "  v A1", "    A1a", "  A2", "x", "> B"}), {}},
        {"opening B below them", 5, true,
         lines({"v A", "  v A1", "    A1a", "  A2", "x", "v B", "  B1"}), lines({"expand B"})},
        {"closing A takes every row below it first", 0, false,
         lines({"> A", "x", "v B", "  B1"}), lines({"collapse A, 4 rows"})},
        {"a plain row neither opens nor closes", 1, true, lines({"> A", "x", "v B", "  B1"}), {}},
        {"opening A again lists its rows anew", 0, true,
         lines({"v A", "  > A1", "  A2", "x", "v B", "  B1"}), lines({"expand A"})},
    };
    ScopedScriptedServices services;
    QPointer<TreeWindow> window = new TreeWindow({"+A", "x", "+B"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each step, so the log holds only what that step raised.
        window->log.clear();
        window->list->setExpanded(c.row, c.open);
        EXPECT_EQ(window->rows(), c.rows);
        EXPECT_EQ(window->log, c.log);
    }
    window->Close();
}

TEST(Listbox, ClosingAFolderOverTheSelectedRowLeavesNoRowSelected)
{
    ScopedScriptedServices services;
    QPointer<TreeWindow> window = new TreeWindow({"+A", "x"});
    window->list->setExpanded(0, true);
    // With A open the rows are A, A1, A2 and x, so A2 is row 2.
    window->list->setListIndex(2); // A2
    QList<int> changes;
    // Connected after A2 was selected, so the list starts with what closing A raises: a single
    // change, to -1.
    QObject::connect(window->list, &Listbox::change, window, [&changes](Listbox *list) { changes << list->ListIndex(); });
    window->list->setExpanded(0, false);
    EXPECT_EQ(window->list->ListIndex(), -1);
    EXPECT_EQ(changes, QList<int>{-1});
    // The selection belongs to the row and not to its number: x is row 1, moves to row 3 while A
    // is open and is back at 1 afterwards, selected all along.
    window->list->setListIndex(1); // x
    window->list->setExpanded(0, true);
    window->list->setExpanded(0, false);
    EXPECT_EQ(window->list->Cell(window->list->ListIndex(), 0), QStringLiteral("x"));
    window->Close();
}

TEST(Listbox, RowsKeepTheirPictureAndTagsAndTheLastRowAddedIsKnown)
{
    ScopedScriptedServices services;
    QPointer<TreeWindow> window = new TreeWindow;
    Listbox *list = window->list;
    auto picture = std::make_shared<Picture>(16, 16);
    // A becomes row 0 and x row 1. Opening A then puts A1 and A2 at rows 1 and 2 and pushes x down
    // to 3, so the last row added is A2 at 2 and not the bottom row. The picture and the tag must
    // stay with A, and x at row 3 has neither. Row 9 does not exist, and its tag is an invalid
    // variant.
    list->AddFolder(QStringLiteral("A"));
    list->setRowPicture(list->LastIndex(), picture);
    list->setCellTag(list->LastIndex(), 1, QStringLiteral("tag of A"));
    list->AddRow(QStringLiteral("x"));
    EXPECT_EQ(list->LastIndex(), 1);
    list->setExpanded(0, true); // A1 and A2 go below A
    EXPECT_EQ(list->LastIndex(), 2);
    EXPECT_EQ(list->RowPicture(0), picture);
    EXPECT_EQ(list->RowPicture(3), nullptr);
    EXPECT_EQ(list->CellTag(0, 1).toString(), QStringLiteral("tag of A"));
    EXPECT_FALSE(list->CellTag(3, 1).isValid());
    EXPECT_FALSE(list->CellTag(9, 1).isValid());
    window->Close();
}

TEST(Listbox, ClicksKeysAndDoubleClicksOpenAndCloseFolders)
{
    ScopedScriptedServices services;
    QPointer<TreeWindow> window = new TreeWindow({"+A", "x"});
    window->Show();
    // Mouse events go to the viewport, the part of a scrolling widget that receives them, while
    // keys go to the tree itself. The x values pick the target: 7 hits the triangle of a top-level
    // row, 21 that of a row one level in, and 60 the text.
    QWidget *viewport = window->tree()->viewport();

    // The triangle opens and closes, and selects or clicks nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, window->placeInRow(0, 7));
    EXPECT_EQ(window->rows(), lines({"v A", "  > A1", "  A2", "x"}));
    EXPECT_EQ(window->list->ListIndex(), -1);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, window->placeInRow(1, 21)); // A1's, a level in
    EXPECT_EQ(window->rows(), lines({"v A", "  v A1", "    A1a", "  A2", "x"}));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, window->placeInRow(0, 7));
    EXPECT_EQ(window->rows(), lines({"> A", "x"}));
    // Closing A while A1 is open raises one collapse, for A; A1 goes along with the other rows
    // without one of its own. No click is logged, so the triangle does not reach the cell's click
    // handler.
    EXPECT_EQ(window->log, lines({"expand A", "expand A1", "collapse A, 2 rows"}));

    // A click on the text selects the row before the click is reported.
    window->log.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, window->placeInRow(0, 60));
    EXPECT_EQ(window->log, lines({"click 0, selected 0"}));

    // Right opens the folder selected, Left closes it; on a plain row they do nothing.
    window->log.clear();
    // The keys act on row 0, which the click on its text has just selected.
    QTest::keyClick(window->tree(), Qt::Key_Right);
    QTest::keyClick(window->tree(), Qt::Key_Left);
    EXPECT_EQ(window->log, lines({"expand A", "collapse A, 2 rows"}));

    window->log.clear();
    // A double click also sends ordinary presses and releases, which may log clicks of their own,
    // so only the last entry is checked. A is closed again here, so row 1 is x.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, window->placeInRow(1, 60));
    EXPECT_TRUE(window->log.endsWith(QStringLiteral("double click")));
    window->Close();
}

TEST(Listbox, ACellClickHandledByTheProgramOpensNoEditor)
{
    struct Case
    {
        const char *name;
        bool handled;
        bool edits;
    };
    const Case cases[] = {
        {"declined: the cell opens its editor", false, true},
        {"handled: nothing more", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QPointer<TreeWindow> window = new TreeWindow;
        window->list->setColumnType(0, Listbox::TypeEditable);
        window->list->AddRow(QStringLiteral("x"));
        // Has to be set before the click, because the handler returns it at that moment.
        // ActiveCell is null as long as no editor is open, which is how the outcome is read.
        window->stopClicks = c.handled;
        window->Show();
        QTest::mouseClick(window->tree()->viewport(), Qt::LeftButton, Qt::NoModifier, window->placeInRow(0, 60));
        EXPECT_EQ(window->list->ActiveCell() != nullptr, c.edits);
        window->Close();
    }
}

TEST(Listbox, ScrollsARowToTheTopAsFarAsItScrolls)
{
    ScopedScriptedServices services;
    QPointer<TreeWindow> window = new TreeWindow;
    for (int i = 0; i < 100; ++i)
        window->list->AddRow(QString::number(i));
    window->Show();
    // Lets the pending layout run first, since how far the list can scroll depends on the size of
    // its view and rows.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->list->ScrollPosition(), 0);
    window->list->setScrollPosition(40);
    EXPECT_EQ(window->list->ScrollPosition(), 40);
    // Row 99 is the last one and cannot come to the top, because the rows before it still fill the
    // view. The position stops short of it, somewhere above 40; the exact value depends on the row
    // height, so only the limits are checked.
    window->list->setScrollPosition(99);
    EXPECT_GT(window->list->ScrollPosition(), 40);
    EXPECT_LT(window->list->ScrollPosition(), 99);
    window->list->setScrollPosition(0);
    EXPECT_EQ(window->list->ScrollPosition(), 0);
    window->Close();
}

namespace {

// A pop-up entry that handles its own choice when told to.
class OwnItem : public MenuItem
{
public:
    // Name and text are the same, so the text seen in the menu is also the name by which a handler
    // is found. The log is held by reference and must outlive the item.
    OwnItem(const QString &name, bool handles, QStringList &log) : m_handles(handles), m_log(log)
    {
        setName(name);
        setText(name);
    }
    // Returning true ends the matter here; returning false passes the choice on to the handler
    // registered under the item's name.
    bool Event_Action() override
    {
        m_log << QStringLiteral("action ") + Name();
        return m_handles;
    }

private:
    const bool m_handles;
    QStringList &m_log;
};

class PopUpApp : public Application
{
public:
    explicit PopUpApp(QStringList &log)
    {
        // The name is captured by value, as the loop variable is gone by the time a handler runs;
        // it points to a string literal, which stays valid. The log is captured by reference and
        // has to outlive the application.
        for (const char *name : {"Own", "Passed"})
            AddMenuHandler(QString::fromLatin1(name), [&log, name] {
                log << QStringLiteral("handler ") + QString::fromLatin1(name);
                return true;
            });
    }
};

} // namespace

TEST(MenuItem, APopUpChoiceActsThroughTheItemFirstThenByItsName)
{
    struct Case
    {
        const char *name;
        int chosen;
        QStringList log;
    };
    const Case cases[] = {
        {"an item that handles its choice", 0, lines({"action Own"})},
        {"an item that declines it: the handler of its name", 1, lines({"action Passed", "handler Passed"})},
        {"no choice", -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        // Declared before the application and the menu, so it is destroyed after both of them,
        // which keep references to it.
        QStringList log;
        PopUpApp app(log);
        MenuItem menu;
        menu.Append(new OwnItem(QStringLiteral("Own"), true, log));
        menu.Append(new OwnItem(QStringLiteral("Passed"), false, log));
        menu.Item(1)->setChecked(true);
        // The answer that the scripted pop-up will give: the index of an item, counted from 0, or
        // -1 for no choice. It must be queued before PopUp runs.
        services->popUpAnswers.push_back(c.chosen);
        const MenuItem *chosen = menu.PopUp();
        // For -1 this asks that PopUp give the same as Item does for an index that no item has.
        EXPECT_EQ(chosen, menu.Item(c.chosen));
        EXPECT_EQ(log, c.log);
        // What the menu offered is recorded even if nothing is chosen, with the check mark set
        // above showing as [x].
        EXPECT_EQ(services->popUpMenus, (QList<QStringList>{lines({"[ ] Own", "[x] Passed"})}));
    }
}

TEST(Picture, AMaskDecidesWhichPixelsShow)
{
    struct Case
    {
        const char *name;
        QColor mask;    // at the pixel; invalid: beyond the mask
        int alpha;      // of the red pixel afterwards
    };
    // The alpha of an opaque picture becomes 255 less the brightness of the mask: grey 128 leaves
    // 127. The transparent mask colour is black underneath, so judged by brightness alone it would
    // show the pixel; its own alpha has to count as well.
    const Case cases[] = {
        {"black shows", Qt::black, 255},
        {"white hides", Qt::white, 0},
        {"grey shows in part", QColor(128, 128, 128), 127},
        {"a transparent mask pixel hides", Qt::transparent, 0},
        {"beyond the mask the picture stays", QColor(), 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(2, 1);
        picture.graphics().setForeColor(Qt::red);
        picture.graphics().FillRect(0, 0, 2, 1);
        QImage maskPixels(1, 1, QImage::Format_ARGB32);
        // The mask is one pixel wide and the picture two. The case beyond the mask fills it with
        // black and looks at column 1, which the mask does not cover; the others look at column 0.
        maskPixels.fill(c.mask.isValid() ? c.mask : QColor(Qt::black));
        picture.applyMask(Picture(maskPixels));
        const QColor pixel = picture.image().pixelColor(c.mask.isValid() ? 0 : 1, 0);
        // Leaves room for one step of rounding in the partly transparent case.
        EXPECT_NEAR(pixel.alpha(), c.alpha, 1);
        EXPECT_EQ(pixel.red(), c.alpha > 0 ? 255 : 0); // premultiplied: no colour where nothing shows
    }
}

TEST(SpecialFolder, ResourcesLieBesideTheExecutablesFolder)
{
    ScopedScriptedServices services;
    // The path is worked out from this scripted folder by going up one level and down into
    // Resources. The test creates neither folder, so only the paths are compared.
    services->applicationDir = QStringLiteral("/opt/durnix/bin");
    EXPECT_EQ(SpecialFolder::Resources(), FolderItem(QStringLiteral("/opt/durnix/Resources")));
}

TEST(HtmlView, PrintsThePageShownAsTextOverAsManyPagesAsItNeeds)
{
    struct Case
    {
        const char *name;
        int paragraphs;
        bool severalPages;
    };
    const Case cases[] = {
        {"a short page", 3, false},
        {"a long page goes on over further pages", 400, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("page.htm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>");
        for (int i = 0; i < c.paragraphs; ++i)
            file.write("<p>A paragraph of the page.</p>");
        file.write("</body></html>");
        // Closed before the load, so that the whole page is in the file when the view reads it.
        file.close();
        QPointer<PanelWindow> window = new PanelWindow;
        auto *view = new HtmlView(window, QStringLiteral("View"));
        ASSERT_TRUE(view->LoadPage(FolderItem(file.fileName())));
        // Records the drawing calls as text instead of painting, so the test can compare them in
        // order.
        RecordingGraphics page(600, 800);
        view->Print(page, 72);
        // Each page is the document's own drawing of it, one after the other.
        const qsizetype pages = page.log().count(QStringLiteral("NextPage")) + 1;
        // NextPage stands between pages, so there is one page more than there are such calls: none
        // means a single page.
        EXPECT_EQ(pages > 1, c.severalPages);
        // For two pages the log must be the drawing of page 1, NextPage, then the drawing of page
        // 2. A NextPage after the last page would fail, since it raises the count and a drawing is
        // then expected to follow it.
        QStringList expected;
        for (int p = 1; p <= pages; ++p)
            expected << (p > 1 ? QStringList{QStringLiteral("NextPage")} : QStringList())
                     << QStringLiteral("DrawObject DocumentPage %1 0,0").arg(p);
        EXPECT_EQ(page.log(), expected);
        window->Close();
    }
}
