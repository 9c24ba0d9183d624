#pragma once

#include "linething.h"
#include "scrollablecanvas.h"

#include "engine/onebasedlist.h"
#include "engine/soundingstate.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Drawing;
class Picture;

// The log-log sounding plot of the plot window: the calculated apparent-resistivity curve and
// the observed values against electrode separation. Points are held as parallel lists of base-10
// logarithms (element 0 unused), so one axis unit is one decade and a linear mapping gives the
// log-log plot. The canvas chooses the data range from the visible points (plot_bounds), lays out
// the plot box inside the virtual area of its zoom-and-scroll layer (Resize_Canvas), derives the
// scales and tick units (set_Scales), draws the whole plot with DrawPlot into a graphics that the
// caller gives (an off-screen picture on the screen, a picture for copies, the printer's page)
// and carries an overlay of labelled lines (LineThing) drawn over the plot.
//
// On the screen the plot is drawn into offscreenPicture only when what it shows has changed; a
// paint with nothing changed shows the kept picture. The canvas's own changes of the plot (a
// new range, layout or scales, a scroll, the defaults at opening) mark the picture out of date
// themselves; whoever changes a drawing property by hand calls invalidate.
//
// Events for the instance: open (the canvas has set its defaults), paint (the plot was rendered
// anew into the given graphics), resize (the plot box was laid out) and linesChanged.
class PlotCanvas : public ScrollableCanvas
{
    Q_OBJECT

public:
    PlotCanvas(Window *owner, const QString &name);
    ~PlotCanvas() override;

    // Mapping and layout.
    static double Log10(double x);
    int32_t XS(double x) const;
    int32_t YS(double y) const;
    bool plot_bounds();
    void Resize_Canvas();
    bool set_Scales();

    // Drawing.
    void Plot_Data(Graphics &g);
    void DrawPlot(Graphics &g);
    std::unique_ptr<Picture> MakePicture();
    // What MakePicture draws, as a drawing that can also be written as shapes and text; it
    // draws the canvas as it is when it is used.
    Drawing pictureDrawing();
    void DataChanged();
    bool PrintPicture(Graphics &g, int32_t left, int32_t right, int32_t resolution);
    QString MakeDataText() const;
    void Redraw(Graphics &g, int32_t x, int32_t y, int32_t w, int32_t h);
    bool PrepareBuffer();
    // What the plot shows has changed: the next paint draws offscreenPicture anew.
    void invalidate();
    // The significant digits of the axis ends' labels, asked of the source at every drawing
    // (the default digits without one), so that a drawing shows the digits in effect.
    void setSignificantDigitsSource(std::function<int32_t()> source);
    int32_t significantDigits() const;

    // Line overlay.
    void RefreshLine(LineThing &line);
    double XData(int32_t x) const;
    double YData(int32_t y) const;
    void setLinesRawData(LineThing &line) const;
    void SetLinesLimits(LineThing &line) const;

