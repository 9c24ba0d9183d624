#include "pagoraviewer.h"

#include "application.h"
#include "bevelbutton.h"
#include "bookdocument.h"
#include "booksearch.h"
#include "buttondrawing.h"
#include "canvas.h"
#include "contentstree.h"
#include "graphics.h"
#include "helpbook.h"
#include "helppicture.h"
#include "htmlview.h"
#include "keyboard.h"
#include "label.h"
#include "listbox.h"
#include "menubar.h"
#include "menuitem.h"
#include "messagedialog.h"
#include "pagepanel.h"
#include "pagoraengine.h"
#include "pagoraglobals.h"
#include "pagorahistory.h"
#include "pagetext.h"
#include "picture.h"
#include "printersetup.h"
#include "services.h"
#include "system.h"
#include "textfield.h"

#include <QRect>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

namespace {

using PagoraGlobals::PGError;

const QString indexMissing = QStringLiteral(
    "Pagora cannot read the pgindex.xml file. Please make sure that it is located in the help "
    "folder and that it is compatible with Pagora.");
const QString indexMalformed = QStringLiteral(
    "Pagora cannot read the pgindex.xml file. Please make sure that it is a valid XML file that "
    "is compatible with Pagora's Index format.");
const QString fileProblem = QStringLiteral(
    "The requested file is either invalid or could not be found or there is not enough memory "
    "to open it.");
const QString noKeyword = QStringLiteral("Please enter a keyword or phrase that you wish to search for.");
const QString noMatches = QStringLiteral("Sorry, No Matches Were Found.");
const QString searchFailed =
    QStringLiteral("An Internal Error occurred, preventing the search from being performed.");

// The search text that opens the credits instead of a search, letter case ignored.
const QString creditsPhrase = QStringLiteral("show about text");
const QString creditsLine = QStringLiteral("The help viewer is built on Pagora by its developers.");
const QString makerPage = QStringLiteral("https://pagora.example.org/");

// The window edges that a control keeps its distance to.
struct Locks
{
    bool left, top, right, bottom;
};
constexpr Locks leftTop{true, true, false, false};
constexpr Locks leftTopBottom{true, true, false, true};
constexpr Locks leftRightBottom{true, false, true, true};
constexpr Locks allEdges{true, true, true, true};
constexpr Locks leftBottom{true, false, false, true};

template<class Control>
Control *placed(Control *control, const QRect &bounds, Locks locks, const char *helpTag = "")
{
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

Listbox *oneColumnList(Listbox *list)
{
    list->setColumnCount(1);
    list->setHasHeading(false);
    return inListFont(list);
}

// The text between the first and the second double quote character (to the end when there is
// no second); empty when there is none.
QString quotedPart(const QString &text)
{
    const qsizetype first = text.indexOf(u'"');
    if (first < 0)
        return QString();
    const qsizetype second = text.indexOf(u'"', first + 1);
    return text.mid(first + 1, second < 0 ? -1 : second - first - 1);
}

// The list numbers of the side pane's lists, which are also the numbers of their panes.
constexpr int contentsList = 0;
constexpr int indexList = 1;
constexpr int searchList = 2;

// The key text of Return and of Enter.
const QString returnKey = QString(QChar(13));

// Only the empty text and one or two spaces are no search.
bool isBlank(const QString &query)
{
    return query.isEmpty() || query == QLatin1String(" ") || query == QLatin1String("  ");
}

// The sizes of the side pane's text, and the size taken for any other.
constexpr int smallestListText = 9;
constexpr int largestListText = 16;
constexpr int usualListText = 11;

// The divider's places: its leftmost, and how near the window's right edge it may come.
constexpr int leftmostDivider = 230;
constexpr int rightDividerMargin = 220;

// A button that is offered is shown, then enabled; one that is not is disabled, then hidden.
void offer(Canvas *button, bool shown)
{
    if (shown) {
        button->setVisible(true);
        button->setEnabled(true);
    } else {
        button->setEnabled(false);
        button->setVisible(false);
    }
}

// The resolution at which help pages print at most.
constexpr int printResolution = 300;

// A one-pixel frame around the whole canvas.
void drawOutline(Graphics &g, const QColor &color)
{
    const int w = g.Width();
    const int h = g.Height();
    g.setForeColor(color);
    g.DrawLine(0, 0, 0, h);
    g.DrawLine(0, 0, w, 0);
    g.DrawLine(w - 1, 0, w - 1, h);
    g.DrawLine(0, h - 1, w, h - 1);
}

// A "script:" link goes to the engine's script hook, when there is an engine.
void runScriptLink(const QString &link)
{
    if (PagoraGlobals::Pagora)
        PagoraGlobals::Pagora->RunScript(HelpBook::scriptText(link));
}

// Pictures, movies and sounds show as pages of their own, which the history never holds.
bool showsApart(const FolderItem &file)
{
    switch (HtmlView::kindOf(file.Name())) {
    case HtmlView::FileKind::Image:
    case HtmlView::FileKind::Movie:
    case HtmlView::FileKind::Sound:
        return true;
    case HtmlView::FileKind::Text:
    case HtmlView::FileKind::Html:
    case HtmlView::FileKind::None:
        break;
    }
    return false;
}

bool namesPage(const QString &name)
{
    return name.contains(QLatin1String(".txt"), Qt::CaseInsensitive)
        || name.contains(QLatin1String(".htm"), Qt::CaseInsensitive);
}

} // namespace

PagoraViewer::PagoraViewer()
{
    Layout();
    CreateControls();
    Open();
}

PagoraViewer::~PagoraViewer() = default;

// ---- Set-up

void PagoraViewer::Layout()
{
    if (Application *app = Application::instance(); app && app->menuBar())
        setMenuBar(app->menuBar());
    setTitle(QStringLiteral("Help"));
    setResizable(true);
    setTitleButtons(true, true, true);
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    setWidth(700);
    setHeight(400);
    setShownOnOpen(false);
}

void PagoraViewer::CreateControls()
{
    CreateControls0();
}

void PagoraViewer::CreateControls0()
{
    m_TopNavSpacer = placed(new Canvas(this, QStringLiteral("TopNavSpacer")), {0, 0, 240, 4}, leftTop);
    m_TopNavBar = placed(new Canvas(this, QStringLiteral("TopNavBar")), {108, 4, 132, 32}, leftTop);
    m_BtnBack = placed(new Canvas(this, QStringLiteral("BtnBack")), {117, 5, 21, 27}, leftTop,
                       "Go Back in the History");
    m_BtnNext = placed(new Canvas(this, QStringLiteral("BtnNext")), {138, 5, 21, 27}, leftTop,
                       "Go Forward in the History");
    m_BtnHome = placed(new Canvas(this, QStringLiteral("BtnHome")), {175, 5, 27, 27}, leftTop,
                       "Go to the Home Page");
    m_BtnPrint = placed(new Canvas(this, QStringLiteral("BtnPrint")), {203, 5, 27, 27}, leftTop,
                        "Print the Selected Page");
    m_BtnPrint->setVisible(false);
    m_BtnPrint->setEnabled(false);
    m_BtnHistory = placed(new Canvas(this, QStringLiteral("BtnHistory")), {159, 18, 15, 14},
                          leftTop, "History List");
    m_HelpTabs = placed(new PagePanel(this, QStringLiteral("HelpTabs"), 3), {-1, 44, 232, 331},
                        leftTopBottom);
    m_SearchField = inListFont(placed(new TextField(this, QStringLiteral("SearchField")),
                                      {5, 44, 190, 22}, leftTop));
    m_HelpList = oneColumnList(placed(new Listbox(this, QStringLiteral("HelpList")),
                                      {-1, 44, 231, 326}, leftTopBottom));
    m_HelpList->setHierarchical(true);
    m_contents = std::make_unique<ContentsTree>(m_HelpList, HelpFolder,
                                                ContentsTree::Icons{IconCategory, IconCategoryOpen, IconPage});
    m_SearchList = oneColumnList(placed(new Listbox(this, QStringLiteral("SearchList")),
                                        {-1, 72, 231, 298}, leftTopBottom));
    m_SearchBtn = placed(new BevelButton(this, QStringLiteral("SearchBtn")), {200, 44, 30, 22},
                         leftTop, "Find");
    m_IndexField = inListFont(placed(new TextField(this, QStringLiteral("IndexField")),
                                     {5, 44, 225, 22}, leftTop));
    m_IndexList = oneColumnList(placed(new Listbox(this, QStringLiteral("IndexList")),
                                       {-1, 72, 231, 298}, leftTopBottom));
    m_VertGrabber = placed(new Canvas(this, QStringLiteral("VertGrabber")), {233, 200, 3, 24},
                           leftTop);
    m_StatusLabel = inListFont(placed(new Label(this, QStringLiteral("StatusLabel")),
                                      {243, 375, 442, 20}, leftRightBottom));
    m_StatusLabel->setTextColor(RGB(102, 102, 102));
    m_HelpView = placed(new HtmlView(this, QStringLiteral("HelpView")), {240, 0, 460, 370},
                        allEdges);
    m_BtnContents = placed(new Canvas(this, QStringLiteral("BtnContents")), {0, 4, 37, 32},
                           leftTop, "Contents");
    m_BtnIndex = placed(new Canvas(this, QStringLiteral("BtnIndex")), {36, 4, 37, 32}, leftTop,
                        "Index");
    m_BtnSearch = placed(new Canvas(this, QStringLiteral("BtnSearch")), {72, 4, 37, 32}, leftTop,
                         "Search");
    m_BtnSmaller = placed(new Canvas(this, QStringLiteral("BtnSmaller")), {53, 376, 16, 18},
                          leftBottom, "Make List Text Smaller");
    m_BtnLarger = placed(new Canvas(this, QStringLiteral("BtnLarger")), {69, 376, 17, 18},
                         leftBottom, "Make List Text Bigger");
    m_BtnUp = placed(new Canvas(this, QStringLiteral("BtnUp")), {10, 376, 16, 18}, leftBottom,
                     "Select the Previous Topic");
    m_BtnDown = placed(new Canvas(this, QStringLiteral("BtnDown")), {26, 376, 17, 18}, leftBottom,
                       "Select the Next Topic");
    m_BtnCollapse = placed(new Canvas(this, QStringLiteral("BtnCollapse")), {96, 376, 16, 18},
                           leftBottom, "Collapse Contents List");
    m_BtnExpand = placed(new Canvas(this, QStringLiteral("BtnExpand")), {112, 376, 17, 18},
                         leftBottom, "Expand Contents List");

    m_HelpTabs->addToPage(0, m_HelpList);
    m_HelpTabs->addToPage(1, m_IndexField);
    m_HelpTabs->addToPage(1, m_IndexList);
    m_HelpTabs->addToPage(2, m_SearchField);
    m_HelpTabs->addToPage(2, m_SearchBtn);
    m_HelpTabs->addToPage(2, m_SearchList);

    connect(m_TopNavSpacer, &Canvas::paint, this, &PagoraViewer::TopNavSpacer_Paint);
    connect(m_TopNavBar, &Canvas::paint, this, &PagoraViewer::TopNavBar_Paint);
    connect(m_BtnBack, &Canvas::paint, this, &PagoraViewer::NavButton_Paint);
    m_BtnBack->onMouseDown(std::bind_front(&PagoraViewer::BtnBack_MouseDown, this));
    connect(m_BtnBack, &Canvas::mouseEnter, this, &PagoraViewer::BtnBack_MouseEnter);
    connect(m_BtnBack, &Canvas::mouseExit, this, &PagoraViewer::BtnBack_MouseExit);
    m_BtnNext->onMouseDown(std::bind_front(&PagoraViewer::BtnNext_MouseDown, this));
    connect(m_BtnNext, &Canvas::mouseEnter, this, &PagoraViewer::BtnNext_MouseEnter);
    connect(m_BtnNext, &Canvas::mouseExit, this, &PagoraViewer::BtnNext_MouseExit);
    connect(m_BtnNext, &Canvas::paint, this, &PagoraViewer::NavButton_Paint);
    m_BtnHome->onMouseDown(std::bind_front(&PagoraViewer::BtnHome_MouseDown, this));
    connect(m_BtnHome, &Canvas::mouseEnter, this, &PagoraViewer::BtnHome_MouseEnter);
    connect(m_BtnHome, &Canvas::mouseExit, this, &PagoraViewer::BtnHome_MouseExit);
    connect(m_BtnHome, &Canvas::paint, this, &PagoraViewer::NavButton_Paint);
    m_BtnPrint->onMouseDown(std::bind_front(&PagoraViewer::BtnPrint_MouseDown, this));
    connect(m_BtnPrint, &Canvas::mouseEnter, this, &PagoraViewer::BtnPrint_MouseEnter);
    connect(m_BtnPrint, &Canvas::mouseExit, this, &PagoraViewer::BtnPrint_MouseExit);
    connect(m_BtnPrint, &Canvas::paint, this, &PagoraViewer::NavButton_Paint);
    m_BtnHistory->onMouseDown(std::bind_front(&PagoraViewer::BtnHistory_MouseDown, this));
    connect(m_BtnHistory, &Canvas::mouseEnter, this, &PagoraViewer::BtnHistory_MouseEnter);
    connect(m_BtnHistory, &Canvas::mouseExit, this, &PagoraViewer::BtnHistory_MouseExit);
    connect(m_BtnHistory, &Canvas::paint, this, &PagoraViewer::NavButton_Paint);
    connect(m_HelpTabs, &PagePanel::change, this, &PagoraViewer::HelpTabs_Change);
    m_SearchField->onKeyDown(std::bind_front(&PagoraViewer::SearchField_KeyDown, this));
    m_HelpList->onCellClick(std::bind_front(&PagoraViewer::HelpList_CellClick, this));
    connect(m_HelpList, &Listbox::collapseRow, this, &PagoraViewer::HelpList_CollapseRow);
    connect(m_HelpList, &Listbox::doubleClick, this, &PagoraViewer::HelpList_DoubleClick);
    connect(m_HelpList, &Listbox::expandRow, this, &PagoraViewer::HelpList_ExpandRow);
    m_HelpList->onKeyDown(std::bind_front(&PagoraViewer::HelpList_KeyDown, this));
    connect(m_SearchList, &Listbox::change, this, &PagoraViewer::SearchList_Change);
    connect(m_SearchBtn, &BevelButton::action, this, &PagoraViewer::SearchBtn_Action);
    connect(m_IndexField, &TextField::textChange, this, &PagoraViewer::IndexField_TextChange);
    connect(m_IndexList, &Listbox::change, this, &PagoraViewer::IndexList_Change);
    connect(m_VertGrabber, &Canvas::mouseEnter, this, &PagoraViewer::VertGrabber_MouseEnter);
    connect(m_VertGrabber, &Canvas::mouseExit, this, &PagoraViewer::VertGrabber_MouseExit);
    // The grip lies on the divider: a press on it, and the drag that follows, reach the window.
    m_VertGrabber->onMouseDown([this](Canvas *grip, int x, int y) {
        return Event_MouseDown(grip->Left() + x, grip->Top() + y);
    });
    connect(m_VertGrabber, &Canvas::mouseDrag, this,
            [this](Canvas *grip, int x, int y) { Event_MouseDrag(grip->Left() + x, grip->Top() + y); });
    m_HelpView->onCancelLoad(std::bind_front(&PagoraViewer::HelpView_CancelLoad, this));
    connect(m_HelpView, &HtmlView::documentComplete, this, &PagoraViewer::HelpView_DocumentComplete);
    connect(m_HelpView, &HtmlView::statusChanged, this, &PagoraViewer::HelpView_StatusChanged);
    connect(m_HelpView, &HtmlView::error, this, &PagoraViewer::HelpView_Error);
    m_BtnContents->onMouseDown(std::bind_front(&PagoraViewer::BtnContents_MouseDown, this));
    connect(m_BtnContents, &Canvas::paint, this, &PagoraViewer::BtnContents_Paint);
    m_BtnIndex->onMouseDown(std::bind_front(&PagoraViewer::BtnIndex_MouseDown, this));
    connect(m_BtnIndex, &Canvas::paint, this, &PagoraViewer::BtnIndex_Paint);
    m_BtnSearch->onMouseDown(std::bind_front(&PagoraViewer::BtnSearch_MouseDown, this));
    connect(m_BtnSearch, &Canvas::paint, this, &PagoraViewer::BtnSearch_Paint);
    connect(m_BtnSmaller, &Canvas::paint, this, &PagoraViewer::BtnSmaller_Paint);
    m_BtnSmaller->onMouseDown(std::bind_front(&PagoraViewer::BtnSmaller_MouseDown, this));
    connect(m_BtnLarger, &Canvas::paint, this, &PagoraViewer::BtnLarger_Paint);
    m_BtnLarger->onMouseDown(std::bind_front(&PagoraViewer::BtnLarger_MouseDown, this));
    connect(m_BtnUp, &Canvas::paint, this, &PagoraViewer::BtnUp_Paint);
    m_BtnUp->onMouseDown(std::bind_front(&PagoraViewer::BtnUp_MouseDown, this));
    connect(m_BtnDown, &Canvas::paint, this, &PagoraViewer::BtnDown_Paint);
    m_BtnDown->onMouseDown(std::bind_front(&PagoraViewer::BtnDown_MouseDown, this));
    connect(m_BtnCollapse, &Canvas::paint, this, &PagoraViewer::BtnCollapse_Paint);
    m_BtnCollapse->onMouseDown(std::bind_front(&PagoraViewer::BtnCollapse_MouseDown, this));
    connect(m_BtnExpand, &Canvas::paint, this, &PagoraViewer::BtnExpand_Paint);
    m_BtnExpand->onMouseDown(std::bind_front(&PagoraViewer::BtnExpand_MouseDown, this));
}

// The edit commands come with the HTML view and decline: the application's handlers of the
// same names run (the view copies its selection with its own keys). Print prints the page.
void PagoraViewer::AddMenuHandlers(Window *)
{
    for (const char *name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        AddMenuHandler(QString::fromLatin1(name), [] { return false; });
    AddMenuHandler(QStringLiteral("FilePrint"), &PagoraViewer::FilePrint_Action);
}

// ---- The navigation bar

void PagoraViewer::TopNavSpacer_Paint(Canvas *, Graphics &g)
{
    g.setForeColor(DarkBevelColor());
    g.FillRect(0, 0, g.Width(), g.Height());
}

void PagoraViewer::TopNavBar_Paint(Canvas *, Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    g.setForeColor(DarkBevelColor());
    g.FillRect(0, 0, w, h);
    g.setForeColor(DarkShade);
    g.DrawLine(0, 0, 0, h);
    g.DrawLine(0, h - 1, w, h - 1);
    PaintBack();
    PaintHistory();
    PaintNext();
    PaintHome();
    PaintPrint();
}

void PagoraViewer::NavButton_Paint(Canvas *button, Graphics &g)
{
    drawNavButton(g, navLook(button));
}

bool PagoraViewer::BtnBack_MouseDown(Canvas *, int, int)
{
    showHistoryPage(m_history.back());
    return false;
}

void PagoraViewer::BtnBack_MouseEnter(Canvas *canvas) { hover(canvas, m_history.IsBackHistory()); }
void PagoraViewer::BtnBack_MouseExit(Canvas *canvas) { endHover(canvas); }

bool PagoraViewer::BtnNext_MouseDown(Canvas *, int, int)
{
    showHistoryPage(m_history.next());
    return false;
}

void PagoraViewer::BtnNext_MouseEnter(Canvas *canvas) { hover(canvas, m_history.IsNextHistory()); }
void PagoraViewer::BtnNext_MouseExit(Canvas *canvas) { endHover(canvas); }

bool PagoraViewer::BtnHome_MouseDown(Canvas *, int, int)
{
    if (!HomePage.isNull()) {
        ListTOC(HomePage);
        LoadHelpFile(HomePage, true, false, QString());
    }
    return false;
}

void PagoraViewer::BtnHome_MouseEnter(Canvas *canvas) { hover(canvas, true); }
void PagoraViewer::BtnHome_MouseExit(Canvas *canvas) { endHover(canvas); }

bool PagoraViewer::BtnPrint_MouseDown(Canvas *, int, int)
{
    if (ShowPrintButton)
        printPage();
    return false;
}

void PagoraViewer::BtnPrint_MouseEnter(Canvas *canvas) { hover(canvas, true); }
void PagoraViewer::BtnPrint_MouseExit(Canvas *canvas) { endHover(canvas); }

bool PagoraViewer::BtnHistory_MouseDown(Canvas *, int, int)
{
    ShowPGistoryMenu();
    return false;
}

void PagoraViewer::BtnHistory_MouseEnter(Canvas *canvas)
{
    hover(canvas, m_history.IsBackHistory() || m_history.IsNextHistory());
}

void PagoraViewer::BtnHistory_MouseExit(Canvas *canvas) { endHover(canvas); }

// ---- The side pane: its panel, the contents tree, the index and the search

// A new pane shows with an empty status line.
void PagoraViewer::HelpTabs_Change(PagePanel *panel)
{
    StatusLabel()->setText(QString());
    panel->Refresh();
}

// Return searches; the key still reaches the field.
bool PagoraViewer::SearchField_KeyDown(TextField *, const QString &key)
{
    if (key == returnKey)
        StartSearch();
    return false;
}

// A click on a page opens it and leaves the tree as it is; a click on a chapter opens nothing.
bool PagoraViewer::HelpList_CellClick(Listbox *, int row, int, int, int)
{
    GetSelectedTopic(row, contentsList);
    return false;
}

void PagoraViewer::HelpList_CollapseRow(Listbox *, int row)
{
    m_contents->CollapseRow(row);
}

void PagoraViewer::HelpList_DoubleClick(Listbox *list)
{
    const int row = list->ListIndex();
    if (row >= 0)
        list->setExpanded(row, !list->Expanded(row));
}

void PagoraViewer::HelpList_ExpandRow(Listbox *, int row)
{
    m_contents->ExpandRow(row);
}

// Return and Enter open the selected row: a page shows, as a click shows it; a chapter opens or
// closes, as a double click does.
bool PagoraViewer::HelpList_KeyDown(Listbox *list, const QString &key)
{
    const int row = list->ListIndex();
    if (key != returnKey || row < 0)
        return false;
    if (list->RowIsFolder(row))
        list->setExpanded(row, !list->Expanded(row));
    else
        GetSelectedTopic(row, contentsList);
    return true;
}

// Every hit newly selected opens, its query marked.
void PagoraViewer::SearchList_Change(Listbox *list)
{
    GetSelectedTopic(list->ListIndex(), searchList);
}

void PagoraViewer::SearchBtn_Action(BevelButton *)
{
    StartSearch();
}

// Scrolls the index to the first entry that begins with the text typed, without choosing it.
void PagoraViewer::IndexField_TextChange(TextField *field)
{
    Listbox *list = IndexList();
    const QString typed = field->Text();
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 0).startsWith(typed, Qt::CaseInsensitive)) {
            list->setScrollPosition(row);
            return;
        }
    }
}

