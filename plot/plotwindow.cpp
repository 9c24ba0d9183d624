/*
 * Hosts the plot canvas and its two scroll bars and connects them to the model window, whose data
 * arrives through loadModelData. That call also sets myModelWindow, which the unit commands, the
 * status text and the closing steps rely on; it is a QPointer, so each use tests it first. Edits
 * flow the other way: a changed canvas enables the model window's FromPlotButton when this window
 * is deactivated. Controls and menu items are found by name, so the names used here must match
 * those they were created with.
 */
#include "plotwindow.h"

#include "canvasscrollbar.h"
#include "plotcanvas.h"

#include "clipboard.h"
#include "drawing.h"
#include "graphics.h"
#include "label.h"
#include "menu.h"
#include "menuitem.h"
#include "modeltable.h"
#include "picture.h"
#include "printjob.h"
#include "system.h"
#include "unixbutton.h"
#include "windowbounds.h"

#include <cmath>

PlotWindow::PlotWindow()
{
    Layout();
    CreateControls();
    // Open comes last, when the controls exist and the canvas's open signal is connected to its
    // handler.
    Open();
}

void PlotWindow::Layout()
{
    setTitle(QStringLiteral("Plot Window"));
    setWidth(587);
    setHeight(358);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setResizable(true);
    setTitleButtons(true, true, true);
    setMenuBar(Menu::instance());
}

void PlotWindow::CreateControls()
{
    CreateControls0();
    connect(myPlotCanvas(), &PlotCanvas::open, this, &PlotWindow::myPlotCanvas_Open);
    connect(myPlotCanvas(), &PlotCanvas::linesChanged, this,
            &PlotWindow::myPlotCanvas_linesChanged);
    // The digits are read at each call instead of being stored, so the canvas follows the model
    // window's present setting and falls back to the default once that window is gone.
    myPlotCanvas()->setSignificantDigitsSource([this] {
        return myModelWindow ? myModelWindow->state.significantDigits
                             : engine::SoundingState::defaultSignificantDigits;
    });
}

void PlotWindow::CreateControls0()
{
    auto *canvas = new PlotCanvas(this, QStringLiteral("myPlotCanvas"));
    // Canvas and bars overlap the window's edges by one pixel: the canvas runs from -1 to -1 + 573
    // = 572, where the vertical bar starts, and that bar ends at 572 + 16 = 588, one more than the
    // window's width of 587.
    canvas->setBounds(-1, -1, 573, 345);
    canvas->setLocks(true, true, true, true);
    canvas->setTabIndex(0);

    auto *vertical = new CanvasScrollBar(this, QStringLiteral("VertScrollBar"));
    vertical->setBounds(572, -1, 16, 345);
    vertical->setLocks(false, true, true, true);
    vertical->setTabIndex(1);

    auto *horizontal = new CanvasScrollBar(this, QStringLiteral("HorzScrollBar"));
    horizontal->setBounds(-1, 343, 573, 16);
    horizontal->setLocks(true, false, true, true);
    horizontal->setTabIndex(2);

    for (CanvasScrollBar *bar : {vertical, horizontal}) {
        // These are starting values; once a bar is attached to the canvas, ResetScrollBars sets
        // its maximum, page step and value from the real sizes.
        bar->setLiveScroll(false);
        bar->setMinimum(0);
        bar->setMaximum(100);
        bar->setValue(0);
        bar->setLineStep(1);
        bar->setPageStep(20);
    }
}

PlotCanvas *PlotWindow::myPlotCanvas() const
{
    return findControl<PlotCanvas>(QStringLiteral("myPlotCanvas"));
}

CanvasScrollBar *PlotWindow::VertScrollBar() const
{
    return findControl<CanvasScrollBar>(QStringLiteral("VertScrollBar"));
}

CanvasScrollBar *PlotWindow::HorzScrollBar() const
{
    return findControl<CanvasScrollBar>(QStringLiteral("HorzScrollBar"));
}

void PlotWindow::myPlotCanvas_linesChanged(PlotCanvas *, LineThing *)
{
    if (myModelWindow)
        myModelWindow->StatusText()->setText(QStringLiteral("Model produced times, plot edited"));
}

