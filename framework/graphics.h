#pragma once

#include <QColor>
#include <QString>

class Object2D;
class Picture;

// A drawing context: of a canvas, a picture, a printer page or a test recording. Coordinates
// and lengths are device pixels from the top-left corner; TextSize is the font's pixel size
// (0 is the default size). Text is placed by its baseline: DrawString puts the left end of the
// first line at x and its baseline at y; a wrap width above 0 wraps the text into lines no
// wider than that. The pen (PenWidth x PenHeight) draws lines and outlines: a rectangle, so a
// vertical line is as thick as the pen is wide and a horizontal one as it is high; outlines lie
// inside the rectangle they frame.
class Graphics
{
public:
    virtual ~Graphics() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The drawing state, read by the operations below.
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    int PenWidth() const { return m_penWidth; }
    void setPenWidth(int pixels) { m_penWidth = pixels; }
    int PenHeight() const { return m_penHeight; }
    void setPenHeight(int pixels) { m_penHeight = pixels; }
    QString TextFont() const { return m_family; } // "System" is the application's font
    void setTextFont(const QString &family) { m_family = family; }
    double TextSize() const { return m_textSize; }
    void setTextSize(double pixels) { m_textSize = pixels; }
    bool Bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool Italic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }
    // Takes over another context's drawing state.
    void setStateFrom(const Graphics &other);

    // Measures in the current font.
    virtual int TextAscent() const = 0;
    virtual int TextHeight() const = 0; // the line height
    virtual double StringWidth(const QString &text) const = 0;
    virtual double StringHeight(const QString &text, double wrapWidth) const = 0;

    // Drawing in the foreground colour.
    virtual void DrawString(const QString &text, double x, double y, double wrapWidth = 0) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawRect(double x, double y, double width, double height) = 0;
    virtual void FillRect(double x, double y, double width, double height) = 0;
    virtual void DrawOval(double x, double y, double width, double height) = 0;
    virtual void FillOval(double x, double y, double width, double height) = 0;
    // Makes the rectangle transparent again (white on devices without transparency).
    virtual void ClearRect(double x, double y, double width, double height) = 0;
    // The whole picture at (x, y), unscaled.
    virtual void DrawPicture(const Picture &picture, double x, double y) = 0;
    // The source rectangle of the picture scaled into the destination rectangle.
    virtual void DrawPicture(const Picture &picture, double x, double y, double width,
                             double height, double sourceX, double sourceY, double sourceWidth,
                             double sourceHeight) = 0;
    // A vector shape placed at (x, y).
    virtual void DrawObject(const Object2D &shape, double x, double y) = 0;
    // Printing: ends the page and starts the next one (nothing elsewhere).
    virtual void NextPage() = 0;

private:
    QColor m_foreColor = Qt::black;
    int m_penWidth = 1;
    int m_penHeight = 1;
    QString m_family = QStringLiteral("System");
    double m_textSize = 0;
    bool m_bold = false;
    bool m_italic = false;
};
