#pragma once

#include "folderitem.h"
#include "pagehistory.h"
#include "window.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <memory>

class BevelButton;
class Canvas;
class ContentsTree;
class Graphics;
class HtmlView;
class Label;
class Listbox;
class MenuItem;
class PagePanel;
class Picture;
class TextField;

// The help window. On the left a side pane: three tab buttons and the navigation bar at the
// top, a panel with the contents tree, the index and the search, a row of list tool buttons at
// the bottom; on the right the HTML view of the page shown, with a status line under it.
//
// The help engine creates it hidden, copies its configuration into it, runs CustomizeHelp
// (the start checks, the contents and the index) and then shows it and opens its first page,
// or closes it unshown when a check failed. Every page that the window opens itself goes
// through LoadHelpFile; a page reached by a link in a page is loaded by the view and reported
// back through HelpView_DocumentComplete. A page enters the window's history once it shows.
// Whenever the page shown was not chosen in the contents tree itself, ListTOC builds the tree
// anew and opens it along the path to that page. Whenever the window goes to the back or
// closes it leaves its size and place in PagoraGlobals for the next help window.
class PagoraViewer : public Window
{
    Q_OBJECT

public:
    PagoraViewer();
    ~PagoraViewer() override;

    // Configuration, copied in by the help engine before CustomizeHelp.
    std::shared_ptr<Picture> IconCategory;
    std::shared_ptr<Picture> IconCategoryOpen;
    std::shared_ptr<Picture> IconPage;
    FolderItem HelpFolder;
    QString PrintSettings;
    QString FontName;
    FolderItem HomePage;
    QString AltFont;
    bool UseVirtualVolume = false;
    bool UseFullTextSearch = false;
    bool ShowSearchHighlights = false;
    bool ShowPrintButton = false;
    int FontSize = 0;

    // Set when a start check failed or the contents or the index could not be read.
    bool StartError = false;

    // Set-up.
    void Layout();
    void CreateControls();
    void CreateControls0();

    // The controls.
    Canvas *TopNavSpacer() const { return m_TopNavSpacer; }
    Canvas *TopNavBar() const { return m_TopNavBar; }
    Canvas *BtnBack() const { return m_BtnBack; }
    Canvas *BtnNext() const { return m_BtnNext; }
    Canvas *BtnHome() const { return m_BtnHome; }
    Canvas *BtnPrint() const { return m_BtnPrint; }
    Canvas *BtnHistory() const { return m_BtnHistory; }
    PagePanel *HelpTabs() const { return m_HelpTabs; }
    TextField *SearchField() const { return m_SearchField; }
    Listbox *HelpList() const { return m_HelpList; }
    Listbox *SearchList() const { return m_SearchList; }
    BevelButton *SearchBtn() const { return m_SearchBtn; }
    TextField *IndexField() const { return m_IndexField; }
    Listbox *IndexList() const { return m_IndexList; }
    Canvas *VertGrabber() const { return m_VertGrabber; }
    Label *StatusLabel() const { return m_StatusLabel; }
    HtmlView *HelpView() const { return m_HelpView; }
    Canvas *BtnContents() const { return m_BtnContents; }
    Canvas *BtnIndex() const { return m_BtnIndex; }
    Canvas *BtnSearch() const { return m_BtnSearch; }
    Canvas *BtnSmaller() const { return m_BtnSmaller; }
    Canvas *BtnLarger() const { return m_BtnLarger; }
    Canvas *BtnUp() const { return m_BtnUp; }
    Canvas *BtnDown() const { return m_BtnDown; }
    Canvas *BtnCollapse() const { return m_BtnCollapse; }
    Canvas *BtnExpand() const { return m_BtnExpand; }