// Hands the canvas its bars, which exist only as the window's controls; the canvas skips a bar
// that is null. With AspectFixed off, width and height can be scaled apart, and a size change made
// from one bar takes effect at once in ResizeFromScrollbar.
void PlotWindow::myPlotCanvas_Open(PlotCanvas *canvas)
{
    canvas->hScrollBar = HorzScrollBar();
    canvas->vScrollBar = VertScrollBar();
    canvas->scHeight = canvas->Height();
    canvas->scWidth = canvas->Width();
    canvas->AspectFixed = false;
    VertScrollBar()->LinkTo(true, canvas);
    HorzScrollBar()->LinkTo(false, canvas);
}

MenuItem *PlotWindow::EditCopy() const { return menuItem(QStringLiteral("EditCopy")); }
MenuItem *PlotWindow::FileSaveModel() const { return menuItem(QStringLiteral("FileSaveModel")); }
MenuItem *PlotWindow::FilePrint() const { return menuItem(QStringLiteral("FilePrint")); }
MenuItem *PlotWindow::Unitsmetersm() const { return menuItem(QStringLiteral("Unitsmetersm")); }
MenuItem *PlotWindow::Unitskilometers() const { return menuItem(QStringLiteral("Unitskilometers")); }
MenuItem *PlotWindow::WindowModel() const { return menuItem(QStringLiteral("WindowModel")); }

void PlotWindow::AddMenuHandlers(Window *)
{
    AddMenuHandler(QStringLiteral("EditCopy"), &PlotWindow::EditCopy_Action);
    AddMenuHandler(QStringLiteral("WindowModel"), &PlotWindow::WindowModel_Action);
    AddMenuHandler(QStringLiteral("FileSaveModel"), &PlotWindow::FileSaveModel_Action);
    AddMenuHandler(QStringLiteral("Unitsmetersm"), &PlotWindow::Unitsmetersm_Action);
    AddMenuHandler(QStringLiteral("Unitskilometers"), &PlotWindow::Unitskilometers_Action);
    AddMenuHandler(QStringLiteral("FilePrint"), &PlotWindow::FilePrint_Action);
}

void PlotWindow::Event_Deactivate()
{
    // Only an edited plot has something to send back; loadModelData clears the changed flag, so a
    // fresh load does not enable the button.
    if (myPlotCanvas()->isChanged() && myModelWindow)
        myModelWindow->FromPlotButton()->setEnabled(true);
}

// The shared bar's commands that the plot window does not take (the model window's saving of
// data, array and model values) are off while it is in front.
void PlotWindow::Event_EnableMenuItems()
{
    disableCommandsNotTaken();
    EditCopy()->setEnabled(true);
    WindowModel()->setEnabled(true);
    FileSaveModel()->setEnabled(true);
    Unitskilometers()->setEnabled(true);
    Unitsmetersm()->setEnabled(true);
    FilePrint()->setEnabled(true);
    const QString saveAs = QStringLiteral("Save As...");
    // The menu bar is shared between windows, so the item may carry another wording; it is set
    // only when it differs.
    if (FileSaveModel()->Text() != saveAs)
        FileSaveModel()->setText(saveAs);
}

// The plot window never refuses to close. It unlinks itself only when it really closes: a quit
// that another window cancels afterwards leaves it open and still linked.
bool PlotWindow::Event_CancelClose(bool)
{
    return false;
}

void PlotWindow::Event_Close()
{
    // Without a model window there is nothing to unlink and nowhere to store the bounds.
    if (!myModelWindow)
        return;
    myModelWindow->myPlotWindow = nullptr;
    myModelWindow->FromPlotButton()->setEnabled(false);
    myModelWindow->plotWinLimits = Utilities::boundsOf(*this);
    // Called last, when the link is cleared and the bounds are stored, because the model window
    // then decides whether the program goes on.
    myModelWindow->checkClosedWindows();
}

