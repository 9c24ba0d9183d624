#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// A square handle at one end of an overlay line: width x height pixels centred on (x, y).
struct EditHandle {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A straight line of the plot's overlay, with a colour and a label shown in a white disc at its
// middle. It is held twice: by its raw ends in the plot's data coordinates, which last, and by
// its ends, centre and direction in canvas pixels, which the plot canvas derives again whenever
// its scales change (PlotCanvas::SetLinesLimits). The picture only gives the line's box size.
class LineThing
{
public:
    LineThing();
    ~LineThing();

    // Makes the picture of the line for a box of w x h pixels.
    void resize(int32_t w, int32_t h);
    void refresh();
    std::unique_ptr<EditHandle> leftHandle() const;
    std::unique_ptr<EditHandle> rightHandle() const;
    double trueSlope() const;
    double TrueIntercept(double x) const;

    std::unique_ptr<Picture> image; // the line on a picture the size of its box
    int32_t x = 0;                  // the box's centre in canvas pixels
    int32_t y = 0;
    bool ascending = false;         // rises to the right on the screen: the left end is lower
    double x_raw_left = 0;
    double x_raw_right = 0;
    double y_raw_left = 0;
    double y_raw_right = 0;
    QColor myColor;
    QString label;
    int32_t x_left = 0;
    int32_t x_right = 0;
    int32_t y_left = 0;
    int32_t y_right = 0;
};

// The label of an overlay line centred on (centreX, centreY): a white disc a little wider than
// the text, and the text in black at 9 pixels in Utilities::fontsans.
void drawLineLabel(Graphics &g, const QString &label, double centreX, double centreY);
