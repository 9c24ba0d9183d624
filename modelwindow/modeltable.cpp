#include "modeltable.h"

#include "clipboard.h"
#include "closecheck.h"
#include "datafile.h"
#include "filetypes.h"
#include "findmodelwindow.h"
#include "folderitem.h"
#include "graphics.h"
#include "imagewell.h"
#include "keyboard.h"
#include "label.h"
#include "listbox.h"
#include "menu.h"
#include "menuitem.h"
#include "modelclipboardtext.h"
#include "modelfile.h"
#include "modelprefs.h"
#include "modelprintout.h"
#include "pastemodelvalues.h"
#include "picture.h"
#include "popupmenu.h"
#include "printjob.h"
#include "specialfolder.h"
#include "system.h"
#include "textfield.h"
#include "unitswitch.h"
#include "unixbutton.h"
#include "utilities.h"

#include "engine/computable.h"
#include "engine/forwardrun.h"
#include "engine/formattedstring.h"
#include "engine/householder.h"
#include "engine/inversion.h"
#include "engine/measures.h"
#include "engine/sensitivities.h"
#include "engine/utilities.h"
#include "framework/text/numbertext.h"

#include <QColor>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QString NotYetCalculated = QStringLiteral("Model not yet calculated");

constexpr double thickestNewLayer = 10000;    // m; a thicker neighbour gives a new layer...
constexpr double newLayerThickness = 10;      // ...this thickness (m) instead
constexpr int layerLimit = 10;                // layers the Add Layer button makes at most
constexpr double clearedObservation = -999;   // an Observed cell the user emptied
constexpr int selectAll = 999;                // selection length that covers a cell's text

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// A cell of the layer table as a number, in the user's locale (not a number: 0).
double cellNumber(const QString &cell)
{
    return CDbl(cell.toStdString(), QLocale().decimalPoint().toStdString());
}

void selectWholeText(Listbox *lb)
{
    if (TextField *editor = lb->ActiveCell()) {
        editor->setSelStart(0);
        editor->setSelLength(selectAll);
    }
}

} // namespace

ModelTable::ModelTable()
{
    Layout();
    CreateControls();
    Open();
}

ModelTable::~ModelTable() = default;

ModelTable *ModelTable::instance()
{
    if (ModelTable *window = Utilities::findModelWindow())
        return window;
    return new ModelTable;
}

// ---- Set-up

void ModelTable::Layout()
{
    setMenuBar(Menu::instance());
    setTitle(QStringLiteral("Model Table"));
    setWidth(522);
    setHeight(449);
    setMinimumSize(400, 360);
    setMaximumSize(32000, 32000);
    setResizable(true);
    setTitleButtons(true, true, false);
}

void ModelTable::CreateControls()
{
    CreateControls0();
}

