#include "linething.h"

#include "graphics.h"
#include "picture.h"
#include "utilities.h"

#include "numbertext.h"

#include <algorithm>

namespace {

constexpr int32_t kHandleSize = 5;
constexpr int kLineWidthPixels = 3;
constexpr double kLabelTextSize = 9;

int32_t imageWidth(const LineThing &line)
{
    return line.image ? line.image->Width() : 0;
}

int32_t imageHeight(const LineThing &line)
{
    return line.image ? line.image->Height() : 0;
}

std::unique_ptr<EditHandle> handleAt(double x, double y)
{
    return std::make_unique<EditHandle>(
        EditHandle{toInt32(x), toInt32(y), kHandleSize, kHandleSize});
}

} // namespace

LineThing::LineThing() = default;
LineThing::~LineThing() = default;

void LineThing::resize(int32_t w, int32_t h)
{
    auto picture = std::make_unique<Picture>(std::max(w, 2), std::max(h, 2));
    Graphics &g = picture->graphics();
    g.setForeColor(myColor);
    g.setPenWidth(kLineWidthPixels);
    g.setPenHeight(kLineWidthPixels);
    if (ascending)
        g.DrawLine(0, h, w, 0);
    else
        g.DrawLine(0, 0, w, h);
    drawLineLabel(g, label, w / 2.0, h / 2.0);
    image = std::move(picture);
}

void LineThing::refresh()
{
    resize(imageWidth(*this), imageHeight(*this));
}

std::unique_ptr<EditHandle> LineThing::leftHandle() const
{
    const double w = imageWidth(*this);
    const double h = imageHeight(*this);
    return ascending ? handleAt(x - w / 2, y + h / 2) : handleAt(x - w / 2, y - h / 2);
}

std::unique_ptr<EditHandle> LineThing::rightHandle() const
{
    const double w = imageWidth(*this);
    const double h = imageHeight(*this);
    return ascending ? handleAt(x + w / 2 - 2, y - h / 2 + 2)
                     : handleAt(x + w / 2 - 2, y + h / 2 - 2);
}

double LineThing::trueSlope() const
{
    return (y_raw_right - y_raw_left) / (x_raw_right - x_raw_left);
}

double LineThing::TrueIntercept(double x) const
{
    return trueSlope() * (x - x_raw_left) + y_raw_left;
}

void drawLineLabel(Graphics &g, const QString &label, double centreX, double centreY)
{
    // The width is measured in the font's size before the label's size is set.
    g.setTextFont(Utilities::fontsans);
    const int32_t sw = toInt32(g.StringWidth(label));
    g.setForeColor(Qt::white);
    g.FillOval(toInt32(centreX - sw / 2.0 - 3), toInt32(centreY - sw / 2.0 - 3), sw + 6, sw + 6);
    g.setForeColor(Qt::black);
    g.setTextSize(kLabelTextSize);
    g.DrawString(label, toInt32(centreX - sw / 2.0), toInt32(centreY + g.TextAscent() / 2.0));
}
