#pragma once

class ImageWell;
class Label;
class Listbox;
class ModelTable;
class PopupMenu;
class TextField;
class UnixButton;

// The seventeen controls of the model window in their creation order, as the window's set-up
// makes them, like the code a form compiler writes: kind, place, edge locks, captions, and the
// connection of each event to the window's handler of that name. The window keeps the record,
// so that its accessors reach a control without searching for it by name.
struct ModelTableControls
{
    Label *StaticText1 = nullptr;
    TextField *EditNumSpacing = nullptr;
    Label *StaticText2 = nullptr;
    TextField *EditFirstSpacing = nullptr;
    Label *StaticText3 = nullptr;
    TextField *EditGeophoneSpace = nullptr;
    Listbox *ListBox1 = nullptr;
    UnixButton *AddLayerButton = nullptr;
    UnixButton *DeleteLayerButton = nullptr;
    Listbox *TimesListBox = nullptr;
    UnixButton *CalcButton = nullptr;
    ImageWell *CautionBox = nullptr;
    UnixButton *FromPlotButton = nullptr;
    Label *StatusText = nullptr;
    PopupMenu *ArrayPopup = nullptr;
    UnixButton *FixValueButton = nullptr;
    Label *EM31text = nullptr;

    // Creates the controls in window and connects their events to its handlers.
    static ModelTableControls create(ModelTable &window);
};
