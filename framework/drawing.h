#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class FolderItem;
class Graphics;
class Picture;

// A picture given as the drawing that makes it: a size and a function that draws it on any
// graphics. It is drawn when it is used, on pixels (a Picture, a PNG file) or as vector shapes
// and text (an SVG file), so the same drawing code serves both; it shows what its function
// draws at that moment, so it is used while what it draws is at hand.
class Drawing
{
public:
    Drawing(int width, int height, std::function<void(Graphics &)> draw);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The drawing on a new picture of its size; none when the picture cannot be made (no size,
    // or no memory for its pixels).
    std::unique_ptr<Picture> picture() const;
    // Writes the drawing to the file, atomically (saveFile): as SVG shapes and text when the
    // file's name ends in ".svg", as a PNG of its pixels otherwise. False, with the old file as
    // it was and the reason in error when given, when it cannot be written.
    bool Save(const FolderItem &file, QString *error = nullptr) const;

private:
    QByteArray png() const;
    QByteArray svg() const;

    int m_width;
    int m_height;
    std::function<void(Graphics &)> m_draw;
};
