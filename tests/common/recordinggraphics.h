#pragma once

#include "graphics.h"

#include <QStringList>

#include <memory>

// A Graphics that draws nothing and records every drawing operation as one line of text, e.g.
// "DrawString 'Layer' 10,20 wrap 0" or "FillRect 0,0 50x16 #b0b0b0". Its font metrics are fixed
// and simple, so tests can compute positions by hand: every character is 0.6 x TextSize wide
// (TextSize 0 counts as 12), the ascent is 0.8 x TextSize and the line height 1.2 x TextSize,
// rounded to whole pixels; a wrap width breaks the text after the last character that fits.
class RecordingGraphics : public Graphics
{
public:
    RecordingGraphics(int width, int height,
                      std::shared_ptr<QStringList> log = std::make_shared<QStringList>());

    const QStringList &log() const { return *m_log; }
    std::shared_ptr<QStringList> sharedLog() const { return m_log; }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    int TextAscent() const override;
    int TextHeight() const override;
    double StringWidth(const QString &text) const override;
    double StringHeight(const QString &text, double wrapWidth) const override;

    void DrawString(const QString &text, double x, double y, double wrapWidth = 0) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRect(double x, double y, double width, double height) override;
    void FillRect(double x, double y, double width, double height) override;
    void DrawOval(double x, double y, double width, double height) override;
    void FillOval(double x, double y, double width, double height) override;
    void ClearRect(double x, double y, double width, double height) override;
    void DrawPicture(const Picture &picture, double x, double y) override;
    void DrawPicture(const Picture &picture, double x, double y, double width, double height,
                     double sourceX, double sourceY, double sourceWidth,
                     double sourceHeight) override;
    void DrawObject(const Object2D &shape, double x, double y) override;
    void NextPage() override;

private:
    double size() const { return TextSize() > 0 ? TextSize() : 12; }
    int linesFor(const QString &text, double wrapWidth) const;
    void record(const QString &line);

    const int m_width;
    const int m_height;
    const std::shared_ptr<QStringList> m_log;
};