    int32_t Power = 0;         // decimal exponent of the y tick unit
    bool Box = false;          // draw the frame of the plot box
    bool Lines = false;        // join all visible points; else only those of negative shape
    bool Point = false;        // symbols are drawn when Point and Fill are both set
    bool Fill = false;
    bool Center_Scale = false; // axes through the data origin instead of the box's edges
    bool Axis_Visible = false; // draw the zero lines x = 0 and y = 0
    int32_t x_bottom = 0;      // the plot box in canvas pixels: left edge
    int32_t x_top = 0;         // right edge
    int32_t y_bottom = 0;      // lower edge (the larger pixel y)
    int32_t y_top = 0;         // upper edge
    QString Graph_Title;
    QString X_Label;
    QString Y_Label;
    double x_Max = 0;          // the plotted ranges in decades
    double x_Min = 0;
    double y_Max = 0;
    double y_Min = 0;
    engine::OneBasedList<double> xd_Data; // log10 of the electrode separation (display unit)
    engine::OneBasedList<int32_t> pt_vis; // 0 hidden, 1 shown in ColorVis, 2 shown in ColorSel
    engine::OneBasedList<double> yd_Data; // log10 of the apparent resistivity in ohm-m
    double scale_x = 0;        // pixels per decade of x
    bool boundsSet = false;    // plot_bounds has computed the data range
    double sk = 0;             // pixels per y tick unit
    QColor ColorSel;
    QColor ColorVis;
    QString ViewLine;          // the array's name under the title
    QColor ColorLine;          // the curve and the symbols' borders
    QColor ColorFill;          // the plot box's background
    QColor ColorTicks;         // frame, zero lines, ticks, printed title lines
    double scale_y = 0;        // pixels per decade of y; also scales error bars
    bool fixXlimits = false;   // plot_bounds keeps x_Min and x_Max
    engine::OneBasedList<int32_t> shape; // symbol kind; negative: reached by the curve
    bool ShowAxisLabels = false;
    int32_t symbolSize = 0;    // half-size of a symbol in pixels
    int32_t PowerX = 0;        // decimal exponent of the x tick unit
    double sk_x = 0;           // pixels per x tick unit
    engine::OneBasedList<std::unique_ptr<EditHandle>> EditHandles{2}; // 1 right, 2 left handle
    std::shared_ptr<LineThing> LineEditing;
    std::unique_ptr<Picture> mBuffer; // the control-sized composing buffer
    engine::OneBasedList<std::shared_ptr<LineThing>> mLines;
    std::unique_ptr<Picture> offscreenPicture; // the last rendered plot, kept from paint to paint
    bool isChanged = false;    // the plot was edited by hand
    engine::OneBasedList<double> yd_err; // error half-length in decades; 0 or less: none
    bool x_log = false;
    bool y_log = false;
    engine::OneBasedList<QColor> KeyColor;
    engine::OneBasedList<QString> KeyLabel;
    engine::OneBasedList<int32_t> KeySymbol;
    bool printingNow = false;  // drawing for the printer

Q_SIGNALS:
    void open(PlotCanvas *canvas);
    void paint(PlotCanvas *canvas, Graphics &g);
    void resize(PlotCanvas *canvas);
    void linesChanged(PlotCanvas *canvas, LineThing *line);

protected:
    // Handlers of the zoom-and-scroll layer's events.
    void Open() override;
    void Paint(Graphics &g) override;
    void Resized() override;
    void Scrolled(int32_t dx, int32_t dy) override;
    bool MouseDown(int32_t x, int32_t y) override;
    void MouseDrag(int32_t x, int32_t y) override;

private:
    struct Lengths;

    bool rangesAreValid() const;
    bool layoutIsDrawable() const;
    // The smallest and largest value of the visible points; lowest above highest when none is.
    void visibleExtent(const engine::OneBasedList<double> &values, double &lowest,
                       double &highest) const;
    bool isInBox(int32_t px, int32_t py) const;
    void drawVerticalAxis(Graphics &g, const Lengths &len, int32_t A);
    void drawHorizontalAxis(Graphics &g, const Lengths &len, int32_t B);
    int32_t drawVerticalDecadeTicks(Graphics &g, const Lengths &len, int32_t A);
    int32_t drawHorizontalDecadeTicks(Graphics &g, const Lengths &len, int32_t B);
    int32_t drawVerticalLabels(Graphics &g, const Lengths &len, int32_t A, int32_t decades);
    void drawHorizontalLabels(Graphics &g, const Lengths &len, int32_t B, int32_t decades);
    int32_t drawLinearVerticalAxis(Graphics &g, const Lengths &len, int32_t A);
    void drawLinearHorizontalAxis(Graphics &g, const Lengths &len, int32_t B);
    void drawKey(Graphics &g, const Lengths &len);
    void clearAroundPlotBox(Graphics &g) const;
    bool hasOverlay() const;
    void drawOverlay(Graphics &g);
    void drawPicture(Graphics &g, int32_t A);
    void drawPrintedPlot(Graphics &g, double r);
    bool updatePlotPicture(int32_t width, int32_t height);

    int32_t dpi = 72; // pixels per inch of the output: 72 on screen, the printer's when printing
    bool m_pictureIsCurrent = false; // offscreenPicture shows the plot as it is now
    std::function<int32_t()> m_significantDigits;
    int32_t m_pictureDigits = 0; // the digits that offscreenPicture shows
};