void PagoraViewer::IndexList_Change(Listbox *list)
{
    GetSelectedTopic(list->ListIndex(), indexList);
}

void PagoraViewer::VertGrabber_MouseEnter(Canvas *canvas)
{
    canvas->setMouseCursor(Qt::SizeHorCursor);
}

void PagoraViewer::VertGrabber_MouseExit(Canvas *canvas)
{
    canvas->setMouseCursor(Qt::ArrowCursor);
}

// ---- The tab buttons and the list tool buttons

// A click on a tab always selects its pane, the one shown too.
bool PagoraViewer::BtnContents_MouseDown(Canvas *, int, int)
{
    TabSelected(contentsList);
    return false;
}

void PagoraViewer::BtnContents_Paint(Canvas *, Graphics &)
{
    PaintContents(HelpTabs()->Value() == contentsList);
}

bool PagoraViewer::BtnIndex_MouseDown(Canvas *, int, int)
{
    TabSelected(indexList);
    return false;
}

void PagoraViewer::BtnIndex_Paint(Canvas *, Graphics &)
{
    PaintIndex(HelpTabs()->Value() == indexList);
}

bool PagoraViewer::BtnSearch_MouseDown(Canvas *, int, int)
{
    TabSelected(searchList);
    return false;
}

void PagoraViewer::BtnSearch_Paint(Canvas *, Graphics &)
{
    PaintSearch(HelpTabs()->Value() == searchList);
}

