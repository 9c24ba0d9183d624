#include "modeltable.h"

#include "celltext.h"
#include "clipboard.h"
#include "filetypes.h"
#include "findmodelwindow.h"
#include "folderitem.h"
#include "graphics.h"
#include "imagewell.h"
#include "keyboard.h"
#include "menu.h"
#include "modelclipboardtext.h"
#include "modelprintout.h"
#include "pastemodelvalues.h"
#include "picture.h"
#include "popupmenu.h"
#include "printjob.h"
#include "specialfolder.h"
#include "textfield.h"

#include "numbertext.h"

#include <QScopedValueRollback>

namespace {

const QString NotYetCalculated = QStringLiteral("Model not yet calculated");

constexpr int layerLimit = 10;                // layers the Add Layer button makes at most
constexpr int selectAll = 999;                // selection length that covers a cell's text

// Each cell gets its text.
void setCells(Listbox *lb, const std::vector<engine::CellText> &cells)
{
    for (const engine::CellText &cell : cells)
        lb->setCell(cell.row, cell.column, cellText(cell.text));
}

// Opens the editor of a cell with its whole text selected.
void editCell(Listbox *lb, int row, int column)
{
    lb->EditCell(row, column);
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
    m_controls = ModelTableControls::create(*this);
    m_layerTable.emplace(*ListBox1(), state);
    m_dataTable.emplace(*TimesListBox(), state);
    m_spacingFields.emplace(*EditNumSpacing(), *EditFirstSpacing(), *EditGeophoneSpace(), state);
}

// ---- Spacing fields

void ModelTable::EditNumSpacing_GotFocus(TextField *)
{
    FixValueButton()->setEnabled(false);
}

void ModelTable::EditNumSpacing_LostFocus(TextField *)
{
    if (loading)
        return;
    if (m_spacingFields->takeNumSpacings() == SpacingFields::Edit::Refused) {
        Beep();
        return;
    }
    updateTimes();
    modelNotYetCalculated();
}

void ModelTable::EditFirstSpacing_GotFocus(TextField *)
{
    FixValueButton()->setEnabled(false);
}

void ModelTable::EditFirstSpacing_TextChange(TextField *)
{
    if (loading)
        return;
    if (m_spacingFields->takeFirstSpacing() == SpacingFields::Edit::Refused) {
        Beep();
        const QScopedValueRollback filling(loading, true);
        m_spacingFields->showFirstSpacing();
        return;
    }
    modelNotYetCalculated();
}

void ModelTable::EditGeophoneSpace_GotFocus(TextField *)
{
    FixValueButton()->setEnabled(false);
}

void ModelTable::EditGeophoneSpace_LostFocus(TextField *)
{
}

void ModelTable::EditGeophoneSpace_TextChange(TextField *)
{
    if (loading || m_spacingFields->takeSpacingsPerDecade() != SpacingFields::Edit::Taken)
        return;
    modelNotYetCalculated();
}

// ---- Layer table

bool ModelTable::ListBox1_CellBackgroundPaint(Listbox *lb, Graphics &g, int row, int column)
{
    return LayerTable::paintCellBackground(*lb, g, row, column);
}

void ModelTable::ListBox1_CellLostFocus(Listbox *, int, int)
{
}

void ModelTable::ListBox1_CellGotFocus(Listbox *, int row, int column)
{
    FixValueButton()->setEnabled(true);
    activeCellRow = row;
    activeCellColumn = column;
    if (column == 1 || column == 2)
        FixValueButton()->setCaption(m_layerTable->isFixed(row, column) ? QStringLiteral("Free") : QStringLiteral("Fix"));
}

void ModelTable::ListBox1_CellAction(Listbox *, int row, int column)
{
    if (m_layerTable->takeEdit(row, column) == LayerTable::Edit::Refused) {
        Beep();
        return;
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
    const LayerTable::Cell next = LayerTable::nextCell(row, column, lb->ListCount(), lb->ColumnCount(), Keyboard::ShiftKey());
    editCell(lb, next.row, next.column);
    return true;
}

void ModelTable::ListBox1_Open(Listbox *lb)
{
    LayerTable::setUp(*lb);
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

void ModelTable::TimesListBox_CellLostFocus(Listbox *, int row, int)
{
    switch (m_dataTable->takeEdit(row)) {
    case DataTable::Edit::Stored:
        state.dataChanged = true;
        setModifiedMark(state.dataChanged || state.changed);
        FromPlotButton()->setEnabled(true);
        // Tab moves on without selecting a row, so no change of the table tells the plot.
        refreshPlotWindow();
        break;
    case DataTable::Edit::Refused:
        Beep();
        break;
    case DataTable::Edit::Unchanged:
        break;
    }
    refreshStatusRMS();
    numType = false;
}

bool ModelTable::TimesListBox_CellKeyDown(Listbox *lb, int row, int, const QString &key)
{
    if (key == QStringLiteral("\t")) {
        editCell(lb, DataTable::nextRow(row, lb->ListCount(), Keyboard::ShiftKey()), 1);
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
    DataTable::setUp(*lb);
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
    using engine::ArrayType;
    if (p->ListIndex() == int(ArrayType::Wenner) && state.whichArray != ArrayType::Wenner)
        changeToWenner();
    else if (p->ListIndex() == int(ArrayType::Schlumberger) && state.whichArray != ArrayType::Schlumberger)
        changeToSchlumberger();
}

void ModelTable::FixValueButton_Action(PushButton *b)
{
    if (activeCellRow < 0 || activeCellColumn < 0 || activeCellRow >= ListBox1()->ListCount()) {
        b->setEnabled(false);
        return;
    }
    if (m_layerTable->toggleFixed(activeCellRow, activeCellColumn))
        b->setCaption(m_layerTable->isFixed(activeCellRow, activeCellColumn) ? QStringLiteral("Free") : QStringLiteral("Fix"));
}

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
    {
        const QScopedValueRollback filling(loading, true);
        state = engine::SoundingState::ready();
        Unitsmetersm()->setChecked(true);
        ArrayWenner()->setChecked(true);
        m_layerTable->showFirstLayer();
        EditGeophoneSpace()->setText(QStringLiteral("6"));
        m_spacingFields->showNumSpacings();
        m_spacingFields->showFirstSpacing();
        plotWinLimits = {};
        readPrefs();
    }
    Calculations();
    state.changed = true;
    state.dataChanged = false;
    setModifiedMark(state.dataChanged || state.changed);
}

// ---- Menu commands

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

// ---- The window's own operations

void ModelTable::updateTimes()
{
    {
        const QScopedValueRollback filling(loading, true);
        m_dataTable->rebuild();
    }
    refreshPlotWindow();
}

QString ModelTable::formattedString(double value) const
{
    return cellText(value, state.significantDigits);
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
    if (plotWinLimits.height > 100)
        Utilities::placeWindow(*plot, plotWinLimits);
    if (!plot->loadModelData(*this))
        return nullptr;
    myPlotWindow = plot;
    FromPlotButton()->setEnabled(true);
    return plot;
}

// The array in use, checked in the Array menu and chosen in the popup; the curve shown is
// that of the array before.
void ModelTable::changeToArray(engine::ArrayType array)
{
    using engine::ArrayType;
    state.whichArray = array;
    StatusText()->setText(NotYetCalculated);
    CalcButton()->setEnabled(true);
    ArrayWenner()->setChecked(array == ArrayType::Wenner);
    ArraySchlumberger()->setChecked(array == ArrayType::Schlumberger);
    ArrayPopup()->setListIndex(int(array));
}

void ModelTable::deleteLayer()
{
    if (!m_layerTable->deleteLayer())
        return;
    if (ListBox1()->ListCount() == 1)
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

bool ModelTable::addLayer()
{
    if (state.layers.upperBound() < 1) {
        state.layers.append({engine::SoundingState::halfSpaceThickness,
                             engine::SoundingState::halfSpaceResistivity});
        m_layerTable->showFirstLayer();
        return true;
    }
    m_layerTable->insertLayer();
    DeleteLayerButton()->setEnabled(true);
    FromPlotButton()->setEnabled(true);
    return false;
}

// Every number shown with the significant digits, the plot's axis ends among them.
void ModelTable::refreshAllValues()
{
    updateLayers();
    m_dataTable->refresh();
    showFirstSpacingRounded();
    refreshPlotWindow();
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

// ---- What the engine's operations return, shown

// A refused run shows only why; a run shows the EM31 line, the data table and the plot, the
// status line and the modified mark, in this order.
void ModelTable::showForwardRun(const engine::ForwardRun &run)
{
    if (!run.ran()) {
        ::MsgBox(cellText(run.refusal));
        return;
    }
    EM31text()->setText(cellText(run.EM31Text));
    updateTimes();
    StatusText()->setText(cellText(run.statusText));
    setModifiedMark(state.dataChanged || state.changed);
}

// The messages come first, each waiting for the user; the window changes after them, and only
// when the inversion wrote its model back.
void ModelTable::showInversion(const engine::InversionOutcome &inversion)
{
    for (const std::string &message : inversion.messages)
        ::MsgBox(cellText(message));
    if (!inversion.written())
        return;
    setCells(ListBox1(), inversion.layerCells);
    FromPlotButton()->setEnabled(false);
    setCells(TimesListBox(), inversion.calculatedCells);
    CalcButton()->setEnabled(false);
    if (EM31text()->Visible())
        EM31text()->setText(cellText(inversion.EM31Text));
    refreshPlotWindow();
    StatusText()->setText(cellText(inversion.statusText));
    // The inverted model is not saved yet: quitting must ask.
    if (inversion.steps > 0)
        setModifiedMark(state.dataChanged || state.changed);
}

// The EM31 line, or the message of a refused value; the value (NaN when refused).
double ModelTable::showEM31Reading(const engine::EM31Reading &reading)
{
    if (reading.refusal.empty())
        EM31text()->setText(cellText(reading.text));
    else
        ::MsgBox(cellText(reading.refusal));
    return reading.conductivity;
}

void ModelTable::refreshPlotWindow()
{
    if (myPlotWindow)
        myPlotWindow->loadModelData(*this);
}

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
        StatusText()->setText(status.left(rms + 1) + QStringLiteral("MS = ") + cellText(Str(calcRMS())));
}

void ModelTable::modelNotYetCalculated()
{
    CalcButton()->setEnabled(true);
    StatusText()->setText(NotYetCalculated);
}

// With loading set the field's handler leaves firstSpacing as it is: a display setting never
// changes the survey.
void ModelTable::showFirstSpacingRounded()
{
    const QScopedValueRollback filling(loading, true);
    m_spacingFields->showFirstSpacingRounded();
}

// ---- Files, units and the clipboard text: the model and data files, the unit switches,
// Copy Model and Paste Model Values.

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

bool ModelTable::SaveModel(const FolderItem &f)
{
    if (!ModelFile::save(f, state.layers))
        return false;
    setTitle(f.Name());
    state.changed = false;
    setModifiedMark(state.dataChanged);
    return true;
}

bool ModelTable::OpenModel(const FolderItem &f)
{
    return OpenFile(f, {.model = true}, AskToSave::Never) == Opened::Taken;
}

// Both parts of a file are read before anything is shown, so that the questions come only for
// what the file does replace and Cancel leaves the window as it was.
ModelTable::Opened ModelTable::OpenFile(const FolderItem &f, FileParts parts, AskToSave ask)
{
    std::optional<ModelFile::Model> model;
    if (parts.model) {
        model = ModelFile::read(f, state.layers);
        if (!model)
            return Opened::ModelRefused;
    }
    std::optional<DataFile::Survey> survey;
    if (parts.data) {
        survey = DataFile::read(f, state.whichArray, state.spacing());
        if (!survey && !model)
            return Opened::DataRefused;
    }
    if (ask == AskToSave::IfUnsaved && !saveBeforeOpening(f.Name(), model.has_value(), survey.has_value()))
        return Opened::Kept;
    if (model)
        showModel(*model, f.Name());
    if (survey)
        showSurvey(*survey, f.Name());
    return Opened::Taken;
}

// The unsaved model, and the unsaved data, that a file replaces are offered for saving first,
// as when the window closes.
bool ModelTable::saveBeforeOpening(const QString &name, bool replacesModel, bool replacesData)
{
    return closeCheck().offerToSave(QStringLiteral(" before opening \"%1\"?").arg(name), QStringLiteral("Cancel"),
                                    replacesModel, replacesData);
}

// The model of a file replaces the window's, every parameter free, and the curve is
// recomputed; the model counts as saved.
void ModelTable::showModel(const ModelFile::Model &model, const QString &title)
{
    const QScopedValueRollback filling(loading, true);
    // With no row selected the window adds its layers just above the half-space and deletes
    // from the bottom, as many as the reading added and removed, so that its table has one row
    // per layer of the model and its buttons follow what was added and deleted.
    ListBox1()->setListIndex(-1);
    while (state.layers.upperBound() < model.largestLayerCount)
        addLayer();
    while (state.layers.upperBound() > model.layers.upperBound())
        deleteLayer();
    state.layers = model.layers;
    setTitle(title);
    m_layerTable->clearFixedParams();
    m_spacingFields->showFirstSpacing();
    m_spacingFields->showNumSpacings();
    updateLayers();
    updateTimes();
    Calculations();
    state.changed = false;
    setModifiedMark(state.dataChanged);
}

bool ModelTable::saveData(const FolderItem &f)
{
    if (!DataFile::save(f, state))
        return false;
    state.dataChanged = false;
    setModifiedMark(state.changed);
    setTitle(f.Name());
    return true;
}

bool ModelTable::OpenData(const FolderItem &f)
{
    return OpenFile(f, {.data = true}, AskToSave::Never) == Opened::Taken;
}

// The survey of a file replaces the window's observations, number and first spacing and
// array; the curve is recomputed when the survey grew or the first spacing changed, and the
// data count as saved. The window is filling its controls throughout, so that the first
// spacing keeps the file's value exactly.
void ModelTable::showSurvey(const DataFile::Survey &survey, const QString &title)
{
    const QScopedValueRollback filling(loading, true);
    const bool grew = survey.numSpacings > state.numSpacings();
    const bool firstSpacingChanged = survey.firstSpacing != state.firstSpacing();
    state.observations = survey.observations;
    engine::SurveyGeometry geometry = state.geometry();
    geometry.firstSpacing = survey.firstSpacing;
    geometry.numSpacings = survey.numSpacings;
    engine::setGeometry(state, geometry);
    m_spacingFields->showNumSpacings();
    updateTimes();
    setTitle(title);
    m_dataTable->showObservedColumn();
    FromPlotButton()->setEnabled(true);
    // The file's number is compared as it stands: any number but the window's switches.
    if (survey.arrayType != static_cast<std::int32_t>(state.whichArray)) {
        if (survey.arrayType == static_cast<std::int32_t>(engine::ArrayType::Schlumberger))
            changeToSchlumberger();
        else
            changeToWenner();
    }
    m_spacingFields->showFirstSpacing();
    const bool recomputed = grew || firstSpacingChanged;
    if (recomputed) {
        Calculations();
        CalcButton()->setEnabled(false);
    }
    updateTimes();
    // Without a new curve the status line's RMS would still be that of the data before.
    if (!recomputed)
        refreshStatusRMS();
    state.dataChanged = false;
    setModifiedMark(state.changed);
}

bool ModelTable::changeTokm() { return showDistancesIn(UnitSwitch::kilometres); }
bool ModelTable::changeToMeters() { return showDistancesIn(UnitSwitch::metres); }

// Shows the window's distances in unit; nothing happens when it shows them so already. The
// model and the survey stay as they are. Always true.
bool ModelTable::showDistancesIn(const UnitSwitch::Unit &unit)
{
    if (state.distanceUnit == unit.distanceUnit)
        return true;
    state.distanceUnit = unit.distanceUnit;
    ListBox1()->setHeading(1, QString::fromLatin1(unit.thicknessHeading));
    Unitsmetersm()->setChecked(!engine::inKilometres(unit.distanceUnit));
    Unitskilometers()->setChecked(engine::inKilometres(unit.distanceUnit));
    updateLayers();
    StaticText2()->setText(QString::fromLatin1(unit.firstSpacingLabel));
    showFirstSpacingRounded();
    updateTimes();
    return true;
}

void ModelTable::copyModel()
{
    Clipboard().setText(ModelClipboardText::model(Title(), state, ModelClipboardText::table(*ListBox1()),
                                                  ModelClipboardText::table(*TimesListBox())));
}

// The calculated curve becomes the observed data, after the unsaved data were offered for
// saving.
void ModelTable::PlaceModelValues()
{
    if (state.dataChanged
        && !PasteModelValues::saveDataFirst([this](const FolderItem &f) { return saveData(f); }))
        return;
    {
        const QScopedValueRollback filling(loading, true);
        m_dataTable->placeModelValues();
    }
    state.dataChanged = true;
    setModifiedMark(true);
    refreshPlotWindow();
}

// ---- The preferences file

// Reads the file in the user's preferences folder, if there is one, and applies it line by
// line in file order.
void ModelTable::readPrefs()
{
    if (const auto lines = PrefsFile(SpecialFolder::Preferences()).read())
        for (const PrefsFile::Stored &line : *lines)
            applyPreference(line);
}

void ModelTable::applyPreference(const PrefsFile::Stored &stored)
{
    if (stored.significantDigits)
        state.significantDigits = *stored.significantDigits;
    if (stored.rmsCutoff)
        state.rmsCutoff = *stored.rmsCutoff;
    if (stored.iterations)
        state.iterations = *stored.iterations;
    if (stored.coilSeparation)
        state.EM31CoilSep = *stored.coilSeparation;
    // The stored line shows or hides the EM31 line as the Preferences dialog does: the data
    // table gives the line its room, or takes it.
    if (stored.showEM31)
        showEM31(*stored.showEM31);
    if (stored.schlumberger) {
        if (*stored.schlumberger)
            changeToSchlumberger();
        else if (state.whichArray == engine::ArrayType::Schlumberger)
            changeToWenner(); // an earlier line switched: the window shows the array in use
        else
            state.whichArray = engine::ArrayType::Wenner;
    }
    if (stored.kilometres)
        changeTokm();
    // Both rectangles are fitted with this window's minimum size: the plot window does not
    // exist yet when the file is read.
    const QSize minimum = Utilities::minimumContentSize(*this);
    if (stored.modelWindow)
        Utilities::placeWindow(*this, Utilities::checkWindowLimits(*stored.modelWindow, minimum.height(),
                                                                   minimum.width()));
    if (stored.plotWindow)
        plotWinLimits = Utilities::checkWindowLimits(*stored.plotWindow, minimum.height(), minimum.width());
}

PrefsFile::Settings ModelTable::prefsSettings() const
{
    return PrefsFile::settingsOf(state, EM31text()->Visible(), Utilities::boundsOf(*this),
                                 myPlotWindow ? Utilities::boundsOf(*myPlotWindow) : plotWinLimits);
}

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
    return closeCheck().Event_CancelClose(appQuitting);
}

void ModelTable::printModel(Graphics &g, std::int32_t dpi)
{
    const ModelPrintout::Head head {Title(), state.numSpacings(), state.spacing(), state.firstSpacing(),
                                    state.distanceUnit, state.whichArray, state.significantDigits};
    ModelPrintout(&g, dpi, Utilities::fontserif).printModel(head, *ListBox1(), *TimesListBox());
}

void ModelTable::checkClosedWindows()
{
    closeCheck().checkClosedWindows();
}

CloseCheck ModelTable::closeCheck()
{
    return CloseCheck(*this, state, [this](const FolderItem &f) { return SaveModel(f); },
                      [this](const FolderItem &f) { return saveData(f); });
}