    // Control events: the navigation bar.
    void TopNavSpacer_Paint(Canvas *canvas, Graphics &g);
    void TopNavBar_Paint(Canvas *canvas, Graphics &g);
    // Back, Next, History, Home and Print draw themselves whenever they are shown anew.
    void NavButton_Paint(Canvas *button, Graphics &g);
    bool BtnBack_MouseDown(Canvas *canvas, int x, int y);
    void BtnBack_MouseEnter(Canvas *canvas);
    void BtnBack_MouseExit(Canvas *canvas);
    bool BtnNext_MouseDown(Canvas *canvas, int x, int y);
    void BtnNext_MouseEnter(Canvas *canvas);
    void BtnNext_MouseExit(Canvas *canvas);
    bool BtnHome_MouseDown(Canvas *canvas, int x, int y);
    void BtnHome_MouseEnter(Canvas *canvas);
    void BtnHome_MouseExit(Canvas *canvas);
    bool BtnPrint_MouseDown(Canvas *canvas, int x, int y);
    void BtnPrint_MouseEnter(Canvas *canvas);
    void BtnPrint_MouseExit(Canvas *canvas);
    bool BtnHistory_MouseDown(Canvas *canvas, int x, int y);
    void BtnHistory_MouseEnter(Canvas *canvas);
    void BtnHistory_MouseExit(Canvas *canvas);
    // The side pane's panel, search and index.
    void HelpTabs_Change(PagePanel *panel);
    bool SearchField_KeyDown(TextField *field, const QString &key);
    bool HelpList_CellClick(Listbox *list, int row, int column, int x, int y);
    void HelpList_CollapseRow(Listbox *list, int row);
    void HelpList_DoubleClick(Listbox *list);
    void HelpList_ExpandRow(Listbox *list, int row);
    bool HelpList_KeyDown(Listbox *list, const QString &key);
    void SearchList_Change(Listbox *list);
    void SearchBtn_Action(BevelButton *button);
    void IndexField_TextChange(TextField *field);
    void IndexList_Change(Listbox *list);
    void VertGrabber_MouseEnter(Canvas *canvas);
    void VertGrabber_MouseExit(Canvas *canvas);
    // The HTML view.
    bool HelpView_CancelLoad(HtmlView *view, const QString &url);
    void HelpView_DocumentComplete(HtmlView *view, const QString &url);
    void HelpView_StatusChanged(HtmlView *view, const QString &text);
    void HelpView_Error(HtmlView *view, int code, const QString &message);
    // The tab buttons and the list tool buttons.
    bool BtnContents_MouseDown(Canvas *canvas, int x, int y);
    void BtnContents_Paint(Canvas *canvas, Graphics &g);
    bool BtnIndex_MouseDown(Canvas *canvas, int x, int y);
    void BtnIndex_Paint(Canvas *canvas, Graphics &g);
    bool BtnSearch_MouseDown(Canvas *canvas, int x, int y);
    void BtnSearch_Paint(Canvas *canvas, Graphics &g);
    void BtnSmaller_Paint(Canvas *canvas, Graphics &g);
    bool BtnSmaller_MouseDown(Canvas *canvas, int x, int y);
    void BtnLarger_Paint(Canvas *canvas, Graphics &g);
    bool BtnLarger_MouseDown(Canvas *canvas, int x, int y);
    void BtnUp_Paint(Canvas *canvas, Graphics &g);
    bool BtnUp_MouseDown(Canvas *canvas, int x, int y);
    void BtnDown_Paint(Canvas *canvas, Graphics &g);
    bool BtnDown_MouseDown(Canvas *canvas, int x, int y);
    void BtnCollapse_Paint(Canvas *canvas, Graphics &g);
    bool BtnCollapse_MouseDown(Canvas *canvas, int x, int y);
    void BtnExpand_Paint(Canvas *canvas, Graphics &g);
    bool BtnExpand_MouseDown(Canvas *canvas, int x, int y);

    // Window events.
    bool Event_KeyDown(const QString &key) override;
    void Event_Close() override;
    void Event_Open() override;
    void Event_Deactivate() override;
    void Event_EnableMenuItems() override;
    // The side pane's divider.
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_Resized() override;

    // The window's own operations.
    // The start checks and the set-up, before the window is shown; StartError tells the
    // engine whether to close it.
    void CustomizeHelp();
    // Opens the first page (null: the home page).
    void OpenPage(const FolderItem &page);
    // Opens the search pane on the hits for the text and shows the first one, every occurrence
    // marked; the home page when there is none.
    void OpenSearch(const QString &text);
    // Opens a page chosen in the History menu; it enters the history once more.
    void LoadHistoryTopic(const QString &title, const FolderItem &page);

    // The pages shown in this window.
    const PageHistory &history() const { return m_history; }