bool PlotWindow::EditCopy_Action()
{
    // When no picture can be made, the clipboard keeps what it holds.
    if (const std::unique_ptr<Picture> picture = myPlotCanvas()->MakePicture())
        Clipboard().setPicture(*picture);
    return true;
}

bool PlotWindow::WindowModel_Action()
{
    if (myModelWindow)
        myModelWindow->Show();
    return true;
}

bool PlotWindow::FileSaveModel_Action()
{
    return ExportPicture(myPlotCanvas()->pictureDrawing());
}

bool PlotWindow::Unitsmetersm_Action()
{
    return myModelWindow && myModelWindow->changeToMeters();
}

bool PlotWindow::Unitskilometers_Action()
{
    return myModelWindow && myModelWindow->changeTokm();
}

bool PlotWindow::FilePrint_Action()
{
    // A job without graphics prints nothing and gives false. The job stays in scope until
    // PrintPicture returns, as the drawing goes through its graphics.
    const PrintJob job = PrintJob::Start();
    return job.graphics
        && myPlotCanvas()->PrintPicture(*job.graphics, 0, job.graphics->Width(), job.resolution);
}

// Works on copies of the canvas's points and look and hands them back whole. Points 1 to n take
// the calculated curve and n + 1 to 2n the observed values, so with 10 spacings the observed value
// of spacing 3 is point 13. DataChanged and Refresh follow once both copies are in place, so that
// they see points and titles that belong together.
bool PlotWindow::loadModelData(ModelTable &mt)
{
    PlotCanvas &c = *myPlotCanvas();
    const engine::SoundingState &state = mt.state;
    const int n = state.numSpacings();
    // A hidden observed point keeps its last place; nothing shows it.
    engine::OneBasedList<PlotPoint> points = c.points();
    if (points.upperBound() != 2 * n)
        points.resize(2 * n);
    for (int i = 1; i <= n; ++i) {
        // A spacing or a calculated value without a logarithm has no place on the plot.
        const double x = PlotCanvas::Log10(state.sounding(i).x / state.distanceUnit);
        // Log10 gives minus infinity for 0 and NaN for a negative value, which the isfinite tests
        // below turn into a hidden point. An x of 500 with a distanceUnit of 1000 is plotted at
        // log10(0.5), about -0.301.
        const double y = PlotCanvas::Log10(state.sounding(i).appResistivity);
        // Shape -4 is the single-pixel symbol, and its sign lets the curve join these points
        // although Lines is switched off below. The observed points get shape 1, a circle that the
        // curve passes by. The error of -1 means no bar.
        points(i) = {x, y, std::isfinite(x) && std::isfinite(y) ? 1 : 0, -4, -1};
    }
    for (int i = 1; i <= n; ++i) {
        const double x = points(i).xd_Data;
        // Spacings beyond the last observation read as 0 and so end up hidden, like values that
        // are zero or negative.
        const double v = i <= state.observations.upperBound() ? state.observations(i).appResistivity : 0;
        if (v > 0 && std::isfinite(x))
            points(n + i) = {x, PlotCanvas::Log10(v), 1, 1, -1};
        else
            points(n + i).pt_vis = 0;
    }
    c.setPoints(std::move(points));
    PlotLook look = c.look();
    look.Lines = false;
    look.ShowAxisLabels = true;
    look.X_Label = engine::inKilometres(state.distanceUnit) ? QStringLiteral("Electrode Separation (km)")
                                                            : QStringLiteral("Electrode Separation (m)");
    look.Y_Label = QStringLiteral("Apparent Resistivity (ohm-m)");
    // From here on the commands and window events act on this model window; a later load from
    // another one replaces the link.
    myModelWindow = &mt;
    look.ViewLine = state.whichArray == engine::ArrayType::Wenner ? QStringLiteral("Wenner Array")
                                          : QStringLiteral("Schlumberger Array");
    c.setLook(std::move(look));
    c.DataChanged();
    c.Refresh(true);
    // Cleared at the very end, so that nothing done while loading counts as an edit in
    // Event_Deactivate.
    c.setChanged(false);
    return true;
}

MenuItem *PlotWindow::menuItem(const QString &name) const
{
    return menuBar()->Child(name);
}
