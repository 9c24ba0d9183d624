#pragma once

#include "closecheck.h"
#include "datafile.h"
#include "datatable.h"
#include "layertable.h"
#include "menuitem.h"
#include "modelfile.h"
#include "modeltablecontrols.h"
#include "plotwindowbase.h"
#include "prefsfile.h"
#include "spacingfields.h"
#include "unitswitch.h"
#include "utilities.h"
#include "windowbounds.h"
#include "window.h"

#include "label.h"
#include "listbox.h"
#include "system.h"
#include "unixbutton.h"

#include "forwardrun.h"
#include "inversion.h"
#include "measures.h"
#include "soundingstate.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FolderItem;
class Graphics;
class ImageWell;
class Label;
class Listbox;
class Picture;
class PopupMenu;
class PushButton;
class TextField;
class UnixButton;

// The model and data window, the hub of Durnix. It owns the sounding state on which the engine
// works for the whole run (state) and shows it in seventeen controls: the spacing fields, the
// layer table ListBox1, the data table TimesListBox, the array popup, the action buttons, the
// status line and the EM31 line. The engine's operations run on state without the window and
// return what changed and the texts to show, which the window's operations of the same names
// show; the plot window is reached only through PlotWindowBase. The model and data files, the Paste Model Values question and the
// preferences file give their results to the window, which shows each in one method while it
// marks itself as filling its own controls (loading). There is one model window:
// ModelTable::instance() finds or makes it.
class ModelTable : public Window
{
    Q_OBJECT

public:
    ModelTable();
    ~ModelTable() override;

    // The one model window, created (and opened) when none exists; a hidden one is returned
    // as it is.
    static ModelTable *instance();

    // Set-up.
    void Layout();
    void CreateControls();
    void CreateControls0();

    // Controls, in creation order.
    Label *StaticText1() const { return m_controls.StaticText1; }
    TextField *EditNumSpacing() const { return m_controls.EditNumSpacing; }
    Label *StaticText2() const { return m_controls.StaticText2; }
    TextField *EditFirstSpacing() const { return m_controls.EditFirstSpacing; }
    Label *StaticText3() const { return m_controls.StaticText3; }
    TextField *EditGeophoneSpace() const { return m_controls.EditGeophoneSpace; }
    Listbox *ListBox1() const { return m_controls.ListBox1; }
    UnixButton *AddLayerButton() const { return m_controls.AddLayerButton; }
    UnixButton *DeleteLayerButton() const { return m_controls.DeleteLayerButton; }
    Listbox *TimesListBox() const { return m_controls.TimesListBox; }
    UnixButton *CalcButton() const { return m_controls.CalcButton; }
    ImageWell *CautionBox() const { return m_controls.CautionBox; }
    UnixButton *FromPlotButton() const { return m_controls.FromPlotButton; }
    Label *StatusText() const { return m_controls.StatusText; }
    PopupMenu *ArrayPopup() const { return m_controls.ArrayPopup; }
    UnixButton *FixValueButton() const { return m_controls.FixValueButton; }
    Label *EM31text() const { return m_controls.EM31text; }

    // Control events.
    void EditNumSpacing_GotFocus(TextField *f);
    void EditNumSpacing_LostFocus(TextField *f);
    void EditFirstSpacing_GotFocus(TextField *f);
    void EditFirstSpacing_TextChange(TextField *f);
    void EditGeophoneSpace_GotFocus(TextField *f);
    void EditGeophoneSpace_LostFocus(TextField *f);
    void EditGeophoneSpace_TextChange(TextField *f);
    bool ListBox1_CellBackgroundPaint(Listbox *lb, Graphics &g, int row, int column);
    void ListBox1_CellLostFocus(Listbox *lb, int row, int column);
    void ListBox1_CellGotFocus(Listbox *lb, int row, int column);
    void ListBox1_CellAction(Listbox *lb, int row, int column);
    bool ListBox1_CellKeyDown(Listbox *lb, int row, int column, const QString &key);
    void ListBox1_Open(Listbox *lb);
    void ListBox1_CellTextChange(Listbox *lb, int row, int column);
    void AddLayerButton_Action(PushButton *b);
    void DeleteLayerButton_Action(PushButton *b);
    void TimesListBox_CellLostFocus(Listbox *lb, int row, int column);
    bool TimesListBox_CellKeyDown(Listbox *lb, int row, int column, const QString &key);
    bool TimesListBox_CompareRows(Listbox *lb, int row1, int row2, int column, int &result);
    void TimesListBox_Open(Listbox *lb);
    void TimesListBox_Change(Listbox *lb);
    void CalcButton_Action(PushButton *b);
    bool CautionBox_MouseDown(ImageWell *w, int x, int y);
    void FromPlotButton_Action(PushButton *b);
    void ArrayPopup_Change(PopupMenu *p);
    void FixValueButton_Action(PushButton *b);

