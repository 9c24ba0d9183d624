#pragma once

#include "onebasedlist.h"

#include <QColor>
#include <QString>

#include <cstdint>

// One entry of the key above the plot: a symbol in a colour, and its text.
struct KeyEntry {
    QColor KeyColor;
    QString KeyLabel;
    int32_t KeySymbol = 0; // a symbol kind of drawSymbol
};

// What the plot shows besides its points: the drawing switches, the titles, the colours and
// the key. The values are those of a plot canvas that has opened; a load sets the labels, the
// array line and the two switches it needs.
struct PlotLook {
    bool Box = true;            // the frame of the plot box
    bool Lines = true;          // join all visible points; else only those of negative shape
    bool Point = true;          // symbols are drawn when Point and Fill are both set
    bool Fill = true;
    bool Center_Scale = false;  // the axes through the data origin instead of the box's edges
    bool Axis_Visible = true;   // the zero lines x = 0 and y = 0
    bool ShowAxisLabels = false; // room for the tick labels and axis titles, and them drawn
    bool x_log = true;          // logarithmic axes
    bool y_log = true;
    QString Graph_Title = QStringLiteral("Apparent Resistivity Sounding");
    QString X_Label;
    QString Y_Label;
    QString ViewLine;           // the array's name under the title
    QColor ColorSel{0x00, 0x00, 0xFF}; // symbols of points shown as selected
    QColor ColorVis{0x7F, 0x7F, 0xFF}; // symbols of the other points shown
    QColor ColorLine{0x00, 0x00, 0x00}; // the curve and the symbols' borders
    QColor ColorFill{0xFF, 0xFF, 0xFF}; // the plot box's background
    QColor ColorTicks{0xBB, 0xBB, 0xBB}; // frame, zero lines, ticks, printed title lines
    engine::OneBasedList<KeyEntry> key;
};
