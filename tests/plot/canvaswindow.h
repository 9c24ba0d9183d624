#pragma once

#include "canvasscrollbar.h"
#include "plotcanvas.h"
#include "scriptedservices.h"
#include "utilities.h"
#include "window.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <vector>

// A window that holds one plot canvas, with or without two linked scroll bars, for the tests of
// the canvas alone.
class CanvasWindow : public Window
{
public:
    explicit CanvasWindow(int width = 573, int height = 345, bool withBars = false)
    {
        setWidth(width + 16);
        setHeight(height + 16);
        canvas = new PlotCanvas(this, QStringLiteral("myPlotCanvas"));
        canvas->setBounds(0, 0, width, height);
        if (withBars) {
            vBar = new CanvasScrollBar(this, QStringLiteral("VertScrollBar"));
            vBar->setBounds(width, 0, 16, height);
            hBar = new CanvasScrollBar(this, QStringLiteral("HorzScrollBar"));
            hBar->setBounds(0, height, width, 16);
            connect(canvas, &PlotCanvas::open, this, [this](PlotCanvas *c) {
                c->hScrollBar = hBar;
                c->vScrollBar = vBar;
                c->AspectFixed = false;
            });
        }
        Open();
    }

    PlotCanvas *canvas = nullptr;
    CanvasScrollBar *hBar = nullptr;
    CanvasScrollBar *vBar = nullptr;
};

// A test with fonts chosen, scripted services and a plot canvas of the plot window's size.
class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest() { Utilities::SetFonts(); }

    ScopedScriptedServices services;
    CanvasWindow window;
    PlotCanvas &canvas = *window.canvas;
};

// One plotted point as a test gives it: a visible point of the curve unless told otherwise.
struct CurvePoint {
    double x;
    double y;
    int32_t visible = 1;
    int32_t shape = -4;
};

// Changes what the plot looks like, as a whole value.
template <typename Change>
void changeLook(PlotCanvas &canvas, Change change)
{
    PlotLook look = canvas.look();
    change(look);
    canvas.setLook(std::move(look));
}

// Changes where the plot stands by hand, as a whole value.
template <typename Change>
void changeGeometry(PlotCanvas &canvas, Change change)
{
    PlotGeometry geometry = canvas.geometry();
    change(geometry);
    canvas.setGeometry(geometry);
}

// Replaces the canvas's points, as a load does, and lays the plot out anew.
inline void setPoints(PlotCanvas &canvas, const std::vector<CurvePoint> &points)
{
    engine::OneBasedList<PlotPoint> list(int(points.size()));
    for (int i = 1; i <= list.upperBound(); ++i) {
        const CurvePoint &p = points[i - 1];
        list(i) = {p.x, p.y, p.visible, p.shape, -1};
    }
    canvas.setPoints(std::move(list));
    changeLook(canvas, [](PlotLook &look) {
        look.Lines = false;
        look.ShowAxisLabels = true;
    });
    canvas.DataChanged();
}

// A plot box in canvas pixels and the plotted ranges in decades.
struct Box {
    int32_t left, right, top, bottom;
};
struct Ranges {
    double xMin, xMax, yMin, yMax;
};

// Puts the plot box and the ranges in place and computes the scales, as a layout would.
inline void layOut(PlotCanvas &c, Box box, Ranges ranges)
{
    changeGeometry(c, [&](PlotGeometry &g) {
        g.x_bottom = box.left;
        g.x_top = box.right;
        g.y_top = box.top;
        g.y_bottom = box.bottom;
        g.x_Min = ranges.xMin;
        g.x_Max = ranges.xMax;
        g.y_Min = ranges.yMin;
        g.y_Max = ranges.yMax;
        g.boundsSet = true;
    });
    c.set_Scales();
}

// The recorded lines that start with prefix.
inline QStringList linesStartingWith(const QStringList &log, const QString &prefix)
{
    QStringList found;
    for (const QString &line : log)
        if (line.startsWith(prefix))
            found << line;
    return found;
}

// A text shape as the recording shows it: its text, anchor and text size.
struct RecordedLabel {
    QString text;
    int x = 0;
    int y = 0;
    double size = 0;
    double rotation = 0;
};

// The text shapes drawn, in drawing order.
inline std::vector<RecordedLabel> recordedLabels(const QStringList &log)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^DrawObject StringShape '(.*)' font .* (\\S+) rotation (\\S+) \\S+ (-?\\d+),(-?\\d+)$"));
    std::vector<RecordedLabel> labels;
    for (const QString &line : log) {
        const QRegularExpressionMatch m = pattern.match(line);
        if (m.hasMatch())
            labels.push_back({m.captured(1), m.captured(4).toInt(), m.captured(5).toInt(),
                              m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return labels;
}
