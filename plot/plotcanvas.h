#pragma once

#include "lineoverlay.h"
#include "plotgeometry.h"
#include "plotlook.h"
#include "plotpoint.h"
#include "scrollablecanvas.h"

#include "onebasedlist.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Drawing;
class PlotDrawing;
class Picture;

// The log-log sounding plot of the plot window: the calculated apparent-resistivity curve and
// the observed values against electrode separation. The canvas holds the points (PlotPoint,
// in decades), what the plot looks like (PlotLook) and where it stands (PlotGeometry): it
// chooses the data range from the visible points (plot_bounds), lays out the plot box inside
// the virtual area of its zoom-and-scroll layer (Resize_Canvas), derives the scales
// (set_Scales), draws the plot with DrawPlot (PlotDrawing) into a graphics that the caller
// gives, and carries an overlay of labelled lines (LineOverlay) drawn over the plot.
//
// On the screen the plot is drawn into a picture kept from paint to paint, and drawn anew only
// when what it shows has changed: every change goes through the canvas (the points, the look,
// the geometry, a layout, a scroll, a new size), which marks the picture out of date itself.
// The layout makes room left of the plot for the widest label of the vertical axis; the digits
// of the axis ends are asked of their source at every drawing, and a drawing with other digits
// than the layout made room for lays the plot out anew first.
//
// Events for the instance: open (the canvas has set its defaults), paint (the plot was drawn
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

    // Line overlay.
    void RefreshLine(LineThing &line);
    double XData(int32_t x) const;
    double YData(int32_t y) const;
    void setLinesRawData(LineThing &line) const;
    void SetLinesLimits(LineThing &line) const;
    LineOverlay &lineOverlay() { return m_overlay; }

    // What the plot shows. Each change marks the kept picture out of date.
    const engine::OneBasedList<PlotPoint> &points() const { return m_points; }
    void setPoints(engine::OneBasedList<PlotPoint> points);
    const PlotLook &look() const { return m_look; }
    void setLook(PlotLook look);
    const PlotGeometry &geometry() const { return m_geometry; }
    void setGeometry(const PlotGeometry &geometry);
    // The significant digits of the axis ends' labels are asked of the source at every
    // drawing (the default digits without one), so that a drawing shows the digits in effect.
    void setSignificantDigitsSource(std::function<int32_t()> source);
    int32_t significantDigits() const;

    // The plot was edited by hand; nothing in the program edits it.
    bool isChanged() const { return m_isChanged; }
    void setChanged(bool changed) { m_isChanged = changed; }
    // Drawing for the printer, for the duration of a print.
    bool printingNow() const { return m_printingNow; }
    // The plot as the last paint that drew showed it, and the control-sized buffer that composes
    // the overlay over it; none before the first paint that draws.
    const Picture *offscreenPicture() const { return m_offscreenPicture.get(); }
    const Picture *mBuffer() const { return m_buffer.get(); }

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
    // What a printer's page leaves for the plot: its height and horizontal limits, and the text
    // ascent of the title lines.
    struct PageRoom {
        int32_t height;
        int32_t left;
        int32_t right;
        double ascent;
    };

    PlotDrawing drawing(const PlotGeometry &geometry) const;
    void drawPicture(Graphics &g, int32_t A);
    bool placeOnPage(PlotGeometry &page, const PageRoom &room, double leftRoom) const;
    void drawPrintedPlot(Graphics &g, const PlotGeometry &page);
    void followDigits();
    bool updatePlotPicture(int32_t width, int32_t height);
    void clearAroundPlotBox(Graphics &g) const;
    void invalidate();

    engine::OneBasedList<PlotPoint> m_points;
    PlotLook m_look;
    PlotGeometry m_geometry;
    LineOverlay m_overlay;
    std::function<int32_t()> m_significantDigits;
    bool m_isChanged = false;
    bool m_printingNow = false;
    std::unique_ptr<Picture> m_buffer;
    std::unique_ptr<Picture> m_offscreenPicture;
    bool m_pictureIsCurrent = false; // the kept picture shows the plot as it is now
    int32_t m_layoutDigits = 0;      // the digits of the axis ends that the layout made room for
};
