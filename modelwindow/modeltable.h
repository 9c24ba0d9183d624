#pragma once

#include "datafile.h"
#include "modelfile.h"
#include "modeltablecontrols.h"
#include "plotwindowbase.h"
#include "prefsfile.h"
#include "unitswitch.h"
#include "windowbounds.h"
#include "window.h"

#include "engine/soundingstate.h"
#include "engine/soundingwindow.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class AppleMenuItem;
class FolderItem;
class Graphics;
class ImageWell;
class Label;
class Listbox;
class MenuItem;
class Picture;
class PopupMenu;
class PrefsMenuItem;
class PushButton;
class QuitMenuItem;
class TextField;
class UnixButton;

// The model and data window, the hub of Durnix. It owns the sounding state on which the engine
// works for the whole run (state) and shows it in seventeen controls: the spacing fields, the
// layer table ListBox1, the data table TimesListBox, the array popup, the action buttons, the
// status line and the EM31 line. The engine's operations run on state and call back through
// engine::SoundingWindow, which this window implements; the plot window is reached only
// through PlotWindowBase. The model and data files, the Paste Model Values question and the
// preferences file give their results to the window, which shows each in one method while it
// marks itself as filling its own controls (loading). There is one model window:
// ModelTable::instance() finds or makes it.
class ModelTable : public Window, private engine::SoundingWindow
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
    Label *StaticText1() const;
    TextField *EditNumSpacing() const;
    Label *StaticText2() const;
    TextField *EditFirstSpacing() const;
    Label *StaticText3() const;
    TextField *EditGeophoneSpace() const;
    Listbox *ListBox1() const;
    UnixButton *AddLayerButton() const;
    UnixButton *DeleteLayerButton() const;
    Listbox *TimesListBox() const;
    UnixButton *CalcButton() const;
    ImageWell *CautionBox() const;
    UnixButton *FromPlotButton() const;
    Label *StatusText() const;
    PopupMenu *ArrayPopup() const;
    UnixButton *FixValueButton() const;
    Label *EM31text() const;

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
    MenuItem *HelpMenu() const;
    MenuItem *HelpUpdatesweb() const;
    MenuItem *HelpGuide() const;
    MenuItem *WindowMenu() const;
    AppleMenuItem *AppleDurnix() const;
    MenuItem *WindowPlot() const;
    MenuItem *WindowModel() const;
    MenuItem *UnitsMenu() const;
    MenuItem *Unitskilometers() const;
    MenuItem *Unitsmetersm() const;
    MenuItem *ArrayMenu() const;
    MenuItem *ArraySchlumberger() const;
    MenuItem *ArrayWenner() const;
    MenuItem *UntitledMenu0() const;
    PrefsMenuItem *EditPreferences() const;
    MenuItem *EditClear() const;
    MenuItem *EditPasteModelValues() const;
    MenuItem *EditPaste() const;
    MenuItem *EditCopyModel() const;
    MenuItem *EditCopy() const;
    MenuItem *EditCut() const;
    MenuItem *UntitledMenu1() const;
    MenuItem *EditUndo() const;
    MenuItem *UntitledMenu2() const;
    QuitMenuItem *FileQuit() const;
    MenuItem *UntitledMenu3() const;
    MenuItem *FilePrint() const;
    MenuItem *FilePageSetup() const;
    MenuItem *FileSaveData() const;
    MenuItem *FileSaveModel() const;
    MenuItem *UntitledMenu4() const;
    MenuItem *FileOpenModel() const;
    MenuItem *UntitledMenu5() const;

    // Window events.
    void AddMenuHandlers(Window *window) override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

    // Menu commands (True: handled).
    bool Unitsmetersm_Action();
    bool Unitskilometers_Action();
    bool WindowPlot_Action();
    bool FileSaveModel_Action();
    bool FileOpenModel_Action();
    bool FilePrint_Action();
    bool EditCopyModel_Action();
    bool ArrayWenner_Action();
    bool ArraySchlumberger_Action();
    bool FileSaveData_Action();
    bool EditPasteModelValues_Action();

    // The window's own operations, in the order of the class's method table; the engine's
    // operations run on state.
    void updateTimes() override;
    void updateSounding() { engine::updateSounding(state); }
    void updateLayers();
    bool changeTokm();
    bool changeToMeters();
    bool SaveModel(const FolderItem &f);
    bool OpenModel(const FolderItem &f);
    QString formattedString(double value) const;
    void printModel(Graphics &g, std::int32_t dpi);
    void copyModel();
    PlotWindowBase *OpenPlotWindow();
    void Calculations();
    void changeToWenner();
    void changeToSchlumberger();
    void CalculateInverse();
    double calcRMS() const;
    bool saveData(const FolderItem &f);
    bool OpenData(const FolderItem &f);
    void deleteLayer();
    void showEM31(bool show);
    double calcEM31();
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

    // State. The sounding state (layers, numSpacings, firstSpacing, spacing, sounding,
    // distanceUnit, changed, whichArray, the filters, iterations, observations, rmsCutoff, the
    // work arrays, dataChanged, EM31CoilSep, significantDigits) is one record; the window's own
    // state follows.
    engine::SoundingState state;
    QPointer<PlotWindowBase> myPlotWindow;  // the open plot window, else none
    bool numType = false;                   // the last key typed into an Observed cell was numeric
    WindowBounds plotWinLimits;             // where the plot window was when it last closed

private:
    // What the engine shows of its results (engine::SoundingWindow).
    void setEM31Text(const std::string &text) override;
    bool isEM31TextVisible() const override;
    void setStatusText(const std::string &text) override;
    void setModifiedMark(bool modified) override;
    void setLayerCell(int row, int column, const std::string &text) override;
    void setTimesCell(int row, int column, const std::string &text) override;
    void setCalcButtonEnabled(bool enabled) override;
    void setFromPlotButtonEnabled(bool enabled) override;
    void refreshPlotWindow() override;
    void MsgBox(const std::string &text) override;

    // What the files and the unit switch give, shown.
    void showModel(const ModelFile::Model &model, const QString &title);
    void showSurvey(const DataFile::Survey &survey, const QString &title);
    bool showDistancesIn(const UnitSwitch::Unit &unit);
    void readPrefs();

    // Helpers.
    MenuItem *menuItem(const QString &name) const;
    void showFirstLayer();
    void clearFixedParams();
    void showFirstSpacingRounded();
    void modelNotYetCalculated();
    void refreshStatusRMS();
    void writeLayerRow(int row);
    void editLayerCell(int row, int column);
    void storeObservation(engine::a_sounding &point, double value);
    bool showsStoredValue(const QString &cellText, double stored) const;
    void writeTimesRow(int row);
    void showObservedColumn();

    ModelTableControls m_controls;
    bool loading = false;       // the window is filling its own controls
    int activeCellRow = 0;      // the layer-table cell that last got the focus
    int activeCellColumn = 0;
};
