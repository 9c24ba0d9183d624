#pragma once

#include "buttondrawing.h"
#include "folderitem.h"
#include "helpconfiguration.h"
#include "helpwindowcontrols.h"
#include "pagehistory.h"
#include "window.h"

#include <QString>

#include <memory>

class BevelButton;
class Canvas;
class ContentsTree;
class HtmlView;
class IndexPane;
class Listbox;
class NavigationBar;
class PagePanel;
class SearchView;
class SidePane;
class TextField;

// The help window. On the left a side pane: three tab buttons and the navigation bar at the
// top, a panel with the contents tree, the index and the search, a row of list tool buttons at
// the bottom; on the right the HTML view of the page shown, with a status line under it.
//
// The help engine creates it hidden, copies its configuration into it, runs CustomizeHelp
// (the start checks, the contents and the index) and then shows it and opens its first page,
// or closes it unshown when a check failed. The window is the page side: every page that it
// opens itself goes through LoadHelpFile; a page reached by a link in a page is loaded by the
// view and reported back through HelpView_DocumentComplete. A page enters the window's history
// once it shows. Whenever the page shown was not chosen in the contents tree itself, the tree
// is built anew and opened along the path to that page. Whenever the window goes to the back
// or closes it leaves its size and place in PagoraGlobals for the next help window.
//
// Its controls' events reach their owners: the navigation bar (NavigationBar), the side pane
// (SidePane), the contents (ContentsTree), the index (IndexPane) and the search (SearchView)
// draw and change their own controls; what the user does with the mouse and the keys comes
// to the window's handlers, which hand it on and open the page that it leads to.
class PagoraViewer : public Window
{
    Q_OBJECT

public:
    PagoraViewer();
    ~PagoraViewer() override;

    // Copied in by the help engine before CustomizeHelp; the home page is the engine's, in
    // the help folder.
    HelpConfiguration configuration;
    FolderItem HomePage;
    // Set when a start check failed or the contents or the index could not be read.
    bool StartError = false;

    // Set-up.
    void Layout();
    void CreateControls();
    void CreateControls0();

    // The 26 controls, by their names.
    const HelpWindowControls &controls() const { return m_controls; }

    // Control events: the navigation bar.
    bool BtnBack_MouseDown(Canvas *canvas, int x, int y);
    bool BtnNext_MouseDown(Canvas *canvas, int x, int y);
    bool BtnHome_MouseDown(Canvas *canvas, int x, int y);
    bool BtnPrint_MouseDown(Canvas *canvas, int x, int y);
    bool BtnHistory_MouseDown(Canvas *canvas, int x, int y);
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
    // The HTML view.
    bool HelpView_CancelLoad(HtmlView *view, const QString &url);
    void HelpView_DocumentComplete(HtmlView *view, const QString &url);
    void HelpView_StatusChanged(HtmlView *view, const QString &text);
    void HelpView_Error(HtmlView *view, int code, const QString &message);
    // The tab buttons and the list tool buttons.
    bool BtnContents_MouseDown(Canvas *canvas, int x, int y);
    bool BtnIndex_MouseDown(Canvas *canvas, int x, int y);
    bool BtnSearch_MouseDown(Canvas *canvas, int x, int y);
    bool BtnSmaller_MouseDown(Canvas *canvas, int x, int y);
    bool BtnLarger_MouseDown(Canvas *canvas, int x, int y);
    bool BtnUp_MouseDown(Canvas *canvas, int x, int y);
    bool BtnDown_MouseDown(Canvas *canvas, int x, int y);
    bool BtnCollapse_MouseDown(Canvas *canvas, int x, int y);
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
    // Shows a page of the book by the kind of its file; record: enter it in the history once
    // it shows; highlight: mark the search text in it. True when the page shows.
    bool LoadHelpFile(const FolderItem &page, bool record, bool highlight, const QString &query);
    bool showInView(const FolderItem &page, const QString &html = QString());
    void recordPage(const FolderItem &page);
    // The page on which the window opens enters the history once it shows; without a page the
    // contents alone show.
    void showOpeningPage(const FolderItem &page, const QString &query = QString());
    // Opens the entry of a row of the contents (list 0), the index (1) or the search hits (2).
    void GetSelectedTopic(int row, int list);
    void openEntry(const QString &source, int list, const QString &query);
    void AddToHistory(const FolderItem &page);
    // The contents tree opened to the page, then the page (null: nothing); record: it enters
    // the history.
    void showPage(const FolderItem &page, bool record);

    // The window's state; the views below work on it.
    PageHistory m_history;
    ButtonDrawing::Shades m_shades;
    bool IsPGLink = false;

    // The controls, in creation order, and the views that own them.
    HelpWindowControls m_controls;
    std::unique_ptr<ContentsTree> m_contents;
    std::unique_ptr<IndexPane> m_index;
    std::unique_ptr<SearchView> m_search;
    std::unique_ptr<NavigationBar> m_navigationBar;
    std::unique_ptr<SidePane> m_sidePane;
};