void PagoraViewer::BtnSmaller_Paint(Canvas *canvas, Graphics &)
{
    paintListToolButton(canvas, HelpPictures::navtssmall());
}

// Smaller and Larger: one size at a time, from 9 to 16; at either end nothing happens.
bool PagoraViewer::BtnSmaller_MouseDown(Canvas *, int, int)
{
    stepFontSize(-1);
    return false;
}

void PagoraViewer::BtnLarger_Paint(Canvas *canvas, Graphics &)
{
    paintListToolButton(canvas, HelpPictures::navtslarge());
}

bool PagoraViewer::BtnLarger_MouseDown(Canvas *, int, int)
{
    stepFontSize(+1);
    return false;
}

void PagoraViewer::BtnUp_Paint(Canvas *canvas, Graphics &)
{
    paintListToolButton(canvas, HelpPictures::navlstup());
}

// Up and Down move the selection of the list shown by one row; off either end nothing is
// selected. A page of the contents opens; the index and the search open their entries
// through their own change of selection.
bool PagoraViewer::BtnUp_MouseDown(Canvas *, int, int)
{
    moveSelection(-1);
    return false;
}

void PagoraViewer::BtnDown_Paint(Canvas *canvas, Graphics &)
{
    paintListToolButton(canvas, HelpPictures::navlstdown());
}

