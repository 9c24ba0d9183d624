#pragma once

#include "linething.h"

#include "onebasedlist.h"

#include <QRect>

#include <memory>

class Graphics;
struct PlotGeometry;

// The plot's overlay of labelled lines (LineThing) and the two handles of the line being
// edited. A line lasts by its raw ends in the plot's data coordinates; its pixel ends, centre,
// direction and picture follow the scales (followScales). The overlay is drawn over the plot
// at every paint, so it is no part of the plot's kept picture.
class LineOverlay
{
public:
    const engine::OneBasedList<std::shared_ptr<LineThing>> &mLines() const { return m_lines; }
    void append(std::shared_ptr<LineThing> line);
    // The line being edited, whose handles the next scale computation places.
    const std::shared_ptr<LineThing> &LineEditing() const { return m_lineEditing; }
    void setLineEditing(std::shared_ptr<LineThing> line);
    // Handle 1 is the right one of the line being edited, 2 the left one; none before the
    // scales placed them.
    const EditHandle *EditHandles(int index) const;
    // No line, no edited line, no handle.
    void clear();
    bool isEmpty() const;

    // Each line's pixel ends, centre, direction and picture from its raw ends, and the edited
    // line's handles, at the geometry's scales.
    void followScales(const PlotGeometry &geometry);
    // The lines with their labels, then the handles, with a pen of 3 pixels.
    void draw(Graphics &g) const;
    // The lines straight between their raw ends, as the picture of the plot shows them.
    void drawAtRawEnds(Graphics &g, const PlotGeometry &geometry) const;
    // The square a line and its handles cover in canvas pixels.
    QRect regionOf(const LineThing &line) const;

    static void SetLinesLimits(LineThing &line, const PlotGeometry &geometry);
    static void setLinesRawData(LineThing &line, const PlotGeometry &geometry);

private:
    engine::OneBasedList<std::shared_ptr<LineThing>> m_lines;
    engine::OneBasedList<std::unique_ptr<EditHandle>> m_editHandles{2};
    std::shared_ptr<LineThing> m_lineEditing;
};
