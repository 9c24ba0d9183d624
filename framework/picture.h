#pragma once

#include <QImage>

#include <memory>

class FolderItem;
class Graphics;
class PainterGraphics;

// An off-screen picture of 32 bits per pixel with transparency, transparent when made. Its
// graphics() draws on it; image() gives the pixels drawn so far.
class Picture
{
public:
    Picture(int width, int height);
    explicit Picture(const QImage &image);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // The picture in a file (PNG, JPEG, BMP ...), or none when it cannot be read.
    static std::unique_ptr<Picture> Open(const FolderItem &file);
    // A new picture of that size, or none when it cannot be made (no size, or no memory for
    // its pixels).
    static std::unique_ptr<Picture> create(int width, int height);

    int Width() const;
    int Height() const;
    Graphics &graphics();
    QImage image() const;

    // Makes every white pixel transparent (the framework's Transparent = 1).
    void makeWhiteTransparent();
    // Lets the mask decide which pixels show: where the mask is black a pixel shows as it is,
    // where it is white it goes, greys between let it show in part. Pixels beyond the mask
    // stay as they are.
    void applyMask(const Picture &mask);
private:
    mutable QImage m_image;
    std::unique_ptr<PainterGraphics> m_graphics;
};
