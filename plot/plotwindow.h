#pragma once

#include "plotwindowbase.h"

#include <QPointer>

class CanvasScrollBar;
class LineThing;
class MenuItem;
class ModelTable;
class PlotCanvas;

// The window of the sounding plot: a PlotCanvas filling it, with a vertical and a horizontal
// CanvasScrollBar along its right and bottom edges. The model window creates it on Window > Plot
// and sends it its data through loadModelData; nothing else does. While it is the front window
// it copies and exports the plot picture, prints the plot, switches the model window's distance
// unit and brings the model window forward. Closing it unlinks it from the model window, stores
// its bounds there and lets the model window decide whether the program goes on.
class PlotWindow : public PlotWindowBase
{
    Q_OBJECT

public:
    PlotWindow();

    // Set-up.
    void Layout();
    void CreateControls();
    void CreateControls0();

    // Controls.
    PlotCanvas *myPlotCanvas() const;
    CanvasScrollBar *VertScrollBar() const;
    CanvasScrollBar *HorzScrollBar() const;

    // Control events.
    void myPlotCanvas_linesChanged(PlotCanvas *canvas, LineThing *line);
    void myPlotCanvas_Open(PlotCanvas *canvas);

    // The menu items that the window enables.
    MenuItem *EditCopy() const;
    MenuItem *FileSaveModel() const;
    MenuItem *FilePrint() const;
    MenuItem *Unitsmetersm() const;
    MenuItem *Unitskilometers() const;
    MenuItem *WindowModel() const;

    // Window events.
    void AddMenuHandlers(Window *window) override;
    void Event_Deactivate() override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

    // Menu commands.
    bool EditCopy_Action();
    bool WindowModel_Action();
    bool FileSaveModel_Action();
    bool Unitsmetersm_Action();
    bool Unitskilometers_Action();
    bool FilePrint_Action();

    // The window's own operations.
    bool loadModelData(ModelTable &mt) override;

    QPointer<ModelTable> myModelWindow; // the model window whose data the plot shows

private:
    MenuItem *menuItem(const QString &name) const;
};