bool PagoraViewer::BtnDown_MouseDown(Canvas *, int, int)
{
    moveSelection(+1);
    return false;
}

void PagoraViewer::BtnCollapse_Paint(Canvas *canvas, Graphics &)
{
    paintListToolButton(canvas, HelpPictures::navlstcoll());
}

bool PagoraViewer::BtnCollapse_MouseDown(Canvas *, int, int)
{
    setEveryChapterOpen(false);
    return false;
}

void PagoraViewer::BtnExpand_Paint(Canvas *canvas, Graphics &)
{
    paintListToolButton(canvas, HelpPictures::navlstexp());
}

bool PagoraViewer::BtnExpand_MouseDown(Canvas *, int, int)
{
    setEveryChapterOpen(true);
    return false;
}

void PagoraViewer::moveSelection(int step)
{
    Listbox *list = listOfPane();
    if (list->ListCount() == 0)
        return;
    const int row = list->ListIndex();
    if (row >= 0)
        list->setListIndex(-1);
    if (row + step >= 0 && row + step < list->ListCount())
        list->setListIndex(row + step);
    if (list == HelpList())
        GetSelectedTopic(list->ListIndex(), contentsList);
}

// Collapse and Expand act on the contents pane only.
void PagoraViewer::setEveryChapterOpen(bool open)
{
    if (HelpTabs()->Value() == contentsList)
        m_contents->setEveryChapterOpen(open);
}