    // Menu items of the window's menu bar.
    MenuItem *HelpMenu() const { return menuItem(QStringLiteral("HelpMenu")); }
    MenuItem *HelpUpdatesweb() const { return menuItem(QStringLiteral("HelpUpdatesweb")); }
    MenuItem *HelpGuide() const { return menuItem(QStringLiteral("HelpGuide")); }
    MenuItem *WindowMenu() const { return menuItem(QStringLiteral("WindowMenu")); }
    AppleMenuItem *AppleDurnix() const { return dynamic_cast<AppleMenuItem *>(menuItem(QStringLiteral("AppleDurnix"))); }
    MenuItem *WindowPlot() const { return menuItem(QStringLiteral("WindowPlot")); }
    MenuItem *WindowModel() const { return menuItem(QStringLiteral("WindowModel")); }
    MenuItem *UnitsMenu() const { return menuItem(QStringLiteral("UnitsMenu")); }
    MenuItem *Unitskilometers() const { return menuItem(QStringLiteral("Unitskilometers")); }
    MenuItem *Unitsmetersm() const { return menuItem(QStringLiteral("Unitsmetersm")); }
    MenuItem *ArrayMenu() const { return menuItem(QStringLiteral("ArrayMenu")); }
    MenuItem *ArraySchlumberger() const { return menuItem(QStringLiteral("ArraySchlumberger")); }
    MenuItem *ArrayWenner() const { return menuItem(QStringLiteral("ArrayWenner")); }
    MenuItem *UntitledMenu0() const { return menuItem(QStringLiteral("UntitledMenu0")); }
    PrefsMenuItem *EditPreferences() const { return dynamic_cast<PrefsMenuItem *>(menuItem(QStringLiteral("EditPreferences"))); }
    MenuItem *EditClear() const { return menuItem(QStringLiteral("EditClear")); }
    MenuItem *EditPasteModelValues() const { return menuItem(QStringLiteral("EditPasteModelValues")); }
    MenuItem *EditPaste() const { return menuItem(QStringLiteral("EditPaste")); }
    MenuItem *EditCopyModel() const { return menuItem(QStringLiteral("EditCopyModel")); }
    MenuItem *EditCopy() const { return menuItem(QStringLiteral("EditCopy")); }
    MenuItem *EditCut() const { return menuItem(QStringLiteral("EditCut")); }
    MenuItem *UntitledMenu1() const { return menuItem(QStringLiteral("UntitledMenu1")); }
    MenuItem *EditUndo() const { return menuItem(QStringLiteral("EditUndo")); }
    MenuItem *UntitledMenu2() const { return menuItem(QStringLiteral("UntitledMenu2")); }
    QuitMenuItem *FileQuit() const { return dynamic_cast<QuitMenuItem *>(menuItem(QStringLiteral("FileQuit"))); }
    MenuItem *UntitledMenu3() const { return menuItem(QStringLiteral("UntitledMenu3")); }
    MenuItem *FilePrint() const { return menuItem(QStringLiteral("FilePrint")); }
    MenuItem *FilePageSetup() const { return menuItem(QStringLiteral("FilePageSetup")); }
    MenuItem *FileSaveData() const { return menuItem(QStringLiteral("FileSaveData")); }
    MenuItem *FileSaveModel() const { return menuItem(QStringLiteral("FileSaveModel")); }
    MenuItem *UntitledMenu4() const { return menuItem(QStringLiteral("UntitledMenu4")); }
    MenuItem *FileOpenModel() const { return menuItem(QStringLiteral("FileOpenModel")); }
    MenuItem *UntitledMenu5() const { return menuItem(QStringLiteral("UntitledMenu5")); }

    // Window events.
    void AddMenuHandlers(Window *window) override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

    // Menu commands (True: handled).
    bool Unitsmetersm_Action() { return changeToMeters(); }
    bool Unitskilometers_Action() { return changeTokm(); }
    bool WindowPlot_Action() { return OpenPlotWindow() != nullptr; }
    bool FileSaveModel_Action();
    bool FileOpenModel_Action() { return false; } // the application opens the file
    bool FilePrint_Action();
    bool EditCopyModel_Action();
    bool ArrayWenner_Action();
    bool ArraySchlumberger_Action();
    bool FileSaveData_Action();
    bool EditPasteModelValues_Action()
    {
        PlaceModelValues();
        return false;
    }

