/*
 * Turns each drawing call into a line of text in a log, with the font, pen and colour settings
 * that apply to it at that moment. Measurements are computed from the text size alone, so results
 * do not depend on the machine's fonts. The log is shared, so it can still be read after the
 * graphics object is gone.
 */
#include "recordinggraphics.h"

#include "object2d.h"
#include "picture.h"

#include <cmath>

namespace {

// Ten significant digits drop the noise of floating-point sums: 0.1 + 0.2 is written as 0.3, and
// 10.0 as 10.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString rect(double x, double y, double width, double height)
{
    return number(x) + u',' + number(y) + u' ' + number(width) + u'x' + number(height);
}

} // namespace

// The log must not be null, because record writes to it without a check.
RecordingGraphics::RecordingGraphics(int width, int height, std::shared_ptr<QStringList> log)
    : m_width(width)
    , m_height(height)
    , m_log(std::move(log))
{
}

void RecordingGraphics::record(const QString &line)
{
    m_log->append(line);
}

// Size 12 gives 9.6, rounded to 10.
int RecordingGraphics::TextAscent() const
{
    return int(std::lround(0.8 * size()));
}

// Size 12 gives 14.4, rounded to 14.
int RecordingGraphics::TextHeight() const
{
    return int(std::lround(1.2 * size()));
}

// Not rounded, unlike the ascent and height: five characters at size 12 are 36 wide.
double RecordingGraphics::StringWidth(const QString &text) const
{
    return 0.6 * size() * text.size();
}

// Divides the length by the characters per line, rounding up. At size 12 a wrap width of 40 holds
// int(40 / 7.2) = 5 characters, so 11 characters need (11 + 4) / 5 = 3 lines. Empty text still
// counts as one line.
int RecordingGraphics::linesFor(const QString &text, double wrapWidth) const
{
    if (wrapWidth <= 0)
        return 1;
    // At least one character per line, or a very narrow width would lead to a division by zero.
    const int perLine = std::max(1, int(wrapWidth / (0.6 * size())));
    return std::max<int>(1, int((text.size() + perLine - 1) / perLine));
}

// Multiplies the already rounded line height, so three lines at size 12 are 3 x 14 = 42 high.
double RecordingGraphics::StringHeight(const QString &text, double wrapWidth) const
{
    return linesFor(text, wrapWidth) * TextHeight();
}

void RecordingGraphics::DrawString(const QString &text, double x, double y, double wrapWidth)
{
    // All values go into one arg call, so a "%1" inside the drawn text stays as it is instead of
    // being filled by a later value.
    record(QStringLiteral("DrawString '%1' %2,%3 wrap %4 font %5 %6%7 %8")
               .arg(text, number(x), number(y), number(wrapWidth), TextFont(), number(size()),
                    Bold() ? QStringLiteral(" bold") : QString(), ForeColor().name()));
}

void RecordingGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    record(QStringLiteral("DrawLine %1,%2 %3,%4 pen %5x%6 %7")
               .arg(number(x1), number(y1), number(x2), number(y2), number(PenWidth()),
                    number(PenHeight()), ForeColor().name()));
}

void RecordingGraphics::DrawRect(double x, double y, double width, double height)
{
    record(QStringLiteral("DrawRect ") + rect(x, y, width, height) + u' ' + ForeColor().name());
}

void RecordingGraphics::FillRect(double x, double y, double width, double height)
{
    record(QStringLiteral("FillRect ") + rect(x, y, width, height) + u' ' + ForeColor().name());
}

void RecordingGraphics::DrawOval(double x, double y, double width, double height)
{
    record(QStringLiteral("DrawOval ") + rect(x, y, width, height) + u' ' + ForeColor().name());
}

void RecordingGraphics::FillOval(double x, double y, double width, double height)
{
    record(QStringLiteral("FillOval ") + rect(x, y, width, height) + u' ' + ForeColor().name());
}

// Records no colour, unlike the other rectangle calls.
void RecordingGraphics::ClearRect(double x, double y, double width, double height)
{
    record(QStringLiteral("ClearRect ") + rect(x, y, width, height));
}

void RecordingGraphics::DrawPicture(const Picture &picture, double x, double y)
{
    record(QStringLiteral("DrawPicture %1x%2 at %3,%4")
               .arg(picture.Width())
               .arg(picture.Height())
               .arg(number(x), number(y)));
}

// The line gives the source rectangle first and the destination second, the reverse of the
// parameter order.
void RecordingGraphics::DrawPicture(const Picture &picture, double x, double y, double width,
                                    double height, double sourceX, double sourceY,
                                    double sourceWidth, double sourceHeight)
{
    record(QStringLiteral("DrawPicture %1x%2 from %3 to %4")
               .arg(picture.Width())
               .arg(picture.Height())
               .arg(rect(sourceX, sourceY, sourceWidth, sourceHeight), rect(x, y, width, height)));
}

void RecordingGraphics::DrawObject(const Object2D &shape, double x, double y)
{
    record(QStringLiteral("DrawObject ") + shape.describe() + u' ' + number(x) + u',' + number(y));
}

// Pages share one log; this line is what separates them.
void RecordingGraphics::NextPage()
{
    record(QStringLiteral("NextPage"));
}