Listbox *PagoraViewer::listOfPane() const
{
    switch (HelpTabs()->Value()) {
    case indexList:
        return IndexList();
    case searchList:
        return SearchList();
    default:
        return HelpList();
    }
}

// ---- The HTML view's events

// Addresses of the web and of mail go to the system, script links to the engine; the view
// loads everything else, and shows files from inside the help folder only (any other address
// ends in its error).
bool PagoraViewer::HelpView_CancelLoad(HtmlView *, const QString &url)
{
    try {
        if (HelpBook::isExternalAddress(url)) {
            ShowURL(url);
            return true;
        }
        if (HelpBook::isScriptLink(url)) {
            runScriptLink(url);
            return true;
        }
        return false;
    } catch (const std::exception &) {
        PGError(fileProblem);
        return true;
    }
}

// A page that the user reached by a link enters the history, and the contents follow it. A
// picture, a movie or a sound that shows as a page of its own leaves the history where it is,
// and Back returns from it.
void PagoraViewer::HelpView_DocumentComplete(HtmlView *, const QString &url)
{
    try {
        const FolderItem shown(QUrl(url).toLocalFile());
        if (!IsPGLink && shown.Exists() && HelpBook::liesInside(HelpFolder, shown) && namesPage(shown.Name())) {
            recordPage(shown);
            ListTOC(shown);
        } else if (showsApart(shown)) {
            m_history.stepAside();
            PaintBack();
            PaintHistory();
        }
    } catch (const std::exception &) {
        PGError(fileProblem);
    }
    IsPGLink = false;
}

void PagoraViewer::HelpView_StatusChanged(HtmlView *, const QString &text)
{
    const QString link = quotedPart(text);
    if (HelpBook::isExternalAddress(link))
        StatusLabel()->setText(link);
    else if (HelpBook::isScriptLink(link))
        StatusLabel()->setText(QStringLiteral("Click to Run Script"));
    else
        StatusLabel()->setText(QString());
}

// A failed load ends the load as a finished one does.
void PagoraViewer::HelpView_Error(HtmlView *, int code, const QString &message)
{
    IsPGLink = false;
    PagoraGlobals::PGViewerError(code, message);
}

// ---- Window events

// Command-W closes the window; no key counts as handled here.
bool PagoraViewer::Event_KeyDown(const QString &key)
{
    if (key.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0 && Keyboard::CommandKey())
        Close();
    return false;
}

// A window that was never shown (its start checks failed) has no place of its own to leave.
void PagoraViewer::Event_Close()
{
    if (wasShown())
        storeGeometry();
    PagoraGlobals::PGClosed();
}

void PagoraViewer::Event_Open()
{
    UseVirtualVolume = false;
    IsPGLink = false;
    const QColor light = LightBevelColor();
    LightShade = RGB(light.red() - 50, light.green() - 50, light.blue() - 50);
    const QColor dark = DarkBevelColor();
    const bool deepEnough = dark.red() >= 40 && dark.green() >= 40 && dark.blue() >= 40;
    DarkShade = deepEnough ? RGB(dark.red() - 40, dark.green() - 40, dark.blue() - 40) : dark;
}

void PagoraViewer::Event_Deactivate()
{
    storeGeometry();
}

// While the help window is in front, a command that neither it nor the application takes does
// not apply: the commands of the model and the plot window are off.
void PagoraViewer::Event_EnableMenuItems()
{
    const Application *app = Application::instance();
    for (MenuItem *item : menuBar() ? menuBar()->allItems() : QList<MenuItem *>()) {
        const bool taken = hasMenuHandler(item->Name()) || (app && app->hasMenuHandler(item->Name()));
        if (!item->isSeparator() && item->kind() == MenuItem::Kind::Plain && !taken)
            item->setEnabled(false);
    }
    if (MenuItem *print = menuBar() ? menuBar()->Child(QStringLiteral("FilePrint")) : nullptr)
        print->setEnabled(true);
}