void ModelTable::CreateControls0()
{
    auto *staticText1 = new Label(this, QStringLiteral("StaticText1"));
    staticText1->setTextSize(12);
    staticText1->setBounds(20, 14, 159, 20);
    staticText1->setLocks(true, true, false, false);
    staticText1->setTabIndex(0);
    staticText1->setText(QStringLiteral("Number of spacings:"));

    auto *editNumSpacing = new TextField(this, QStringLiteral("EditNumSpacing"));
    editNumSpacing->setTextSize(12);
    editNumSpacing->setBounds(150, 13, 80, 22);
    editNumSpacing->setLocks(true, true, false, false);
    editNumSpacing->setTabIndex(1);
    editNumSpacing->setText(QStringLiteral("19"));
    connect(editNumSpacing, &TextField::gotFocus, this, &ModelTable::EditNumSpacing_GotFocus);
    connect(editNumSpacing, &TextField::lostFocus, this, &ModelTable::EditNumSpacing_LostFocus);

    auto *staticText2 = new Label(this, QStringLiteral("StaticText2"));
    staticText2->setTextSize(12);
    // 100 wide in the design; the application font needs a little more for "First spacing
    // (m):" and "First Spacing (km)", and the label may reach the field.
    staticText2->setBounds(20, 38, 130, 20);
    staticText2->setLocks(true, true, false, false);
    staticText2->setTabIndex(2);
    staticText2->setText(QStringLiteral("First spacing (m):"));

    auto *editFirstSpacing = new TextField(this, QStringLiteral("EditFirstSpacing"));
    editFirstSpacing->setTextSize(12);
    editFirstSpacing->setBounds(150, 37, 80, 22);
    editFirstSpacing->setLocks(true, true, false, false);
    editFirstSpacing->setTabIndex(3);
    editFirstSpacing->setText(QStringLiteral("1"));
    connect(editFirstSpacing, &TextField::gotFocus, this, &ModelTable::EditFirstSpacing_GotFocus);
    connect(editFirstSpacing, &TextField::textChange, this,
            &ModelTable::EditFirstSpacing_TextChange);

    auto *staticText3 = new Label(this, QStringLiteral("StaticText3"));
    staticText3->setTextSize(12);
    staticText3->setBounds(20, 63, 159, 20);
    staticText3->setLocks(true, true, false, false);
    staticText3->setTabIndex(4);
    staticText3->setText(QStringLiteral("Spacings/decade:"));

    auto *editGeophoneSpace = new TextField(this, QStringLiteral("EditGeophoneSpace"));
    editGeophoneSpace->setTextSize(12);
    editGeophoneSpace->setBounds(150, 62, 80, 22);
    editGeophoneSpace->setLocks(true, true, false, false);
    editGeophoneSpace->setTabIndex(5);
    editGeophoneSpace->setText(QStringLiteral("6"));
    editGeophoneSpace->setEnabled(false);
    connect(editGeophoneSpace, &TextField::gotFocus, this,
            &ModelTable::EditGeophoneSpace_GotFocus);
    connect(editGeophoneSpace, &TextField::lostFocus, this,
            &ModelTable::EditGeophoneSpace_LostFocus);
    connect(editGeophoneSpace, &TextField::textChange, this,
            &ModelTable::EditGeophoneSpace_TextChange);

    auto *listBox1 = new Listbox(this, QStringLiteral("ListBox1"));
    listBox1->setTextSize(12);
    listBox1->setBounds(9, 95, 498, 100);
    listBox1->setLocks(true, true, true, false);
    listBox1->setTabIndex(6);
    listBox1->setColumnCount(3);
    listBox1->setHasHeading(true);
    listBox1->setHeading(0, QStringLiteral("Layer"));
    listBox1->setHeading(1, QStringLiteral("Thickness (m)"));
    listBox1->setHeading(2, QStringLiteral("Resistivity (ohm-m)"));
    listBox1->setColumnsResizable(false);
    listBox1->onCellBackgroundPaint(std::bind_front(&ModelTable::ListBox1_CellBackgroundPaint, this));
    connect(listBox1, &Listbox::cellLostFocus, this, &ModelTable::ListBox1_CellLostFocus);
    connect(listBox1, &Listbox::cellGotFocus, this, &ModelTable::ListBox1_CellGotFocus);
    connect(listBox1, &Listbox::cellAction, this, &ModelTable::ListBox1_CellAction);
    listBox1->onCellKeyDown(std::bind_front(&ModelTable::ListBox1_CellKeyDown, this));
    connect(listBox1, &Listbox::open, this, &ModelTable::ListBox1_Open);
    connect(listBox1, &Listbox::cellTextChange, this, &ModelTable::ListBox1_CellTextChange);

    auto *addLayerButton = new UnixButton(this, QStringLiteral("AddLayerButton"));
    addLayerButton->setTextSize(12);
    addLayerButton->setBounds(20, 207, 107, 20);
    addLayerButton->setLocks(true, true, false, false);
    addLayerButton->setTabIndex(0);
    addLayerButton->setCaption(QStringLiteral("Add Layer"));
    connect(addLayerButton, &PushButton::action, this, &ModelTable::AddLayerButton_Action);

    auto *deleteLayerButton = new UnixButton(this, QStringLiteral("DeleteLayerButton"));
    deleteLayerButton->setTextSize(12);
    deleteLayerButton->setBounds(177, 207, 137, 20);
    deleteLayerButton->setLocks(true, true, false, false);
    deleteLayerButton->setTabIndex(0);
    deleteLayerButton->setCaption(QStringLiteral("Delete Layer"));
    deleteLayerButton->setEnabled(false);
    connect(deleteLayerButton, &PushButton::action, this, &ModelTable::DeleteLayerButton_Action);

    auto *timesListBox = new Listbox(this, QStringLiteral("TimesListBox"));
    timesListBox->setTextSize(12);
    timesListBox->setBounds(9, 303, 498, 121);
    timesListBox->setLocks(true, true, true, true);
    timesListBox->setTabIndex(7);
    timesListBox->setColumnCount(3);
    timesListBox->setHasHeading(true);
    timesListBox->setHeading(0, QStringLiteral("Spacing Distance(m)"));
    timesListBox->setHeading(1, QStringLiteral("Observed (ohm-m)"));
    timesListBox->setHeading(2, QStringLiteral("Calculated (ohm-m)"));
    timesListBox->setColumnsResizable(true);
    connect(timesListBox, &Listbox::cellLostFocus, this, &ModelTable::TimesListBox_CellLostFocus);
    timesListBox->onCellKeyDown(std::bind_front(&ModelTable::TimesListBox_CellKeyDown, this));
    timesListBox->onCompareRows(std::bind_front(&ModelTable::TimesListBox_CompareRows, this));
    connect(timesListBox, &Listbox::open, this, &ModelTable::TimesListBox_Open);
    connect(timesListBox, &Listbox::change, this, &ModelTable::TimesListBox_Change);

    auto *calcButton = new UnixButton(this, QStringLiteral("CalcButton"));
    calcButton->setTextSize(12);
    calcButton->setBounds(20, 239, 164, 20);
    calcButton->setLocks(true, true, false, false);
    calcButton->setTabIndex(0);
    calcButton->setCaption(QStringLiteral("Calculate from model"));
    connect(calcButton, &PushButton::action, this, &ModelTable::CalcButton_Action);

    auto *cautionBox = new ImageWell(this, QStringLiteral("CautionBox"));
    cautionBox->setImage(caution());
    cautionBox->setBounds(427, 13, 75, 75);
    cautionBox->setLocks(false, true, true, false);
    cautionBox->setTabIndex(8);
    cautionBox->setVisible(false);
    cautionBox->onMouseDown(std::bind_front(&ModelTable::CautionBox_MouseDown, this));

    auto *fromPlotButton = new UnixButton(this, QStringLiteral("FromPlotButton"));
    fromPlotButton->setTextSize(12);
    fromPlotButton->setBounds(202, 239, 118, 20);
    fromPlotButton->setLocks(true, true, false, false);
    fromPlotButton->setTabIndex(0);
    fromPlotButton->setCaption(QStringLiteral("Invert Data"));
    connect(fromPlotButton, &PushButton::action, this, &ModelTable::FromPlotButton_Action);

    auto *statusText = new Label(this, QStringLiteral("StatusText"));
    statusText->setTextSize(12);
    statusText->setBounds(242, 38, 173, 45);
    statusText->setLocks(true, true, true, false);
    statusText->setTabIndex(9);
    statusText->setMultiline(true);
    statusText->setText(QStringLiteral("Status"));

    auto *arrayPopup = new PopupMenu(this, QStringLiteral("ArrayPopup"));
    arrayPopup->setTextSize(12);
    arrayPopup->setBounds(242, 14, 163, 20);
    arrayPopup->setLocks(true, true, false, false);
    arrayPopup->setTabIndex(10);
    arrayPopup->AddRow(QStringLiteral("Wenner"));
    arrayPopup->AddRow(QStringLiteral("Schlumberger"));
    arrayPopup->setListIndex(0);
    connect(arrayPopup, &PopupMenu::change, this, &ModelTable::ArrayPopup_Change);

    auto *fixValueButton = new UnixButton(this, QStringLiteral("FixValueButton"));
    fixValueButton->setTextSize(12);
    fixValueButton->setBounds(336, 207, 69, 20);
    fixValueButton->setLocks(true, true, false, false);
    fixValueButton->setTabIndex(0);
    fixValueButton->setCaption(QStringLiteral("Fix"));
    fixValueButton->setEnabled(false);
    // Fix and Free work on the cell being edited: its editor stays open.
    fixValueButton->setEndsEditing(false);
    connect(fixValueButton, &PushButton::action, this, &ModelTable::FixValueButton_Action);

    auto *em31Text = new Label(this, QStringLiteral("EM31text"));
    em31Text->setTextSize(12);
    em31Text->setBounds(9, 271, 305, 20);
    em31Text->setLocks(true, true, false, false);
    em31Text->setTabIndex(11);
    em31Text->setText(QStringLiteral("EM31 style apparent conductivity:"));
}

