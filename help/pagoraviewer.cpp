#include "pagoraviewer.h"

#include "application.h"
#include "bevelbutton.h"
#include "bookdocument.h"
#include "canvas.h"
#include "contentstree.h"
#include "graphics.h"
#include "helpbook.h"
#include "helptexts.h"
#include "htmlview.h"
#include "indexpane.h"
#include "keyboard.h"
#include "label.h"
#include "listbox.h"
#include "menubar.h"
#include "menuitem.h"
#include "navigationbar.h"
#include "pagepanel.h"
#include "pagoraengine.h"
#include "pagoraglobals.h"
#include "printersetup.h"
#include "searchview.h"
#include "services.h"
#include "sidepane.h"
#include "system.h"
#include "textfield.h"

#include <QRect>
#include <QUrl>

#include <functional>

namespace {

using PagoraGlobals::PGError;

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

// The key text of Return and of Enter.
const QString returnKey = QString(QChar(13));

// The resolution at which help pages print at most.
constexpr int printResolution = 300;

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

// The page shown goes to the printer that the user chooses, set up as the last print left it,
// which is kept for the next.
void printPage(HtmlView &view, QString &printSettings)
{
    PrinterSetup setup;
    setup.SetupString = printSettings;
    setup.MaxHorizontalResolution = printResolution;
    setup.MaxVerticalResolution = printResolution;
    const std::unique_ptr<Graphics> page = OpenPrinterDialog(setup);
    if (!page)
        return;
    printSettings = setup.SetupString;
    const int resolution = setup.HorizontalResolution();
    view.Print(*page, resolution > 0 ? resolution : printResolution);
}

void centreOnScreen(Window &window)
{
    const QRect screen = services().availableScreenArea();
    window.setLeft(screen.left() + (screen.width() - window.Width()) / 2);
    window.setTop(screen.top() + (screen.height() - window.Height()) / 2);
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
    setTitle(HelpTexts::windowTitle);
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

// The controls, then their views, which draw their own controls and show their hover; then
// what the user does with each control, to the window's handler of its event.
void PagoraViewer::CreateControls0()
{
    m_controls = HelpWindowControls::create(*this);
    const HelpWindowControls &c = m_controls;
    m_contents = std::make_unique<ContentsTree>(*c.HelpList, configuration);
    m_index = std::make_unique<IndexPane>(*c.IndexField, *c.IndexList, configuration);
    m_search = std::make_unique<SearchView>(*c.SearchField, *c.SearchList, *c.StatusLabel, *m_contents, configuration);
    m_navigationBar = std::make_unique<NavigationBar>(c, m_history, configuration, m_shades);
    m_sidePane = std::make_unique<SidePane>(c, *m_contents, configuration, m_shades);

    c.BtnBack->onMouseDown(std::bind_front(&PagoraViewer::BtnBack_MouseDown, this));
    c.BtnNext->onMouseDown(std::bind_front(&PagoraViewer::BtnNext_MouseDown, this));
    c.BtnHome->onMouseDown(std::bind_front(&PagoraViewer::BtnHome_MouseDown, this));
    c.BtnPrint->onMouseDown(std::bind_front(&PagoraViewer::BtnPrint_MouseDown, this));
    c.BtnHistory->onMouseDown(std::bind_front(&PagoraViewer::BtnHistory_MouseDown, this));
    connect(c.HelpTabs, &PagePanel::change, this, &PagoraViewer::HelpTabs_Change);
    c.SearchField->onKeyDown(std::bind_front(&PagoraViewer::SearchField_KeyDown, this));
    c.HelpList->onCellClick(std::bind_front(&PagoraViewer::HelpList_CellClick, this));
    connect(c.HelpList, &Listbox::collapseRow, this, &PagoraViewer::HelpList_CollapseRow);
    connect(c.HelpList, &Listbox::doubleClick, this, &PagoraViewer::HelpList_DoubleClick);
    connect(c.HelpList, &Listbox::expandRow, this, &PagoraViewer::HelpList_ExpandRow);
    c.HelpList->onKeyDown(std::bind_front(&PagoraViewer::HelpList_KeyDown, this));
    connect(c.SearchList, &Listbox::change, this, &PagoraViewer::SearchList_Change);
    connect(c.SearchBtn, &BevelButton::action, this, &PagoraViewer::SearchBtn_Action);
    connect(c.IndexField, &TextField::textChange, this, &PagoraViewer::IndexField_TextChange);
    connect(c.IndexList, &Listbox::change, this, &PagoraViewer::IndexList_Change);
    // The grip lies on the divider: a press on it, and the drag that follows, reach the window.
    c.VertGrabber->onMouseDown([this](Canvas *grip, int x, int y) {
        return Event_MouseDown(grip->Left() + x, grip->Top() + y);
    });
    connect(c.VertGrabber, &Canvas::mouseDrag, this,
            [this](Canvas *grip, int x, int y) { Event_MouseDrag(grip->Left() + x, grip->Top() + y); });
    c.HelpView->onCancelLoad(std::bind_front(&PagoraViewer::HelpView_CancelLoad, this));
    connect(c.HelpView, &HtmlView::documentComplete, this, &PagoraViewer::HelpView_DocumentComplete);
    connect(c.HelpView, &HtmlView::statusChanged, this, &PagoraViewer::HelpView_StatusChanged);
    connect(c.HelpView, &HtmlView::error, this, &PagoraViewer::HelpView_Error);
    c.BtnContents->onMouseDown(std::bind_front(&PagoraViewer::BtnContents_MouseDown, this));
    c.BtnIndex->onMouseDown(std::bind_front(&PagoraViewer::BtnIndex_MouseDown, this));
    c.BtnSearch->onMouseDown(std::bind_front(&PagoraViewer::BtnSearch_MouseDown, this));
    c.BtnSmaller->onMouseDown(std::bind_front(&PagoraViewer::BtnSmaller_MouseDown, this));
    c.BtnLarger->onMouseDown(std::bind_front(&PagoraViewer::BtnLarger_MouseDown, this));
    c.BtnUp->onMouseDown(std::bind_front(&PagoraViewer::BtnUp_MouseDown, this));
    c.BtnDown->onMouseDown(std::bind_front(&PagoraViewer::BtnDown_MouseDown, this));
    c.BtnCollapse->onMouseDown(std::bind_front(&PagoraViewer::BtnCollapse_MouseDown, this));
    c.BtnExpand->onMouseDown(std::bind_front(&PagoraViewer::BtnExpand_MouseDown, this));
}

// The edit commands come with the HTML view and decline: the application's handlers of the
// same names run (the view copies its selection with its own keys). Print prints the page.
void PagoraViewer::AddMenuHandlers(Window *)
{
    for (const char *name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        AddMenuHandler(QString::fromLatin1(name), [] { return false; });
    AddMenuHandler(QStringLiteral("FilePrint"), &PagoraViewer::FilePrint_Action);
}

// ---- The navigation bar. A mouse-down handler returns False: the canvas then takes no more
// events of the click.

// Back and Next show the page without entering it again; Home enters it.
bool PagoraViewer::BtnBack_MouseDown(Canvas *, int, int) { showPage(m_navigationBar->stepBack(), false); return false; }
bool PagoraViewer::BtnNext_MouseDown(Canvas *, int, int) { showPage(m_navigationBar->stepForward(), false); return false; }
bool PagoraViewer::BtnHome_MouseDown(Canvas *, int, int) { showPage(HomePage, true); return false; }

bool PagoraViewer::BtnPrint_MouseDown(Canvas *, int, int)
{
    if (configuration.ShowPrintButton)
        printPage(*m_controls.HelpView, configuration.PrintSettings);
    return false;
}

// A page chosen in the History menu opens when it still exists and this window is in front.
bool PagoraViewer::BtnHistory_MouseDown(Canvas *, int, int)
{
    const std::optional<PageHistory::Entry> chosen = m_navigationBar->ShowPGistoryMenu();
    if (chosen && chosen->page.Exists() && FrontWindow() == this)
        LoadHistoryTopic(chosen->title, chosen->page);
    return false;
}

// ---- The side pane: its panel, the contents tree, the index and the search

// A new pane shows with an empty status line.
void PagoraViewer::HelpTabs_Change(PagePanel *panel)
{
    m_controls.StatusLabel->setText(QString());
    panel->Refresh();
}

// Return searches; the key still reaches the field.
bool PagoraViewer::SearchField_KeyDown(TextField *, const QString &key)
{
    if (key == returnKey)
        m_search->StartSearch();
    return false;
}

// A click on a page opens it and leaves the tree as it is; a click on a chapter opens nothing.
bool PagoraViewer::HelpList_CellClick(Listbox *, int row, int, int, int)
{
    GetSelectedTopic(row, SidePane::contentsPane);
    return false;
}

void PagoraViewer::HelpList_CollapseRow(Listbox *, int row) { m_contents->CollapseRow(row); }
void PagoraViewer::HelpList_DoubleClick(Listbox *list) { m_contents->toggleChapter(list->ListIndex()); }
void PagoraViewer::HelpList_ExpandRow(Listbox *, int row) { m_contents->ExpandRow(row); }

// Return and Enter open the selected row: a page shows, as a click shows it; a chapter opens or
// closes, as a double click does.
bool PagoraViewer::HelpList_KeyDown(Listbox *list, const QString &key)
{
    const int row = list->ListIndex();
    if (key != returnKey || row < 0)
        return false;
    if (!m_contents->toggleChapter(row))
        GetSelectedTopic(row, SidePane::contentsPane);
    return true;
}

// Every hit newly selected opens, its query marked.
void PagoraViewer::SearchList_Change(Listbox *list)
{
    GetSelectedTopic(list->ListIndex(), SidePane::searchPane);
}

void PagoraViewer::SearchBtn_Action(BevelButton *) { m_search->StartSearch(); }
void PagoraViewer::IndexField_TextChange(TextField *) { m_index->scrollToTyped(); }

void PagoraViewer::IndexList_Change(Listbox *list)
{
    GetSelectedTopic(list->ListIndex(), SidePane::indexPane);
}

// ---- The HTML view's events

// Addresses of the web and of mail go to the system, script links to the engine; the view
// loads everything else, and shows files from inside the help folder only (any other address
// ends in its error).
bool PagoraViewer::HelpView_CancelLoad(HtmlView *, const QString &url)
{
    if (HelpBook::isExternalAddress(url)) {
        ShowURL(url);
        return true;
    }
    if (HelpBook::isScriptLink(url)) {
        runScriptLink(url);
        return true;
    }
    return false;
}

// A page that the user reached by a link enters the history, and the contents follow it. A
// picture, a movie or a sound that shows as a page of its own leaves the history where it is,
// and Back returns from it.
void PagoraViewer::HelpView_DocumentComplete(HtmlView *, const QString &url)
{
    const FolderItem shown(QUrl(url).toLocalFile());
    if (!IsPGLink && shown.Exists() && HelpBook::liesInside(configuration.HelpFolder, shown)
        && namesPage(shown.Name())) {
        recordPage(shown);
        m_contents->ListTOC(shown);
    } else if (showsApart(shown)) {
        m_navigationBar->stepAside();
    }
    IsPGLink = false;
}

void PagoraViewer::HelpView_StatusChanged(HtmlView *, const QString &text)
{
    const QString link = quotedPart(text);
    if (HelpBook::isExternalAddress(link))
        m_controls.StatusLabel->setText(link);
    else if (HelpBook::isScriptLink(link))
        m_controls.StatusLabel->setText(HelpTexts::scriptLinkStatus);
    else
        m_controls.StatusLabel->setText(QString());
}

// A failed load ends the load as a finished one does.
void PagoraViewer::HelpView_Error(HtmlView *, int code, const QString &message)
{
    IsPGLink = false;
    PagoraGlobals::PGViewerError(code, message);
}

// ---- The tab buttons and the list tool buttons. A click on a tab always selects its pane, the
// one shown too; Up and Down move the selection of the list shown, and a page of the contents
// opens.

bool PagoraViewer::BtnContents_MouseDown(Canvas *, int, int) { m_sidePane->TabSelected(SidePane::contentsPane); return false; }
bool PagoraViewer::BtnIndex_MouseDown(Canvas *, int, int) { m_sidePane->TabSelected(SidePane::indexPane); return false; }
bool PagoraViewer::BtnSearch_MouseDown(Canvas *, int, int) { m_sidePane->TabSelected(SidePane::searchPane); return false; }
bool PagoraViewer::BtnSmaller_MouseDown(Canvas *, int, int) { m_sidePane->stepFontSize(-1); return false; }
bool PagoraViewer::BtnLarger_MouseDown(Canvas *, int, int) { m_sidePane->stepFontSize(+1); return false; }

bool PagoraViewer::BtnUp_MouseDown(Canvas *, int, int)
{
    if (const std::optional<int> row = m_sidePane->moveSelection(-1))
        GetSelectedTopic(*row, SidePane::contentsPane);
    return false;
}

bool PagoraViewer::BtnDown_MouseDown(Canvas *, int, int)
{
    if (const std::optional<int> row = m_sidePane->moveSelection(+1))
        GetSelectedTopic(*row, SidePane::contentsPane);
    return false;
}

bool PagoraViewer::BtnCollapse_MouseDown(Canvas *, int, int) { m_sidePane->setEveryChapterOpen(false); return false; }
bool PagoraViewer::BtnExpand_MouseDown(Canvas *, int, int) { m_sidePane->setEveryChapterOpen(true); return false; }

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
        PagoraGlobals::storeGeometry(*this);
    PagoraGlobals::PGClosed();
}

void PagoraViewer::Event_Open()
{
    configuration.UseVirtualVolume = false;
    IsPGLink = false;
    m_shades = ButtonDrawing::Shades::of(LightBevelColor(), DarkBevelColor());
}

void PagoraViewer::Event_Deactivate()
{
    PagoraGlobals::storeGeometry(*this);
}

// While the help window is in front, a command that neither it nor the application takes does
// not apply: the commands of the model and the plot window are off.
void PagoraViewer::Event_EnableMenuItems()
{
    disableCommandsNotTaken();
    if (MenuItem *print = menuBar() ? menuBar()->Child(QStringLiteral("FilePrint")) : nullptr)
        print->setEnabled(true);
}

// The divider: over its zone the pointer is a left-right arrow, a press there starts a drag,
// and the divider follows the pointer within its bounds.
void PagoraViewer::Event_MouseMove(int x, int y)
{
    setMouseCursor(m_sidePane->IsCursorGrabbing(x, y, Height()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

bool PagoraViewer::Event_MouseDown(int x, int y)
{
    return m_sidePane->IsCursorGrabbing(x, y, Height());
}

void PagoraViewer::Event_MouseDrag(int x, int)
{
    m_sidePane->dragDivider(x, Width());
}

void PagoraViewer::Event_Resized()
{
    m_sidePane->placeGrip(Height());
}

// ---- The window's own operations

void PagoraViewer::CustomizeHelp()
{
    StartError = false;
    if (!PagoraGlobals::PGViewerStatus(HtmlView::IsAvailable())) {
        PGError(HelpTexts::viewerMissing);
        StartError = true;
        return;
    }
    if (!configuration.HelpFolder.Exists()) {
        PGError(HelpTexts::folderMissing.arg(configuration.HelpFolder.Name()));
        StartError = true;
        return;
    }
    centreOnScreen(*this);
    m_sidePane->SetFontName(configuration.FontName);
    m_sidePane->SetFontSize(configuration.FontSize);
    m_sidePane->ConfigureGraphics();
    m_navigationBar->offerPrintButton();
    m_controls.HelpView->setRootFolder(configuration.HelpFolder);
    if (!m_contents->LoadTOC())
        StartError = true;
    if (!m_index->ListIndex())
        StartError = true;
}

void PagoraViewer::OpenPage(const FolderItem &page)
{
    m_sidePane->TabSelected(SidePane::contentsPane);
    showOpeningPage(page.isNull() ? HomePage : page);
}

void PagoraViewer::OpenSearch(const QString &text)
{
    m_sidePane->TabSelected(SidePane::searchPane);
    const SearchView::Opening opening = m_search->OpenSearch(text);
    showOpeningPage(opening.page.isNull() ? HomePage : opening.page, opening.query);
    if (!opening.scriptLink.isEmpty())
        runScriptLink(opening.scriptLink);
    if (!opening.matched)
        m_search->tellNoMatches();
}

void PagoraViewer::LoadHistoryTopic(const QString &, const FolderItem &page)
{
    showPage(page, true);
}

bool PagoraViewer::FilePrint_Action()
{
    printPage(*m_controls.HelpView, configuration.PrintSettings);
    return true;
}

// ---- Pages

// A picture, a movie or a sound shows but is never recorded; a text page is never marked.
bool PagoraViewer::LoadHelpFile(const FolderItem &page, bool record, bool highlight, const QString &query)
{
    if (page.isNull() || !page.Exists() || !HelpBook::liesInside(configuration.HelpFolder, page))
        return false;
    const HtmlView::FileKind kind = HtmlView::kindOf(page.Name());
    if (kind == HtmlView::FileKind::None)
        return false;
    if (showsApart(page))
        return showInView(page);
    const bool marked = kind == HtmlView::FileKind::Html && highlight && configuration.UseFullTextSearch
        && configuration.ShowSearchHighlights;
    const bool shown = showInView(page, marked ? m_search->SearchHighlight(query, page) : QString());
    if (shown && record)
        recordPage(page);
    return shown;
}

// The view loads before it returns, so the load that the window started has ended then.
bool PagoraViewer::showInView(const FolderItem &page, const QString &html)
{
    IsPGLink = true;
    const bool shown = html.isEmpty() ? m_controls.HelpView->LoadPage(page) : m_controls.HelpView->LoadPage(html, page);
    IsPGLink = false;
    return shown;
}

void PagoraViewer::recordPage(const FolderItem &page)
{
    AddToHistory(page);
    m_navigationBar->enableBack();
}

void PagoraViewer::showOpeningPage(const FolderItem &page, const QString &query)
{
    if (page.isNull()) {
        m_contents->ListTOC(configuration.HelpFolder);
        return;
    }
    m_contents->ListTOC(page);
    if (LoadHelpFile(page, false, !query.isEmpty(), query))
        AddToHistory(page);
}

void PagoraViewer::GetSelectedTopic(int row, int list)
{
    switch (list) {
    case SidePane::indexPane:
        if (const std::optional<QString> source = m_index->chosenTopic(row))
            openEntry(*source, list, QString());
        return;
    case SidePane::searchPane:
        if (const std::optional<SearchView::Hit> hit = m_search->chosenHit(row))
            openEntry(hit->source, list, hit->query);
        return;
    default:
        if (const std::optional<QString> source = m_contents->chosenPage(row))
            openEntry(*source, SidePane::contentsPane, QString());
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
    const HelpBook::PageLookup lookup = HelpBook::followPagePath(configuration.HelpFolder, source);
    if (lookup.brokeOff) {
        PGError(HelpTexts::fileProblem);
        return;
    }
    if (!lookup.item.Exists())
        return;
    if (list != SidePane::contentsPane)
        m_contents->ListTOC(lookup.item);
    LoadHelpFile(lookup.item, true, list == SidePane::searchPane, query);
}

// The title is the page's name in the contents, or its file name when they do not list it.
void PagoraViewer::AddToHistory(const FolderItem &page)
{
    if (page.isNull() || !page.Exists())
        return;
    QString title = page.Name();
    const BookDocument::Element entry =
        HelpBook::firstPageWithSource(m_contents->tocxml(), HelpBook::relativePath(configuration.HelpFolder, page));
    if (!entry.isNull())
        title = entry.name().toString();
    m_history.insert(page, title);
}

void PagoraViewer::showPage(const FolderItem &page, bool record)
{
    if (page.isNull())
        return;
    m_contents->ListTOC(page);
    LoadHelpFile(page, record, false, QString());
}
