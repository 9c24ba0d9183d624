#pragma once

class BevelButton;
class Canvas;
class HtmlView;
class Label;
class Listbox;
class PagePanel;
class TextField;
class Window;

// The 26 controls of the help window in their creation order (a later one lies above an
// earlier one), as the window's set-up makes them, like the code a form compiler writes: kind,
// place, edge locks, help tag, the first look, and the side pane's lists and fields on the
// pages of HelpTabs. The window keeps the record and connects the controls' events; the views
// of the window take the controls they work on from it.
struct HelpWindowControls
{
    Canvas *TopNavSpacer = nullptr;
    Canvas *TopNavBar = nullptr;
    Canvas *BtnBack = nullptr;
    Canvas *BtnNext = nullptr;
    Canvas *BtnHome = nullptr;
    Canvas *BtnPrint = nullptr;
    Canvas *BtnHistory = nullptr;
    PagePanel *HelpTabs = nullptr;
    TextField *SearchField = nullptr;
    Listbox *HelpList = nullptr;
    Listbox *SearchList = nullptr;
    BevelButton *SearchBtn = nullptr;
    TextField *IndexField = nullptr;
    Listbox *IndexList = nullptr;
    Canvas *VertGrabber = nullptr;
    Label *StatusLabel = nullptr;
    HtmlView *HelpView = nullptr;
    Canvas *BtnContents = nullptr;
    Canvas *BtnIndex = nullptr;
    Canvas *BtnSearch = nullptr;
    Canvas *BtnSmaller = nullptr;
    Canvas *BtnLarger = nullptr;
    Canvas *BtnUp = nullptr;
    Canvas *BtnDown = nullptr;
    Canvas *BtnCollapse = nullptr;
    Canvas *BtnExpand = nullptr;

    // Creates the controls in the window.
    static HelpWindowControls create(Window &window);
};