// ---- Controls

Label *ModelTable::StaticText1() const { return findControl<Label>(QStringLiteral("StaticText1")); }
TextField *ModelTable::EditNumSpacing() const { return findControl<TextField>(QStringLiteral("EditNumSpacing")); }
Label *ModelTable::StaticText2() const { return findControl<Label>(QStringLiteral("StaticText2")); }
TextField *ModelTable::EditFirstSpacing() const { return findControl<TextField>(QStringLiteral("EditFirstSpacing")); }
Label *ModelTable::StaticText3() const { return findControl<Label>(QStringLiteral("StaticText3")); }
TextField *ModelTable::EditGeophoneSpace() const { return findControl<TextField>(QStringLiteral("EditGeophoneSpace")); }
Listbox *ModelTable::ListBox1() const { return findControl<Listbox>(QStringLiteral("ListBox1")); }
UnixButton *ModelTable::AddLayerButton() const { return findControl<UnixButton>(QStringLiteral("AddLayerButton")); }
UnixButton *ModelTable::DeleteLayerButton() const { return findControl<UnixButton>(QStringLiteral("DeleteLayerButton")); }
Listbox *ModelTable::TimesListBox() const { return findControl<Listbox>(QStringLiteral("TimesListBox")); }
UnixButton *ModelTable::CalcButton() const { return findControl<UnixButton>(QStringLiteral("CalcButton")); }
ImageWell *ModelTable::CautionBox() const { return findControl<ImageWell>(QStringLiteral("CautionBox")); }
UnixButton *ModelTable::FromPlotButton() const { return findControl<UnixButton>(QStringLiteral("FromPlotButton")); }
Label *ModelTable::StatusText() const { return findControl<Label>(QStringLiteral("StatusText")); }
PopupMenu *ModelTable::ArrayPopup() const { return findControl<PopupMenu>(QStringLiteral("ArrayPopup")); }
UnixButton *ModelTable::FixValueButton() const { return findControl<UnixButton>(QStringLiteral("FixValueButton")); }
Label *ModelTable::EM31text() const { return findControl<Label>(QStringLiteral("EM31text")); }

// ---- Spacing fields

void ModelTable::EditNumSpacing_GotFocus(TextField *)
{
    FixValueButton()->setEnabled(false);
}

void ModelTable::EditNumSpacing_LostFocus(TextField *f)
{
    if (loading)
        return;
    const double v = Val(f->Text().toStdString());
    // A count below 1 would leave no spacing at all: refused like 0.
    if (v < 1) {
        Beep();
        f->setText(text(Str(state.numSpacings)));
        return;
    }
    const std::int32_t oldCount = state.numSpacings;
    state.numSpacings = toInt32(std::min(double(engine::SoundingState::soundingPoints), v));
    state.observations.resize(state.numSpacings);
    for (int i = oldCount + 1; i <= state.numSpacings; ++i)
        state.observations(i) = engine::a_sounding{};
    updateSounding();
    updateTimes();
    modelNotYetCalculated();
}

void ModelTable::EditFirstSpacing_GotFocus(TextField *)
{
    FixValueButton()->setEnabled(false);
}

void ModelTable::EditFirstSpacing_TextChange(TextField *f)
{
    if (loading)
        return;
    const double v = Val(f->Text().toStdString()) * state.distanceUnit;
    // A spacing of 0 or less is let through (the engine computes with it); one so large or so
    // small that the spacings leave the numbers is refused, and the field shows the old one.
    if (v > 0 && !engine::computableFirstSpacing(v, state.spacing)) {
        Beep();
        loading = true;
        f->setText(text(Str(state.firstSpacing / state.distanceUnit)));
        loading = false;
        return;
    }
    state.firstSpacing = v;
    updateSounding();
    modelNotYetCalculated();
}

void ModelTable::EditGeophoneSpace_GotFocus(TextField *)
{
    FixValueButton()->setEnabled(false);
}

void ModelTable::EditGeophoneSpace_LostFocus(TextField *)
{
}

void ModelTable::EditGeophoneSpace_TextChange(TextField *f)
{
    if (loading)
        return;
    const double v = Val(f->Text().toStdString());
    if (v <= 0)
        return;
    state.spacing = std::log(10.0) / std::floor(v);
    updateSounding();
    modelNotYetCalculated();
}

// ---- Layer table