// The divider: a narrow zone between the side pane and the page, from just below the top of
// the contents list down to the window's bottom edge, shows a left-right arrow; a press there
// starts a drag, and the divider follows the pointer within its bounds.
void PagoraViewer::Event_MouseMove(int x, int y)
{
    setMouseCursor(IsCursorGrabbing(x, y) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

bool PagoraViewer::Event_MouseDown(int x, int y)
{
    return IsCursorGrabbing(x, y);
}

// In a window too narrow for both bounds the right one wins beyond the leftmost place.
void PagoraViewer::Event_MouseDrag(int x, int)
{
    const int rightmost = Width() - rightDividerMargin;
    placeDivider(x < leftmostDivider ? leftmostDivider : std::min(x, rightmost));
}

void PagoraViewer::Event_Resized()
{
    VertGrabber()->setTop(Height() / 2);
}

void PagoraViewer::storeGeometry() const
{
    PagoraGlobals::PHelpLeft = Left();
    PagoraGlobals::PHelpTop = Top();
    PagoraGlobals::PHelpWidth = Width();
    PagoraGlobals::PHelpHeight = Height();
}

// ---- The window's own operations

void PagoraViewer::CustomizeHelp()
{
    StartError = false;
    if (!PagoraGlobals::PGViewerStatus(HtmlView::IsAvailable())) {
        PGError(QStringLiteral("The WebKit library required by the HTML Help Viewer is not installed."));
        StartError = true;
        return;
    }
    if (!HelpFolder.Exists()) {
        PGError(QStringLiteral("The \"%1\" folder is missing! This folder must remain in the same "
                               "directory as the application.")
                    .arg(HelpFolder.Name()));
        StartError = true;
        return;
    }
    centreOnScreen();
    SetFontName(FontName);
    SetFontSize(FontSize);
    ConfigureGraphics();
    offer(BtnPrint(), ShowPrintButton);
    HelpView()->setRootFolder(HelpFolder);
    LoadTOC();
    ListIndex();
}

void PagoraViewer::centreOnScreen()
{
    const QRect screen = services().availableScreenArea();
    setLeft(screen.left() + (screen.width() - Width()) / 2);
    setTop(screen.top() + (screen.height() - Height()) / 2);
}

void PagoraViewer::OpenPage(const FolderItem &page)
{
    try {
        TabSelected(contentsList);
        showOpeningPage(page.isNull() ? HomePage : page);
    } catch (const std::exception &) {
        PGError(fileProblem);
    }
}

void PagoraViewer::OpenSearch(const QString &text)
{
    try {
        TabSelected(searchList);
        SearchList()->DeleteAllRows();
        StatusLabel()->setText(QString());
        if (isBlank(text)) {
            SearchField()->setText(QString());
            showOpeningPage(HomePage);
            tellNoMatches();
            return;
        }
        SearchField()->setText(text);
        SearchTOC(text);
        if (SearchList()->ListCount() == 0) {
            showOpeningPage(HomePage);
            tellNoMatches();
            return;
        }
        openFirstHit(SearchList()->Cell(0, 1), text);
    } catch (const std::exception &) {
        PGError(searchFailed);
    }
}

void PagoraViewer::showOpeningPage(const FolderItem &page, const QString &query)
{
    if (page.isNull()) {
        ListTOC(HelpFolder);
        return;
    }
    ListTOC(page);
    if (LoadHelpFile(page, false, !query.isEmpty(), query))
        AddToHistory(page);
}

bool PagoraViewer::LoadHelpFile(const FolderItem &page, bool record, bool highlight,
                                const QString &query)
{
    if (page.isNull() || !page.Exists() || !HelpBook::liesInside(HelpFolder, page))
        return false;
    bool shown = false;
    switch (HtmlView::kindOf(page.Name())) {
    case HtmlView::FileKind::None:
        return false;
    case HtmlView::FileKind::Image:
    case HtmlView::FileKind::Movie:
    case HtmlView::FileKind::Sound:
        return showInView(page);
    case HtmlView::FileKind::Text:
        shown = showInView(page);
        break;
    case HtmlView::FileKind::Html:
        if (highlight && UseFullTextSearch && ShowSearchHighlights)
            shown = showInView(page, SearchHighlight(query, page));
        else
            shown = showInView(page);
        break;
    }
    if (shown && record)
        recordPage(page);
    return shown;
}

// The view loads before it returns, so the load that the window started has ended then.
bool PagoraViewer::showInView(const FolderItem &page, const QString &html)
{
    IsPGLink = true;
    const bool shown = html.isEmpty() ? HelpView()->LoadPage(page) : HelpView()->LoadPage(html, page);
    IsPGLink = false;
    return shown;
}

void PagoraViewer::recordPage(const FolderItem &page)
{
    AddToHistory(page);
    m_history.enableBack();
    PaintBack();
    PaintHistory();
}

// ---- The search

void PagoraViewer::StartSearch()
{
    try {
        SearchList()->DeleteAllRows();
        StatusLabel()->setText(QString());
        const QString query = SearchField()->Text();
        if (isBlank(query)) {
            SearchList()->SetFocus();
            PGError(noKeyword);
            return;
        }
        if (query.toLower() == creditsPhrase) {
            SearchList()->SetFocus();
            ShowCredits();
            return;
        }
        SearchTOC(query);
        if (SearchList()->ListCount() == 0)
            tellNoMatches();
        // The next query can be typed over this one.
        SearchField()->SetFocus();
        SearchField()->setSelStart(0);
        SearchField()->setSelLength(int(query.size()));
    } catch (const std::exception &) {
        PGError(searchFailed);
    }
}

// The hits in the order of the contents, each keeping its source and the query.
void PagoraViewer::SearchTOC(const QString &query)
{
    BookSearch search(HelpFolder, query);
    for (const BookSearch::Hit &hit : search.SearchTOC(m_contents->tocxml(), UseFullTextSearch)) {
        SearchList()->AddRow(hit.name);
        const int row = SearchList()->ListCount() - 1;
        SearchList()->setRowPicture(row, IconPage);
        SearchList()->setCell(row, 1, hit.source);
        SearchList()->setCell(row, 2, query);
    }
}

// A search opened from outside shows its first hit's page; an anchor, an address or a page
// that is missing shows the home page. A search never opens a browser by itself.
void PagoraViewer::openFirstHit(const QString &source, const QString &query)
{
    switch (HelpBook::formOf(source)) {
    case HelpBook::SourceForm::PagePath:
        if (const FolderItem page = HelpBook::followPagePath(HelpFolder, source).item; page.Exists()) {
            showOpeningPage(page, query);
            return;
        }
        break;
    case HelpBook::SourceForm::ScriptLink:
        showOpeningPage(HomePage);
        runScriptLink(source);
        return;
    case HelpBook::SourceForm::Anchor:
    case HelpBook::SourceForm::ExternalAddress:
    case HelpBook::SourceForm::OtherAddress:
        break;
    }
    showOpeningPage(HomePage);
}

void PagoraViewer::tellNoMatches()
{
    Beep();
    StatusLabel()->setText(noMatches);
}

// Empty when the page cannot be read or the query makes no pattern: the page then shows as
// it is.
QString PagoraViewer::SearchHighlight(const QString &query, const FolderItem &page)
{
    const std::optional<QString> html = HelpBook::pageText(HelpFolder, page);
    return html ? PageText::highlighted(*html, query) : QString();
}

// ---- The contents and the index

void PagoraViewer::LoadTOC()
{
    if (!m_contents->LoadTOC())
        StartError = true;
}

void PagoraViewer::ListTOC(const FolderItem &page)
{
    m_contents->ListTOC(page);
}

void PagoraViewer::ListIndex()
{
    BookDocument indexml;
    IndexList()->DeleteAllRows();
    IndexList()->setColumnCount(1);
    switch (indexml.read(HelpFolder.Child(QStringLiteral("pgindex.xml")))) {
    case BookDocument::Read::Parsed:
        break;
    case BookDocument::Read::Missing:
        PGError(indexMissing);
        StartError = true;
        return;
    case BookDocument::Read::Malformed:
        PGError(indexMalformed);
        StartError = true;
        return;
    }
    for (BookDocument::Element topic = indexml.documentElement().firstChild(); !topic.isNull();
         topic = topic.nextSibling()) {
        if (!HelpBook::isNamed(topic, "topic"))
            continue;
        IndexList()->AddRow(topic.name().toString());
        const int row = IndexList()->ListCount() - 1;
        IndexList()->setCell(row, 2, QStringLiteral("topic"));
        IndexList()->setCell(row, 3, topic.source().toString());
    }
}

// The selected row's text must not be empty; the cells read are those of the row given.
void PagoraViewer::GetSelectedTopic(int row, int list)
{
    const auto hasSelection = [](const Listbox *shown) { return !shown->Cell(shown->ListIndex(), 0).isEmpty(); };
    switch (list) {
    case indexList:
        if (hasSelection(IndexList()) && HelpBook::sameText(IndexList()->Cell(row, 2), QStringLiteral("topic")))
            openEntry(IndexList()->Cell(row, 3), list, QString());
        return;
    case searchList:
        if (hasSelection(SearchList()))
            openEntry(SearchList()->Cell(row, 1), list, SearchList()->Cell(row, 2));
        return;
    default:
        if (hasSelection(HelpList()) && HelpBook::sameText(HelpList()->Cell(row, 2), QStringLiteral("page")))
            openEntry(HelpList()->Cell(row, 3), contentsList, QString());
        return;
    }
}

// An entry of the index or the search rebuilds the tree to its page; one of the tree leaves
// the tree as the user left it.
void PagoraViewer::openEntry(const QString &source, int list, const QString &query)
{
    switch (HelpBook::formOf(source)) {
    case HelpBook::SourceForm::Anchor:
    case HelpBook::SourceForm::OtherAddress:
        return;
    case HelpBook::SourceForm::ExternalAddress:
        ShowURL(source);
        return;
    case HelpBook::SourceForm::ScriptLink:
        runScriptLink(source);
        return;
    case HelpBook::SourceForm::PagePath:
        break;
    }
    const HelpBook::PageLookup lookup = HelpBook::followPagePath(HelpFolder, source);
    if (lookup.brokeOff) {
        PGError(fileProblem);
        return;
    }
    if (!lookup.item.Exists())
        return;
    if (list != contentsList)
        ListTOC(lookup.item);
    LoadHelpFile(lookup.item, true, list == searchList, query);
}

// ---- The history

// The title is the page's name in the contents, or its file name when they do not list it.
void PagoraViewer::AddToHistory(const FolderItem &page)
{
    if (page.isNull() || !page.Exists())
        return;
    QString title = page.Name();
    const BookDocument::Element entry = HelpBook::firstPageWithSource(m_contents->tocxml(), HelpBook::relativePath(HelpFolder, page));
    if (!entry.isNull())
        title = entry.name().toString();
    m_history.insert(page, title);
}

// After Back or Next: the three buttons that follow the history show its new state, and the
// page goes into the view without entering the history again.
void PagoraViewer::showHistoryPage(const FolderItem &page)
{
    PaintBack();
    PaintNext();
    PaintHistory();
    if (page.isNull())
        return;
    ListTOC(page);
    LoadHelpFile(page, false, false, QString());
}

// The entries from the front on, the current one checked; older ones are not offered.
void PagoraViewer::ShowPGistoryMenu()
{
    if (!m_history.IsBackHistory() && !m_history.IsNextHistory())
        return;
    PGistoryMenu = std::make_unique<MenuItem>();
    const int shown = std::min(m_history.count(), PageHistory::menuEntries);
    for (int i = 0; i < shown; ++i)
        AddPGistoryMenu(m_history.entry(i).title, m_history.entry(i).page, i);
    PGistoryMenu->PopUp();
}

void PagoraViewer::AddPGistoryMenu(const QString &title, const FolderItem &page, int index)
{
    auto *item = new PagoraHistory(title, page);
    item->setText(title);
    // Only the current entry is made checkable: the others show no empty box.
    if (index == m_history.HistoryNum())
        item->setChecked(true);
    PGistoryMenu->Append(item);
}

bool PagoraViewer::FilePrint_Action()
{
    printPage();
    return true;
}

void PagoraViewer::LoadHistoryTopic(const QString &, const FolderItem &page)
{
    if (page.isNull())
        return;
    ListTOC(page);
    LoadHelpFile(page, true, false, QString());
}

// ---- The navigation bar's buttons

void PagoraViewer::PaintBack() { paintNavButton(BtnBack()); }
void PagoraViewer::PaintNext() { paintNavButton(BtnNext()); }
void PagoraViewer::PaintHome() { paintNavButton(BtnHome()); }
void PagoraViewer::PaintHistory() { paintNavButton(BtnHistory()); }

void PagoraViewer::PaintPrint()
{
    if (ShowPrintButton)
        paintNavButton(BtnPrint());
}

void PagoraViewer::paintNavButton(Canvas *button)
{
    drawNavButton(button->graphics(), navLook(button));
}

PagoraViewer::NavLook PagoraViewer::navLook(const Canvas *button) const
{
    using namespace HelpPictures;
    const bool back = m_history.IsBackHistory();
    const bool next = m_history.IsNextHistory();
    if (button == BtnBack())
        return {navback(), back ? navbackcr() : navback(), navbackmask(), {2, 4}};
    if (button == BtnNext())
        return {navnext(), next ? navnextcr() : navnext(), navnextmask(), {4, 4}};
    if (button == BtnHistory())
        return {navhistory(), back || next ? navhistorycr() : navhistory(), navhistorymask(), {3, 4}};
    if (button == BtnHome())
        return {navhome(), navhome(), navhomemask(), {4, 4}};
    return {navprint(), navprint(), navprintmask(), {4, 4}};
}

// The button's background, then its picture through its mask. A button whose picture cannot
// be read shows its background alone; one whose mask cannot, its picture unmasked.
void PagoraViewer::drawNavButton(Graphics &g, const NavLook &look)
{
    g.setForeColor(DarkBevelColor());
    g.FillRect(0, 0, g.Width(), g.Height());
    if (look.base && look.state)
        ButtonDrawing::drawMasked(g, *look.base, *look.state, look.mask.get(), look.at);
}

// An active button shows an outline while the mouse is over it; a repaint takes it away.
void PagoraViewer::hover(Canvas *button, bool active)
{
    if (active)
        drawOutline(button->graphics(), LightShade);
}

// Whatever the button's state.
void PagoraViewer::endHover(Canvas *button)
{
    drawOutline(button->graphics(), DarkBevelColor());
}

// The page shown goes to the printer that the user chooses, set up as the last print left it.
void PagoraViewer::printPage()
{
    PrinterSetup setup;
    setup.SetupString = PrintSettings;
    setup.MaxHorizontalResolution = printResolution;
    setup.MaxVerticalResolution = printResolution;
    const std::unique_ptr<Graphics> page = OpenPrinterDialog(setup);
    if (!page)
        return;
    PrintSettings = setup.SetupString;
    const int resolution = setup.HorizontalResolution();
    HelpView()->Print(*page, resolution > 0 ? resolution : printResolution);
}

// ---- The side pane

void PagoraViewer::TabSelected(int pane)
{
    if (pane != contentsList && pane != indexList && pane != searchList)
        return;
    HelpTabs()->setValue(pane);
    if (pane == searchList)
        SearchField()->SetFocus();
    PaintContents(pane == contentsList);
    PaintIndex(pane == indexList);
    PaintSearch(pane == searchList);
    // Collapse and Expand serve the contents pane alone.
    offer(BtnCollapse(), pane == contentsList);
    offer(BtnExpand(), pane == contentsList);
}

// The contents tab shows the closed-chapter icon of the configuration.
void PagoraViewer::PaintContents(bool selected)
{
    paintTab(BtnContents(), IconCategory, HelpPictures::contentsmask(), selected);
}

void PagoraViewer::PaintIndex(bool selected)
{
    paintTab(BtnIndex(), HelpPictures::navindex(), HelpPictures::navindexmask(), selected);
}

void PagoraViewer::PaintSearch(bool selected)
{
    paintTab(BtnSearch(), HelpPictures::navsearch(), HelpPictures::navsearchmask(), selected);
}

// The tabs draw at once, on the tab's own surface; the first one has no left edge.
void PagoraViewer::paintTab(Canvas *tab, const std::shared_ptr<Picture> &picture,
                            const std::shared_ptr<Picture> &mask, bool selected)
{
    ButtonDrawing::drawTab(tab->graphics(), {picture.get(), mask.get(), selected, tab != BtnContents(),
                                             LightShade, DarkShade});
}

// Up, Smaller and Collapse are the left halves of their pairs.
void PagoraViewer::paintListToolButton(Canvas *button, const std::shared_ptr<Picture> &picture)
{
    const bool left = button == BtnUp() || button == BtnSmaller() || button == BtnCollapse();
    ButtonDrawing::drawListToolButton(button->graphics(), picture.get(),
                                      left ? ButtonDrawing::PairHalf::Left : ButtonDrawing::PairHalf::Right,
                                      DarkShade);
}

// The status line's size stands for all six texts, which always share it.
void PagoraViewer::stepFontSize(int step)
{
    const int size = int(std::lround(StatusLabel()->TextSize()));
    if ((step < 0 && size > smallestListText) || (step > 0 && size < largestListText))
        SetFontSize(size + step);
}

// The preferred font when it is installed, else the second one, else the system font.
void PagoraViewer::SetFontName(const QString &name)
{
    const QString font = FontCheck(name) ? name : FontCheck(AltFont) ? AltFont : QStringLiteral("System");
    for (RectControl *control : std::initializer_list<RectControl *>{
             HelpList(), SearchList(), SearchField(), IndexList(), IndexField(), StatusLabel()})
        control->setTextFont(font);
}

// Any size outside 9 to 16 gives 11.
void PagoraViewer::SetFontSize(int size)
{
    const int shown = size >= smallestListText && size <= largestListText ? size : usualListText;
    for (RectControl *control : std::initializer_list<RectControl *>{
             HelpList(), IndexList(), SearchList(), StatusLabel(), IndexField(), SearchField()})
        control->setTextSize(shown);
}

bool PagoraViewer::FontCheck(const QString &name) const
{
    for (int i = 0; i < FontCount(); ++i)
        if (HelpBook::sameText(Font(i), name))
            return true;
    return false;
}

// The pictures are shared by every help window: a later window sets the same again.
void PagoraViewer::ConfigureGraphics()
{
    if (const std::shared_ptr<Picture> grip = HelpPictures::grabber()) {
        grip->makeWhiteTransparent();
        VertGrabber()->setBackdrop(grip);
    }
    if (const std::shared_ptr<Picture> find = HelpPictures::navfind()) {
        find->makeWhiteTransparent();
        SearchBtn()->setIcon(*find);
    }
    for (const std::shared_ptr<Picture> &icon : {IconCategory, IconCategoryOpen, IconPage})
        if (icon)
            icon->makeWhiteTransparent();
}

void PagoraViewer::ShowCredits()
{
    MessageDialog dialog;
    dialog.Icon = MessageDialog::IconQuestion;
    dialog.Message = QStringLiteral("Pagora 4.0");
    dialog.Explanation = creditsLine;
    dialog.ActionButton.Caption = QStringLiteral("Visit Pagora Web Site");
    dialog.ActionButton.Visible = true;
    dialog.CancelButton.Visible = true;
    Beep();
    if (dialog.ShowModal() == &dialog.ActionButton)
        ShowURL(makerPage);
}

// The zone follows the divider: the columns between the contents list and the page.
bool PagoraViewer::IsCursorGrabbing(int x, int y) const
{
    return x > HelpList()->Width() - 1 && x < HelpView()->Left() && y > HelpList()->Top() && y < Height();
}

// The side pane's right-hand edges, the grip and the page's left edge follow the divider.
void PagoraViewer::placeDivider(int divider)
{
    const int width = Width();
    HelpList()->setWidth(divider + 1);
    SearchField()->setWidth(divider - 40);
    SearchBtn()->setLeft(divider - 30);
    SearchList()->setWidth(divider + 1);
    IndexList()->setWidth(divider + 1);
    IndexField()->setWidth(divider - 5);
    HelpTabs()->setWidth(divider + 2);
    VertGrabber()->setLeft(divider + 3);
    HelpView()->setLeft(divider + 10);
    HelpView()->setWidth(width - (divider + 10));
    TopNavSpacer()->setWidth(divider + 10);
    TopNavBar()->setWidth(divider + 10 - TopNavBar()->Left());
    StatusLabel()->setLeft(divider + 13);
    StatusLabel()->setWidth(width - (divider + 29));
}