    // Menu commands: File > Print prints the page shown.
    bool FilePrint_Action();

protected:
    void AddMenuHandlers(Window *window) override;

private:
    // Pages.
    // Shows a page of the book by the kind of its file; record: enter it in the history once
    // it shows; highlight: mark the search text in it. True when the page shows.
    bool LoadHelpFile(const FolderItem &page, bool record, bool highlight, const QString &query);
    bool showInView(const FolderItem &page, const QString &html = QString());
    void recordPage(const FolderItem &page);
    // The page on which the window opens enters the history once it shows; without a page the
    // contents alone show.
    void showOpeningPage(const FolderItem &page, const QString &query = QString());
    // The search.
    void StartSearch();
    void SearchTOC(const QString &query);
    void openFirstHit(const QString &source, const QString &query);
    void tellNoMatches();
    QString SearchHighlight(const QString &query, const FolderItem &page);
    // The contents and the index.
    void LoadTOC();
    void ListIndex();
    // Builds the contents tree anew, every chapter closed, and opens it to the page.
    void ListTOC(const FolderItem &page);
    // Opens the entry of a row of the contents (list 0), the index (1) or the search hits (2).
    void GetSelectedTopic(int row, int list);
    void openEntry(const QString &source, int list, const QString &query);
    Listbox *listOfPane() const;
    void moveSelection(int step);
    void setEveryChapterOpen(bool open);
    // The history and the navigation bar.
    void AddToHistory(const FolderItem &page);
    void showHistoryPage(const FolderItem &page);
    void ShowPGistoryMenu();
    void AddPGistoryMenu(const QString &title, const FolderItem &page, int index);
    void PaintBack();
    void PaintNext();
    void PaintHome();
    void PaintPrint();
    void PaintHistory();
    // What a navigation button shows now: its picture in the state of the history, its mask,
    // and where it lies on the button.
    struct NavLook
    {
        std::shared_ptr<Picture> base, state, mask;
        QPoint at;
    };
    NavLook navLook(const Canvas *button) const;
    static void drawNavButton(Graphics &g, const NavLook &look);
    void paintNavButton(Canvas *button);
    void hover(Canvas *button, bool active);
    void endHover(Canvas *button);
    void printPage();
    // The side pane: its tabs, the list tool buttons, the text of its lists, the divider.
    void TabSelected(int pane);
    void PaintContents(bool selected);
    void PaintIndex(bool selected);
    void PaintSearch(bool selected);
    void paintTab(Canvas *tab, const std::shared_ptr<Picture> &picture,
                  const std::shared_ptr<Picture> &mask, bool selected);
    void paintListToolButton(Canvas *button, const std::shared_ptr<Picture> &picture);
    void stepFontSize(int step);
    void SetFontName(const QString &name);
    void SetFontSize(int size);
    bool FontCheck(const QString &name) const;
    void ConfigureGraphics();
    void ShowCredits();
    bool IsCursorGrabbing(int x, int y) const;
    void placeDivider(int divider);
    // The window.
    void centreOnScreen();
    void storeGeometry() const;

    // The window's state.
    PageHistory m_history;
    std::unique_ptr<ContentsTree> m_contents;
    bool IsPGLink = false;
    QColor LightShade;
    QColor DarkShade;
    std::unique_ptr<MenuItem> PGistoryMenu;

    // The controls, in creation order.
    Canvas *m_TopNavSpacer = nullptr;
    Canvas *m_TopNavBar = nullptr;
    Canvas *m_BtnBack = nullptr;
    Canvas *m_BtnNext = nullptr;
    Canvas *m_BtnHome = nullptr;
    Canvas *m_BtnPrint = nullptr;
    Canvas *m_BtnHistory = nullptr;
    PagePanel *m_HelpTabs = nullptr;
    TextField *m_SearchField = nullptr;
    Listbox *m_HelpList = nullptr;
    Listbox *m_SearchList = nullptr;
    BevelButton *m_SearchBtn = nullptr;
    TextField *m_IndexField = nullptr;
    Listbox *m_IndexList = nullptr;
    Canvas *m_VertGrabber = nullptr;
    Label *m_StatusLabel = nullptr;
    HtmlView *m_HelpView = nullptr;
    Canvas *m_BtnContents = nullptr;
    Canvas *m_BtnIndex = nullptr;
    Canvas *m_BtnSearch = nullptr;
    Canvas *m_BtnSmaller = nullptr;
    Canvas *m_BtnLarger = nullptr;
    Canvas *m_BtnUp = nullptr;
    Canvas *m_BtnDown = nullptr;
    Canvas *m_BtnCollapse = nullptr;
    Canvas *m_BtnExpand = nullptr;
};