bool ModelTable::ListBox1_CellBackgroundPaint(Listbox *lb, Graphics &g, int row, int column)
{
    if (row >= lb->ListCount() || !lb->CellBold(row, column))
        return false;
    g.setForeColor(QColor(0xB0, 0xB0, 0xB0));
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

void ModelTable::ListBox1_CellLostFocus(Listbox *, int, int)
{
}

void ModelTable::ListBox1_CellGotFocus(Listbox *, int row, int column)
{
    FixValueButton()->setEnabled(true);
    activeCellRow = row;
    activeCellColumn = column;
    const engine::layer &l = state.layers(row + 1);
    if (column == 1)
        FixValueButton()->setCaption(l.fixedThickness ? QStringLiteral("Free") : QStringLiteral("Fix"));
    else if (column == 2)
        FixValueButton()->setCaption(l.fixedResistivity ? QStringLiteral("Free") : QStringLiteral("Fix"));
}

void ModelTable::ListBox1_CellAction(Listbox *lb, int row, int column)
{
    engine::layer &l = state.layers(row + 1);
    const QString typed = lb->Cell(row, column);
    // Leaving a cell that still shows the stored value as the window wrote it is no edit: the
    // stored value keeps its precision instead of taking the rounded text.
    // A value the engine cannot compute with is refused as a negative one is.
    if (column == 1 && !showsStoredValue(typed, l.thickness / state.distanceUnit)) {
        const double v = cellNumber(typed) * state.distanceUnit;
        if (!engine::computableThickness(v)) {
            Beep();
            lb->setCell(row, column, formattedString(l.thickness / state.distanceUnit));
            return;
        }
        l.thickness = v;
    } else if (column == 2 && !showsStoredValue(typed, l.resistivity)) {
        const double v = cellNumber(typed);
        if (!engine::computableResistivity(v)) {
            Beep();
            lb->setCell(row, column, formattedString(l.resistivity));
            return;
        }
        l.resistivity = v;
    }
    if (!CalcButton()->Enabled()) {
        CalcButton()->setEnabled(true);
        FromPlotButton()->setEnabled(true);
        StatusText()->setText(NotYetCalculated);
    }
    if (!FromPlotButton()->Enabled())
        FromPlotButton()->setEnabled(true);
}

bool ModelTable::ListBox1_CellKeyDown(Listbox *lb, int row, int column, const QString &key)
{
    if (key != QStringLiteral("\t"))
        return false;
    // Tab walks the editable cells row by row, thickness before resistivity, skipping the
    // half-space's thickness (the last row, n - 1); Shift-Tab walks back.
    const int n = lb->ListCount();
    const bool lastRow = row == n - 1;
    if (!Keyboard::ShiftKey()) {
        if (lastRow)
            editLayerCell(0, n == 1 ? 2 : 1);
        else if (column < lb->ColumnCount() - 1)
            editLayerCell(row, column + 1);
        else if (row < n - 2)
            editLayerCell(row + 1, 1);
        else
            editLayerCell(n - 1, 2);
    } else {
        if (row == 0 && column == 1)
            editLayerCell(n - 1, 2);
        else if (lastRow && n == 1)
            editLayerCell(0, 2);
        else if (lastRow || column < 2)
            editLayerCell(row - 1, 2);
        else
            editLayerCell(row, 1);
    }
    return true;
}

void ModelTable::ListBox1_Open(Listbox *lb)
{
    for (int column = 0; column < 3; ++column)
        lb->setColumnSortDirection(column, 0);
    lb->setColumnType(0, Listbox::TypeNormal);
    lb->setColumnType(1, Listbox::TypeEditable);
    lb->setColumnType(2, Listbox::TypeEditable);
}

void ModelTable::ListBox1_CellTextChange(Listbox *, int, int)
{
    state.changed = true;
    setModifiedMark(true);
}

void ModelTable::AddLayerButton_Action(PushButton *b)
{
    addLayer();
    CalcButton()->setEnabled(true);
    StatusText()->setText(NotYetCalculated);
    if (state.layers.upperBound() == layerLimit)
        b->setEnabled(false);
}

void ModelTable::DeleteLayerButton_Action(PushButton *)
{
    deleteLayer();
}

// ---- Data table

void ModelTable::TimesListBox_CellLostFocus(Listbox *lb, int row, int column)
{
    engine::a_sounding &observed = state.observations(row + 1);
    const QString typed = lb->Cell(row, column);
    const double v = Val(typed.toStdString());
    const bool edited = !(observed.appResistivity > 0 && showsStoredValue(typed, observed.appResistivity));
    if (v <= 0) {
        lb->setCell(row, column, QString());
        storeObservation(observed, clearedObservation);
    } else if (edited && !engine::computableResistivity(v)) {
        Beep();
        const bool stored = observed.appResistivity > 0;
        lb->setCell(row, column, stored ? formattedString(observed.appResistivity) : QString());
    } else if (edited) {
        // The cell shows what is stored, whatever key was typed last.
        const QString shown = text(Str(v));
        lb->setCell(row, column, shown);
        const double value = Val(shown.toStdString());
        if (value != observed.appResistivity)
            storeObservation(observed, value);
    }
    refreshStatusRMS();
    numType = false;
}

bool ModelTable::TimesListBox_CellKeyDown(Listbox *lb, int row, int, const QString &key)
{
    if (key == QStringLiteral("\t")) {
        const int last = lb->ListCount() - 1;
        const int next = Keyboard::ShiftKey() ? (row == 0 ? last : row - 1)
                                              : (row == last ? 0 : row + 1);
        lb->EditCell(next, 1);
        selectWholeText(lb);
        return true;
    }
    const QChar typed = key.size() == 1 ? key.at(0) : QChar();
    numType = (typed >= u'0' && typed <= u'9') || typed == u'-' || typed == u'.';
    return false;
}

bool ModelTable::TimesListBox_CompareRows(Listbox *lb, int row1, int row2, int column, int &result)
{
    const double a = cellNumber(lb->Cell(row1, column));
    const double b = cellNumber(lb->Cell(row2, column));
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

void ModelTable::TimesListBox_Open(Listbox *lb)
{
    // Row r always shows point r + 1: the table is never sorted, so that edits, the RMS and
    // the plot all read the same points.
    lb->setColumnSortDirection(-1, 0);
    for (int column = 0; column < 3; ++column)
        lb->setColumnAlignment(column, Listbox::AlignDecimal);
    for (int column = 0; column < 3; ++column)
        lb->setColumnAlignmentOffset(column, -40);
    lb->setColumnType(1, Listbox::TypeEditable);
}

void ModelTable::TimesListBox_Change(Listbox *)
{
    if (loading)
        return;
    refreshPlotWindow();
    FromPlotButton()->setEnabled(true);
}

// ---- Action buttons and array popup

void ModelTable::CalcButton_Action(PushButton *b)
{
    ClearFocus();
    Calculations();
    b->setEnabled(false);
}

bool ModelTable::CautionBox_MouseDown(ImageWell *, int, int)
{
    ::MsgBox(QStringLiteral("When a caution icon is present, the model parameters produce a set of "
                            "interfaces that cross one another within the range of the shots."));
    return false;
}

void ModelTable::FromPlotButton_Action(PushButton *)
{
    CalculateInverse();
}

void ModelTable::ArrayPopup_Change(PopupMenu *p)
{
    if (p->ListIndex() == 0 && state.whichArray != 0)
        changeToWenner();
    else if (p->ListIndex() == 1 && state.whichArray != 1)
        changeToSchlumberger();
}

void ModelTable::FixValueButton_Action(PushButton *b)
{
    Listbox *lb = ListBox1();
    if (activeCellRow < 0 || activeCellColumn < 0 || activeCellRow >= lb->ListCount()) {
        b->setEnabled(false);
        return;
    }
    engine::layer &l = state.layers(activeCellRow + 1);
    bool *fixed = activeCellColumn == 1 ? &l.fixedThickness
                : activeCellColumn == 2 ? &l.fixedResistivity
                                        : nullptr;
    if (!fixed)
        return;
    *fixed = !*fixed;
    b->setCaption(*fixed ? QStringLiteral("Free") : QStringLiteral("Fix"));
    lb->setCellBold(activeCellRow, activeCellColumn, *fixed);
    if (TextField *editor = lb->ActiveCell())
        editor->setBold(*fixed);
}

// ---- Menu items

MenuItem *ModelTable::HelpMenu() const { return menuItem(QStringLiteral("HelpMenu")); }
MenuItem *ModelTable::HelpUpdatesweb() const { return menuItem(QStringLiteral("HelpUpdatesweb")); }
MenuItem *ModelTable::HelpGuide() const { return menuItem(QStringLiteral("HelpGuide")); }
MenuItem *ModelTable::WindowMenu() const { return menuItem(QStringLiteral("WindowMenu")); }
AppleMenuItem *ModelTable::AppleDurnix() const { return dynamic_cast<AppleMenuItem *>(menuItem(QStringLiteral("AppleDurnix"))); }
MenuItem *ModelTable::WindowPlot() const { return menuItem(QStringLiteral("WindowPlot")); }
MenuItem *ModelTable::WindowModel() const { return menuItem(QStringLiteral("WindowModel")); }
MenuItem *ModelTable::UnitsMenu() const { return menuItem(QStringLiteral("UnitsMenu")); }
MenuItem *ModelTable::Unitskilometers() const { return menuItem(QStringLiteral("Unitskilometers")); }
MenuItem *ModelTable::Unitsmetersm() const { return menuItem(QStringLiteral("Unitsmetersm")); }
MenuItem *ModelTable::ArrayMenu() const { return menuItem(QStringLiteral("ArrayMenu")); }
MenuItem *ModelTable::ArraySchlumberger() const { return menuItem(QStringLiteral("ArraySchlumberger")); }
MenuItem *ModelTable::ArrayWenner() const { return menuItem(QStringLiteral("ArrayWenner")); }
MenuItem *ModelTable::UntitledMenu0() const { return menuItem(QStringLiteral("UntitledMenu0")); }
PrefsMenuItem *ModelTable::EditPreferences() const { return dynamic_cast<PrefsMenuItem *>(menuItem(QStringLiteral("EditPreferences"))); }
MenuItem *ModelTable::EditClear() const { return menuItem(QStringLiteral("EditClear")); }
MenuItem *ModelTable::EditPasteModelValues() const { return menuItem(QStringLiteral("EditPasteModelValues")); }
MenuItem *ModelTable::EditPaste() const { return menuItem(QStringLiteral("EditPaste")); }
MenuItem *ModelTable::EditCopyModel() const { return menuItem(QStringLiteral("EditCopyModel")); }
MenuItem *ModelTable::EditCopy() const { return menuItem(QStringLiteral("EditCopy")); }
MenuItem *ModelTable::EditCut() const { return menuItem(QStringLiteral("EditCut")); }
MenuItem *ModelTable::UntitledMenu1() const { return menuItem(QStringLiteral("UntitledMenu1")); }
MenuItem *ModelTable::EditUndo() const { return menuItem(QStringLiteral("EditUndo")); }
MenuItem *ModelTable::UntitledMenu2() const { return menuItem(QStringLiteral("UntitledMenu2")); }
QuitMenuItem *ModelTable::FileQuit() const { return dynamic_cast<QuitMenuItem *>(menuItem(QStringLiteral("FileQuit"))); }
MenuItem *ModelTable::UntitledMenu3() const { return menuItem(QStringLiteral("UntitledMenu3")); }
MenuItem *ModelTable::FilePrint() const { return menuItem(QStringLiteral("FilePrint")); }
MenuItem *ModelTable::FilePageSetup() const { return menuItem(QStringLiteral("FilePageSetup")); }
MenuItem *ModelTable::FileSaveData() const { return menuItem(QStringLiteral("FileSaveData")); }
MenuItem *ModelTable::FileSaveModel() const { return menuItem(QStringLiteral("FileSaveModel")); }
MenuItem *ModelTable::UntitledMenu4() const { return menuItem(QStringLiteral("UntitledMenu4")); }
MenuItem *ModelTable::FileOpenModel() const { return menuItem(QStringLiteral("FileOpenModel")); }
MenuItem *ModelTable::UntitledMenu5() const { return menuItem(QStringLiteral("UntitledMenu5")); }

// ---- Window events

void ModelTable::AddMenuHandlers(Window *window)
{
    auto *self = static_cast<ModelTable *>(window);
    self->AddMenuHandler(QStringLiteral("Unitsmetersm"), &ModelTable::Unitsmetersm_Action);
    self->AddMenuHandler(QStringLiteral("Unitskilometers"), &ModelTable::Unitskilometers_Action);
    self->AddMenuHandler(QStringLiteral("WindowPlot"), &ModelTable::WindowPlot_Action);
    self->AddMenuHandler(QStringLiteral("FileSaveModel"), &ModelTable::FileSaveModel_Action);
    self->AddMenuHandler(QStringLiteral("FileOpenModel"), &ModelTable::FileOpenModel_Action);
    self->AddMenuHandler(QStringLiteral("FilePrint"), &ModelTable::FilePrint_Action);
    self->AddMenuHandler(QStringLiteral("EditCopyModel"), &ModelTable::EditCopyModel_Action);
    self->AddMenuHandler(QStringLiteral("ArrayWenner"), &ModelTable::ArrayWenner_Action);
    self->AddMenuHandler(QStringLiteral("ArraySchlumberger"), &ModelTable::ArraySchlumberger_Action);
    self->AddMenuHandler(QStringLiteral("FileSaveData"), &ModelTable::FileSaveData_Action);
    self->AddMenuHandler(QStringLiteral("EditPasteModelValues"), &ModelTable::EditPasteModelValues_Action);
}

void ModelTable::Event_EnableMenuItems()
{
    Unitskilometers()->setEnabled(true);
    Unitsmetersm()->setEnabled(true);
    WindowPlot()->setEnabled(true);
    FileSaveData()->setEnabled(true);
    FileSaveModel()->setText(QStringLiteral("Save &Model..."));
    FileOpenModel()->setEnabled(true);
    FileSaveModel()->setEnabled(state.changed);
    FileSaveData()->setEnabled(state.dataChanged);
    FilePrint()->setEnabled(true);
    EditCopyModel()->setEnabled(true);
    ArrayWenner()->setEnabled(true);
    ArraySchlumberger()->setEnabled(true);
}

void ModelTable::Event_Open()
{
    loading = true;
    Utilities::significantDigits = 3;
    state.distanceUnit = 1.0;
    Unitsmetersm()->setChecked(true);
    state.firstSpacing = 1.0;
    state.spacing = std::log(10.0) / 6.0;
    loadWenner();
    loadSchlumberger();
    state.whichArray = 0;
    ArrayWenner()->setChecked(true);
    state.numSpacings = engine::SoundingState::soundingPoints;
    state.sounding.resize(engine::SoundingState::soundingPoints);
    state.observations.resize(state.numSpacings);
    addLayer();
    for (int i = 1; i <= state.numSpacings; ++i) {
        const double x = std::exp(std::log(state.firstSpacing) + (i - 1) * state.spacing);
        state.sounding(i) = engine::a_sounding{x};
        state.observations(i) = engine::a_sounding{x};
    }
    EditGeophoneSpace()->setText(QStringLiteral("6"));
    EditNumSpacing()->setText(text(Str(state.numSpacings)));
    EditFirstSpacing()->setText(text(Str(state.firstSpacing)));
    state.rmsCutoff = 2.0;
    state.iterations = 20;
    state.EM31CoilSep = 3.67;
    plotWinLimits = QList<int>(5, 0);
    ModelPrefs(*this).read();
    updateSounding();
    loading = false;
    Calculations();
    state.changed = true;
    state.dataChanged = false;
    setModifiedMark(state.dataChanged || state.changed);
}

// ---- Menu commands

bool ModelTable::Unitsmetersm_Action()
{
    return changeToMeters();
}

bool ModelTable::Unitskilometers_Action()
{
    return changeTokm();
}

bool ModelTable::WindowPlot_Action()
{
    return OpenPlotWindow() != nullptr;
}

bool ModelTable::FileOpenModel_Action()
{
    return false;
}

bool ModelTable::EditCopyModel_Action()
{
    copyModel();
    return true;
}

bool ModelTable::ArrayWenner_Action()
{
    if (!ArrayWenner()->Checked())
        changeToWenner();
    return false;
}

bool ModelTable::ArraySchlumberger_Action()
{
    if (!ArraySchlumberger()->Checked())
        changeToSchlumberger();
    return false;
}

bool ModelTable::EditPasteModelValues_Action()
{
    PlaceModelValues();
    return false;
}

// ---- The window's own operations

void ModelTable::updateTimes()
{
    Listbox *lb = TimesListBox();
    loading = true;
    const int filled = std::min(lb->ListCount(), int(state.numSpacings));
    for (int row = 0; row < filled; ++row)
        writeTimesRow(row);
    if (lb->ListCount() < state.numSpacings) {
        for (int j = lb->ListCount() + 1; j <= state.numSpacings; ++j) {
            lb->AddRow();
            writeTimesRow(j - 1);
            if (state.observations.upperBound() < j)
                state.observations.append(engine::a_sounding{});
            else if (state.observations(j).appResistivity >= 0)
                lb->setCell(j - 1, 1, formattedString(state.observations(j).appResistivity));
        }
    } else {
        for (int row = lb->ListCount() - 1; row >= state.numSpacings; --row)
            lb->RemoveRow(row);
    }
    lb->setHeading(0, state.distanceUnit > 1 ? QStringLiteral("Spacing Distance (km)")
                                             : QStringLiteral("Spacing Distance (m)"));
    loading = false;
    refreshPlotWindow();
}

void ModelTable::updateLayers()
{
    Listbox *lb = ListBox1();
    const int count = state.layers.upperBound();
    for (int i = 1; i <= count - 1; ++i)
        writeLayerRow(i - 1);
    while (lb->ListCount() > count)
        lb->RemoveRow(lb->ListCount() - 1);
    lb->setCell(count - 1, 1, QStringLiteral("Infinite"));
    lb->setCell(count - 1, 2, formattedString(state.layers(count).resistivity));
}

QString ModelTable::formattedString(double value) const
{
    return text(engine::formattedString(value));
}

PlotWindowBase *ModelTable::OpenPlotWindow()
{
    if (myPlotWindow) {
        myPlotWindow->Show();
        FromPlotButton()->setEnabled(true);
        return myPlotWindow;
    }
    PlotWindowBase *plot = PlotWindowBase::create();
    if (!plot)
        return nullptr;
    if (plotWinLimits.size() > 4 && plotWinLimits[3] > 100) {
        plot->setTop(plotWinLimits[1]);
        plot->setLeft(plotWinLimits[2]);
        plot->setHeight(plotWinLimits[3]);
        plot->setWidth(plotWinLimits[4]);
    }
    if (!plot->loadModelData(*this))
        return nullptr;
    myPlotWindow = plot;
    FromPlotButton()->setEnabled(true);
    return plot;
}

void ModelTable::Calculations() { engine::Calculations(state, *this); }
double ModelTable::Transform(double x, std::int32_t sample, std::int32_t parameterCount) const { return engine::Transform(state, x, sample, parameterCount); }
void ModelTable::callFilter() { engine::callFilter(state); }
void ModelTable::loadWenner() { engine::loadWenner(state); }
void ModelTable::loadSchlumberger() { engine::loadSchlumberger(state); }

void ModelTable::changeToWenner()
{
    ArrayWenner()->setChecked(true);
    ArraySchlumberger()->setChecked(false);
    state.whichArray = 0;
    StatusText()->setText(NotYetCalculated);
    CalcButton()->setEnabled(true);
    ArrayPopup()->setListIndex(0);
}

void ModelTable::changeToSchlumberger()
{
    state.whichArray = 1;
    StatusText()->setText(NotYetCalculated);
    CalcButton()->setEnabled(true);
    ArraySchlumberger()->setChecked(true);
    ArrayWenner()->setChecked(false);
    ArrayPopup()->setListIndex(1);
}

void ModelTable::CalculateInverse() { engine::CalculateInverse(state, *this); }
void ModelTable::Schlum(double v) { engine::Schlum(state, v); }
void ModelTable::Wenbip(double v) { engine::Wenbip(state, v); }
std::int32_t ModelTable::Orfac1(std::int32_t n) { return engine::Orfac1(state, n); }
void ModelTable::Orfac2(double mu, std::int32_t n) { engine::Orfac2(state, mu, n); }
void ModelTable::Backsub(std::int32_t nc, std::int32_t n) { engine::Backsub(state, nc, n); }
void ModelTable::CallFilterInv(std::int32_t k) { engine::CallFilterInv(state, k); }
void ModelTable::TransformInv(double x, double v, std::int32_t j, std::int32_t M) { engine::TransformInv(state, x, v, j, M); }
double ModelTable::calcRMS() const { return engine::calcRMS(state); }

void ModelTable::deleteLayer()
{
    Listbox *lb = ListBox1();
    if (lb->ListCount() <= 1)
        return;
    const int row = lb->ListIndex() >= 0 ? lb->ListIndex() : lb->ListCount() - 1;
    const bool halfSpaceRemoved = row == lb->ListCount() - 1;
    lb->RemoveRow(row);
    state.layers.remove(row + 1);
    for (int r = row; r < lb->ListCount(); ++r)
        lb->setCell(r, 0, text(Str(Val(lb->Cell(r, 0).toStdString()) - 1)));
    if (halfSpaceRemoved) {
        const int last = lb->ListCount() - 1;
        lb->setCell(last, 1, QStringLiteral("infinite"));
        lb->setCellType(last, 1, Listbox::TypeNormal);
    }
    if (lb->ListCount() == 1)
        DeleteLayerButton()->setEnabled(false);
    CalcButton()->setEnabled(true);
    AddLayerButton()->setEnabled(true);
    FromPlotButton()->setEnabled(true);
    StatusText()->setText(NotYetCalculated);
}

void ModelTable::showEM31(bool show)
{
    Label *line = EM31text();
    Listbox *table = TimesListBox();
    const int h = line->Height();
    if (!show && line->Visible()) {
        table->setHeight(table->Height() + h);
        table->setTop(table->Top() - h);
        line->setVisible(false);
    } else if (show && !line->Visible()) {
        line->setVisible(true);
        table->setHeight(table->Height() - h);
        table->setTop(table->Top() + h);
    }
}

double ModelTable::calcEM31() { return engine::calcEM31(state, *this); }

void ModelTable::clearFixedParams()
{
    Listbox *lb = ListBox1();
    for (int row = 0; row < lb->ListCount(); ++row) {
        state.layers(row + 1).fixedThickness = false;
        state.layers(row + 1).fixedResistivity = false;
        for (int column = 0; column < lb->ColumnCount(); ++column)
            lb->setCellBold(row, column, false);
    }
}

bool ModelTable::addLayer()
{
    Listbox *lb = ListBox1();
    const int n = state.layers.upperBound();
    if (n < 1) {
        const engine::layer halfSpace{engine::SoundingState::halfSpaceThickness,
                                      engine::SoundingState::halfSpaceResistivity};
        lb->AddRow(QStringLiteral("1"));
        lb->setCell(0, 1, QStringLiteral("Infinity"));
        lb->setCell(0, 2, formattedString(halfSpace.resistivity));
        lb->setCellType(0, 1, Listbox::TypeNormal);
        state.layers.append(halfSpace);
        return true;
    }
    const int selected = lb->ListIndex();
    const int k = selected >= 0 && selected < n ? selected : n - 1;
    const engine::layer &below = state.layers(k + 1);
    engine::layer added;
    added.thickness = insertedLayerThickness(below.thickness);
    added.resistivity = k == 0 ? state.layers(1).resistivity / 2
                               : (state.layers(k).resistivity + state.layers(k + 1).resistivity) / 2;
    state.layers.insert(k + 1, added);
    lb->InsertRow(k, text(Str(std::int32_t(k + 1))));
    for (int r = k + 1; r < lb->ListCount(); ++r)
        lb->setCell(r, 0, text(Str(std::int32_t(r + 1))));
    writeLayerRow(k);
    DeleteLayerButton()->setEnabled(true);
    FromPlotButton()->setEnabled(true);
    return false;
}

double ModelTable::insertedLayerThickness(double thicknessBelow)
{
    return thicknessBelow > thickestNewLayer ? newLayerThickness : thicknessBelow;
}

void ModelTable::refreshAllValues()
{
    updateLayers();
    Listbox *lb = TimesListBox();
    for (int i = 1; i <= lb->ListCount() && i <= state.numSpacings; ++i) {
        writeTimesRow(i - 1);
        if (state.observations(i).appResistivity > 0)
            lb->setCell(i - 1, 1, formattedString(state.observations(i).appResistivity));
    }
    // A display setting must not change the survey: the field shows the first spacing with
    // the new digits while firstSpacing keeps its full value.
    const bool wasLoading = loading;
    loading = true;
    EditFirstSpacing()->setText(formattedString(state.firstSpacing / state.distanceUnit));
    loading = wasLoading;
}

std::shared_ptr<Picture> ModelTable::caution()
{
    static std::shared_ptr<Picture> held;
    if (held)
        return held;
    const FolderItem resources = SpecialFolder::ApplicationFolder().Parent().Child(QStringLiteral("Resources"));
    if (resources.Exists())
        held = Picture::Open(resources.Child(QStringLiteral("caution.pct")));
    if (held)
        held->makeWhiteTransparent();
    return held;
}

// ---- What the engine shows

void ModelTable::setEM31Text(const std::string &s) { EM31text()->setText(text(s)); }
bool ModelTable::isEM31TextVisible() const { return EM31text()->Visible(); }
void ModelTable::setStatusText(const std::string &s) { StatusText()->setText(text(s)); }
void ModelTable::setModifiedMark(bool modified) { Utilities::SetWindowModified(this, modified); }
void ModelTable::setLayerCell(int row, int column, const std::string &s) { ListBox1()->setCell(row, column, text(s)); }
void ModelTable::setTimesCell(int row, int column, const std::string &s) { TimesListBox()->setCell(row, column, text(s)); }
void ModelTable::setCalcButtonEnabled(bool enabled) { CalcButton()->setEnabled(enabled); }
void ModelTable::setFromPlotButtonEnabled(bool enabled) { FromPlotButton()->setEnabled(enabled); }

void ModelTable::refreshPlotWindow()
{
    if (myPlotWindow)
        myPlotWindow->loadModelData(*this);
}

void ModelTable::MsgBox(const std::string &s) { ::MsgBox(text(s)); }

// ---- Helpers

MenuItem *ModelTable::menuItem(const QString &name) const
{
    return menuBar()->Child(name);
}

// A status line that shows an RMS shows that of the observed values now held: its text is cut
// after the "R" of "RMS" and ends in "MS = " and the misfit.
void ModelTable::refreshStatusRMS()
{
    const QString status = StatusText()->Text();
    const int rms = status.indexOf(QStringLiteral("RMS"));
    if (rms >= 0)
        StatusText()->setText(status.left(rms + 1) + QStringLiteral("MS = ") + text(Str(calcRMS())));
}

void ModelTable::modelNotYetCalculated()
{
    CalcButton()->setEnabled(true);
    StatusText()->setText(NotYetCalculated);
}

// The thickness (in the display unit) and resistivity cells of layer row + 1.
void ModelTable::writeLayerRow(int row)
{
    const engine::layer &l = state.layers(row + 1);
    ListBox1()->setCell(row, 1, formattedString(l.thickness / state.distanceUnit));
    ListBox1()->setCell(row, 2, formattedString(l.resistivity));
}

void ModelTable::editLayerCell(int row, int column)
{
    ListBox1()->EditCell(row, column);
    selectWholeText(ListBox1());
}

// An observed value that the user changed or cleared.
void ModelTable::storeObservation(engine::a_sounding &point, double value)
{
    point.appResistivity = value;
    state.dataChanged = true;
    setModifiedMark(state.dataChanged || state.changed);
    FromPlotButton()->setEnabled(true);
}

// Whether a cell still shows a stored value exactly as the window wrote it: leaving such a cell
// is no edit, so the stored value keeps the precision that the shown digits round away.
bool ModelTable::showsStoredValue(const QString &cellText, double stored) const
{
    return cellText == formattedString(stored);
}

// The spacing (in the display unit) and calculated cells of point row + 1.
void ModelTable::writeTimesRow(int row)
{
    const engine::a_sounding &point = state.sounding(row + 1);
    TimesListBox()->setCell(row, 0, formattedString(point.x / state.distanceUnit));
    TimesListBox()->setCell(row, 2, formattedString(point.appResistivity));
}

// ---- Files, units and the clipboard text: the model and data files, the unit switches,
// Paste Model Values and Copy Model.

bool ModelTable::FileSaveModel_Action()
{
    const FolderItem f = GetSaveFolderItem(FileTypes::pApplicationText(), QStringLiteral("myDurnixModel.txt"));
    return !f.isNull() && SaveModel(f);
}

bool ModelTable::FileSaveData_Action()
{
    const FolderItem f = GetSaveFolderItem(FileTypes::pApplicationText(), QStringLiteral("myDurnixData.txt"));
    if (!f.isNull())
        saveData(f);
    return true;
}

bool ModelTable::changeTokm() { return UnitSwitch::changeTo(*this, UnitSwitch::kilometres); }
bool ModelTable::changeToMeters() { return UnitSwitch::changeTo(*this, UnitSwitch::metres); }
bool ModelTable::SaveModel(const FolderItem &f) { return ModelFile::save(*this, f); }
bool ModelTable::OpenModel(const FolderItem &f) { return ModelFile::open(*this, f); }

void ModelTable::copyModel()
{
    Clipboard().setText(ModelClipboardText::model(Title(), state, copyListBox(ListBox1()), copyListBox(TimesListBox())));
}

QString ModelTable::copyListBox(Listbox *list) const { return ModelClipboardText::table(*list); }
bool ModelTable::saveData(const FolderItem &f) { return DataFile::save(*this, f); }
bool ModelTable::OpenData(const FolderItem &f) { return DataFile::open(*this, f); }
void ModelTable::PlaceModelValues() { PasteModelValues::PlaceModelValues(*this); }

// ---- Printing, closing and the end of the program

bool ModelTable::FilePrint_Action()
{
    const PrintJob job = PrintJob::Start();
    if (job.graphics)
        printModel(*job.graphics, job.resolution);
    return job.graphics != nullptr;
}

bool ModelTable::Event_CancelClose(bool appQuitting)
{
    return CloseCheck(*this).Event_CancelClose(appQuitting);
}

std::int32_t ModelTable::printListbox(Listbox *list, Graphics &g, std::int32_t top, std::int32_t dpi)
{
    return ModelPrintout(&g, dpi, Utilities::fontserif).printListbox(*list, top);
}

void ModelTable::printModel(Graphics &g, std::int32_t dpi)
{
    const ModelPrintout::Head head {Title(), state.numSpacings, state.spacing, state.firstSpacing,
                                    state.distanceUnit, state.whichArray};
    ModelPrintout(&g, dpi, Utilities::fontserif).printModel(head, *ListBox1(), *TimesListBox());
}

void ModelTable::checkClosedWindows()
{
    CloseCheck(*this).checkClosedWindows();
}
