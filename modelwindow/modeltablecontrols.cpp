/*
 * Builds the controls of the model window in code, from the spacing fields at the top to the data
 * table at the bottom. Each control gets the window in its constructor, then its size, edge locks
 * and starting state, and mostly only after that its event connections. Events without a result
 * are connected as signals, while those whose handler returns a bool are handed over as callbacks.
 * The pointers are gathered in a record at the end, so a handler that ran during creation would
 * still find the window's own record unfilled.
 */
#include "modeltablecontrols.h"

#include "modeltable.h"

#include "imagewell.h"
#include "label.h"
#include "listbox.h"
#include "popupmenu.h"
#include "textfield.h"
#include "unixbutton.h"

#include <functional>

// The callbacks made with bind_front hold the plain address of window, so they must not be called
// once the window is gone. The signal connections name window as receiver, and Qt drops those by
// itself.
ModelTableControls ModelTableControls::create(ModelTable &window)
{
    auto *staticText1 = new Label(&window, QStringLiteral("StaticText1"));
    staticText1->setTextSize(12);
    staticText1->setBounds(20, 14, 159, 20);
    staticText1->setLocks(true, true, false, false);
    staticText1->setTabIndex(0);
    staticText1->setText(QStringLiteral("Number of spacings:"));

    auto *editNumSpacing = new TextField(&window, QStringLiteral("EditNumSpacing"));
    editNumSpacing->setTextSize(12);
    editNumSpacing->setBounds(150, 13, 80, 22);
    editNumSpacing->setLocks(true, true, false, false);
    editNumSpacing->setTabIndex(1);
    editNumSpacing->setText(QStringLiteral("19"));
    // This field has no textChange connection: the window hears of a new count when the focus
    // leaves, not while digits are being typed.
    QObject::connect(editNumSpacing, &TextField::gotFocus, &window, &ModelTable::EditNumSpacing_GotFocus);
    QObject::connect(editNumSpacing, &TextField::lostFocus, &window, &ModelTable::EditNumSpacing_LostFocus);

    auto *staticText2 = new Label(&window, QStringLiteral("StaticText2"));
    staticText2->setTextSize(12);
    // 100 wide in the design; the application font needs a little more for "First spacing
    // (m):" and "First Spacing (km)", and the label may reach the field.
    staticText2->setBounds(20, 38, 130, 20);
    staticText2->setLocks(true, true, false, false);
    staticText2->setTabIndex(2);
    staticText2->setText(QStringLiteral("First spacing (m):"));

    auto *editFirstSpacing = new TextField(&window, QStringLiteral("EditFirstSpacing"));
    editFirstSpacing->setTextSize(12);
    // The label before it ends at 20 + 130 = 150, exactly where this field begins, so a wider
    // label would run under or over the field.
    editFirstSpacing->setBounds(150, 37, 80, 22);
    editFirstSpacing->setLocks(true, true, false, false);
    editFirstSpacing->setTabIndex(3);
    // Set before textChange is connected, so this starting value does not reach the handler as if
    // the user had typed it.
    editFirstSpacing->setText(QStringLiteral("1"));
    QObject::connect(editFirstSpacing, &TextField::gotFocus, &window, &ModelTable::EditFirstSpacing_GotFocus);
    // Here the text is reported as it changes, so the handler must cope with half-typed values,
    // such as "0." on the way to "0.5".
    QObject::connect(editFirstSpacing, &TextField::textChange, &window,
            &ModelTable::EditFirstSpacing_TextChange);

    auto *staticText3 = new Label(&window, QStringLiteral("StaticText3"));
    staticText3->setTextSize(12);
    staticText3->setBounds(20, 63, 159, 20);
    staticText3->setLocks(true, true, false, false);
    staticText3->setTabIndex(4);
    staticText3->setText(QStringLiteral("Spacings/decade:"));

    auto *editGeophoneSpace = new TextField(&window, QStringLiteral("EditGeophoneSpace"));
    editGeophoneSpace->setTextSize(12);
    editGeophoneSpace->setBounds(150, 62, 80, 22);
    editGeophoneSpace->setLocks(true, true, false, false);
    editGeophoneSpace->setTabIndex(5);
    // The three starting texts belong together: 19 spacings from 1 m at 6 per decade span (19 - 1)
    // / 6 = 3 decades, that is 1 m to 1000 m.
    editGeophoneSpace->setText(QStringLiteral("6"));
    editGeophoneSpace->setEnabled(false);
    QObject::connect(editGeophoneSpace, &TextField::gotFocus, &window,
            &ModelTable::EditGeophoneSpace_GotFocus);
    QObject::connect(editGeophoneSpace, &TextField::lostFocus, &window,
            &ModelTable::EditGeophoneSpace_LostFocus);
    QObject::connect(editGeophoneSpace, &TextField::textChange, &window,
            &ModelTable::EditGeophoneSpace_TextChange);

    auto *listBox1 = new Listbox(&window, QStringLiteral("ListBox1"));
    listBox1->setTextSize(12);
    listBox1->setBounds(9, 95, 498, 100);
    // The bottom edge stays unlocked because other controls follow below: the table ends at 95 +
    // 100 = 195 and the layer buttons start at 207. It widens with the window but keeps its
    // height.
    listBox1->setLocks(true, true, true, false);
    listBox1->setTabIndex(6);
    listBox1->setColumnCount(3);
    listBox1->setHasHeading(true);
    listBox1->setHeading(0, QStringLiteral("Layer"));
    // Metres are also named in StaticText2 and in the first heading of TimesListBox, so a
    // different starting unit has to be written in all three places.
    listBox1->setHeading(1, QStringLiteral("Thickness (m)"));
    listBox1->setHeading(2, QStringLiteral("Resistivity (ohm-m)"));
    listBox1->setColumnsResizable(false);
    // The handler's bool goes back to the list box as the result of the callback, which a signal
    // connected to a handler would not deliver.
    listBox1->onCellBackgroundPaint(std::bind_front(&ModelTable::ListBox1_CellBackgroundPaint, &window));
    QObject::connect(listBox1, &Listbox::cellLostFocus, &window, &ModelTable::ListBox1_CellLostFocus);
    QObject::connect(listBox1, &Listbox::cellGotFocus, &window, &ModelTable::ListBox1_CellGotFocus);
    QObject::connect(listBox1, &Listbox::cellAction, &window, &ModelTable::ListBox1_CellAction);
    listBox1->onCellKeyDown(std::bind_front(&ModelTable::ListBox1_CellKeyDown, &window));
    // An open signal sent before this connection would be missed, so the list must not be opened
    // earlier than this.
    QObject::connect(listBox1, &Listbox::open, &window, &ModelTable::ListBox1_Open);
    QObject::connect(listBox1, &Listbox::cellTextChange, &window, &ModelTable::ListBox1_CellTextChange);

    auto *addLayerButton = new UnixButton(&window, QStringLiteral("AddLayerButton"));
    addLayerButton->setTextSize(12);
    addLayerButton->setBounds(20, 207, 107, 20);
    addLayerButton->setLocks(true, true, false, false);
    // The five buttons all carry tab index 0, as StaticText1 does, while the other controls count
    // up from 1 to 11. The index therefore does not identify a control.
    addLayerButton->setTabIndex(0);
    addLayerButton->setCaption(QStringLiteral("Add Layer"));
    QObject::connect(addLayerButton, &PushButton::action, &window, &ModelTable::AddLayerButton_Action);

    auto *deleteLayerButton = new UnixButton(&window, QStringLiteral("DeleteLayerButton"));
    deleteLayerButton->setTextSize(12);
    deleteLayerButton->setBounds(177, 207, 137, 20);
    deleteLayerButton->setLocks(true, true, false, false);
    deleteLayerButton->setTabIndex(0);
    deleteLayerButton->setCaption(QStringLiteral("Delete Layer"));
    deleteLayerButton->setEnabled(false);
    QObject::connect(deleteLayerButton, &PushButton::action, &window, &ModelTable::DeleteLayerButton_Action);

    auto *timesListBox = new Listbox(&window, QStringLiteral("TimesListBox"));
    timesListBox->setTextSize(12);
    timesListBox->setBounds(9, 303, 498, 121);
    // The lowest control is the one locked on all four edges, so it takes up the extra height when
    // the window grows.
    timesListBox->setLocks(true, true, true, true);
    timesListBox->setTabIndex(7);
    timesListBox->setColumnCount(3);
    timesListBox->setHasHeading(true);
    timesListBox->setHeading(0, QStringLiteral("Spacing Distance(m)"));
    timesListBox->setHeading(1, QStringLiteral("Observed (ohm-m)"));
    timesListBox->setHeading(2, QStringLiteral("Calculated (ohm-m)"));
    timesListBox->setColumnsResizable(true);
    QObject::connect(timesListBox, &Listbox::cellLostFocus, &window, &ModelTable::TimesListBox_CellLostFocus);
    timesListBox->onCellKeyDown(std::bind_front(&ModelTable::TimesListBox_CellKeyDown, &window));
    // The comparison gives its order through an int reference besides the returned bool.
    // bind_front passes call arguments on without copying them, so what the handler writes reaches
    // the caller.
    timesListBox->onCompareRows(std::bind_front(&ModelTable::TimesListBox_CompareRows, &window));
    QObject::connect(timesListBox, &Listbox::open, &window, &ModelTable::TimesListBox_Open);
    QObject::connect(timesListBox, &Listbox::change, &window, &ModelTable::TimesListBox_Change);

    auto *calcButton = new UnixButton(&window, QStringLiteral("CalcButton"));
    calcButton->setTextSize(12);
    calcButton->setBounds(20, 239, 164, 20);
    calcButton->setLocks(true, true, false, false);
    calcButton->setTabIndex(0);
    calcButton->setCaption(QStringLiteral("Calculate from model"));
    QObject::connect(calcButton, &PushButton::action, &window, &ModelTable::CalcButton_Action);

    auto *cautionBox = new ImageWell(&window, QStringLiteral("CautionBox"));
    // The picture can be none when its file cannot be had, and the box is created all the same, so
    // its accessor still has a control to return.
    cautionBox->setImage(ModelTable::caution());
    cautionBox->setBounds(427, 13, 75, 75);
    // Locked to the right edge and not to the left, the box moves with the window's right side and
    // keeps its width.
    cautionBox->setLocks(false, true, true, false);
    cautionBox->setTabIndex(8);
    cautionBox->setVisible(false);
    cautionBox->onMouseDown(std::bind_front(&ModelTable::CautionBox_MouseDown, &window));

    auto *fromPlotButton = new UnixButton(&window, QStringLiteral("FromPlotButton"));
    fromPlotButton->setTextSize(12);
    fromPlotButton->setBounds(202, 239, 118, 20);
    fromPlotButton->setLocks(true, true, false, false);
    fromPlotButton->setTabIndex(0);
    fromPlotButton->setCaption(QStringLiteral("Invert Data"));
    QObject::connect(fromPlotButton, &PushButton::action, &window, &ModelTable::FromPlotButton_Action);

    auto *statusText = new Label(&window, QStringLiteral("StatusText"));
    statusText->setTextSize(12);
    statusText->setBounds(242, 38, 173, 45);
    // Locked left and right, the text stretches with the window. It ends at 242 + 173 = 415, which
    // leaves 12 before the caution box at 427, and the gap holds because both follow the right
    // edge.
    statusText->setLocks(true, true, true, false);
    statusText->setTabIndex(9);
    statusText->setMultiline(true);
    statusText->setText(QStringLiteral("Status"));

    auto *arrayPopup = new PopupMenu(&window, QStringLiteral("ArrayPopup"));
    arrayPopup->setTextSize(12);
    arrayPopup->setBounds(242, 14, 163, 20);
    arrayPopup->setLocks(true, true, false, false);
    arrayPopup->setTabIndex(10);
    arrayPopup->AddRow(QStringLiteral("Wenner"));
    arrayPopup->AddRow(QStringLiteral("Schlumberger"));
    // The rows must exist before one is selected, and change is connected only afterwards, so
    // choosing Wenner here does not start a change of array.
    arrayPopup->setListIndex(0);
    QObject::connect(arrayPopup, &PopupMenu::change, &window, &ModelTable::ArrayPopup_Change);

    auto *fixValueButton = new UnixButton(&window, QStringLiteral("FixValueButton"));
    fixValueButton->setTextSize(12);
    fixValueButton->setBounds(336, 207, 69, 20);
    fixValueButton->setLocks(true, true, false, false);
    fixValueButton->setTabIndex(0);
    fixValueButton->setCaption(QStringLiteral("Fix"));
    fixValueButton->setEnabled(false);
    // Fix and Free work on the cell being edited: its editor stays open.
    fixValueButton->setEndsEditing(false);
    QObject::connect(fixValueButton, &PushButton::action, &window, &ModelTable::FixValueButton_Action);

    auto *em31Text = new Label(&window, QStringLiteral("EM31text"));
    em31Text->setTextSize(12);
    em31Text->setBounds(9, 271, 305, 20);
    em31Text->setLocks(true, true, false, false);
    em31Text->setTabIndex(11);
    em31Text->setText(QStringLiteral("EM31 style apparent conductivity:"));

    // Filled by member name, since many members share a type and a swap by position, say of two
    // labels, would compile unnoticed. A member left out stays null, and so would its accessor in
    // the window. The record only points to the controls: copying or destroying it creates and
    // deletes none.
    ModelTableControls controls;
    controls.StaticText1 = staticText1;
    controls.EditNumSpacing = editNumSpacing;
    controls.StaticText2 = staticText2;
    controls.EditFirstSpacing = editFirstSpacing;
    controls.StaticText3 = staticText3;
    controls.EditGeophoneSpace = editGeophoneSpace;
    controls.ListBox1 = listBox1;
    controls.AddLayerButton = addLayerButton;
    controls.DeleteLayerButton = deleteLayerButton;
    controls.TimesListBox = timesListBox;
    controls.CalcButton = calcButton;
    controls.CautionBox = cautionBox;
    controls.FromPlotButton = fromPlotButton;
    controls.StatusText = statusText;
    controls.ArrayPopup = arrayPopup;
    controls.FixValueButton = fixValueButton;
    controls.EM31text = em31Text;
    return controls;
}