    // The window's own operations, in the order of the class's method table; the engine's
    // operations run on state, and the window shows what they return.
    void updateTimes();
    void updateLayers() { m_layerTable->update(); }
    bool changeTokm();
    bool changeToMeters();
    bool SaveModel(const FolderItem &f);
    bool OpenModel(const FolderItem &f);
    QString formattedString(double value) const;
    void printModel(Graphics &g, std::int32_t dpi);
    void copyModel();
    PlotWindowBase *OpenPlotWindow();
    void Calculations() { showForwardRun(engine::Calculations(state)); }
    void changeToWenner() { changeToArray(engine::ArrayType::Wenner); }
    void changeToSchlumberger() { changeToArray(engine::ArrayType::Schlumberger); }
    void CalculateInverse() { showInversion(engine::CalculateInverse(state)); }
    double calcRMS() const { return engine::calcRMS(state); }
    bool saveData(const FolderItem &f);
    bool OpenData(const FolderItem &f);
    // File > Open: the parts of a file that its recognition found, read into the window; when
    // they would replace an unsaved model or unsaved data and ask says so, the user is first
    // asked whether to save them, as when the window closes. OpenModel and OpenData read one
    // part without asking.
    struct FileParts {
        bool model = false;
        bool data = false;
    };
    enum class AskToSave {
        IfUnsaved, // the window holds the user's work
        Never,     // the window was made for the file
    };
    enum class Opened {
        Taken,        // what the file holds that could be read replaces the window's
        ModelRefused, // the file's model was refused, after its messages: nothing changed
        DataRefused,  // the file's data were refused, after their messages: nothing changed
        Kept,         // the user cancelled the question: nothing changed
    };
    Opened OpenFile(const FolderItem &f, FileParts parts, AskToSave ask);
    void deleteLayer();
    void showEM31(bool show);
    double calcEM31() { return showEM31Reading(engine::calcEM31(state)); }
    bool addLayer();
    void checkClosedWindows();
    void refreshAllValues();
    void PlaceModelValues();

    // The preferences file: the settings in effect as it stores them, and one of its lines
    // applied as the window's own commands would apply it.
    PrefsFile::Settings prefsSettings() const;
    void applyPreference(const PrefsFile::Stored &stored);

    // The caution picture of CautionBox, read once from "caution.pct" in the resources
    // folder; none while it cannot be had.
    static std::shared_ptr<Picture> caution();

    // State. The sounding state (layers, the survey geometry numSpacings, firstSpacing and
    // spacing, sounding, distanceUnit, changed, whichArray, the filters, iterations,
    // observations, rmsCutoff, the work arrays, dataChanged, EM31CoilSep, significantDigits) is
    // one record; the window's own state follows.
    engine::SoundingState state;
    QPointer<PlotWindowBase> myPlotWindow;  // the open plot window, else none
    bool numType = false;                   // the last key typed into an Observed cell was numeric
    WindowBounds plotWinLimits;             // where the plot window was when it last closed

private:
    // What the engine's operations return, shown.
    void showForwardRun(const engine::ForwardRun &run);
    void showInversion(const engine::InversionOutcome &inversion);
    double showEM31Reading(const engine::EM31Reading &reading);
    void setModifiedMark(bool modified) { Utilities::SetWindowModified(this, modified); }
    void refreshPlotWindow();

    // What the files and the unit switch give, shown.
    void showModel(const ModelFile::Model &model, const QString &title);
    void showSurvey(const DataFile::Survey &survey, const QString &title);
    bool showDistancesIn(const UnitSwitch::Unit &unit);
    bool saveBeforeOpening(const QString &name, bool replacesModel, bool replacesData);
    void changeToArray(engine::ArrayType array);
    void readPrefs();

    // Helpers.
    MenuItem *menuItem(const QString &name) const;
    void showFirstSpacingRounded();
    void modelNotYetCalculated();
    void refreshStatusRMS();
    CloseCheck closeCheck();

    ModelTableControls m_controls;
    // The views of the two tables and of the spacing fields, made with the controls.
    std::optional<LayerTable> m_layerTable;
    std::optional<DataTable> m_dataTable;
    std::optional<SpacingFields> m_spacingFields;
    bool loading = false;       // the window is filling its own controls (scopes that set it nest)
    int activeCellRow = 0;      // the layer-table cell that last got the focus
    int activeCellColumn = 0;
};
