/*
 * Keeps the pixels in one premultiplied ARGB image and lends it to a PainterGraphics, made on
 * first use, that draws straight into it. Methods that read or change pixels directly suspend that
 * graphics first; its next drawing call begins the painter again.
 */
#include "picture.h"

#include "folderitem.h"
#include "paintergraphics.h"

#include <QPainter>

// Negative sizes become 0 and give an empty image.
Picture::Picture(int width, int height)
    : m_image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied)
{
    m_image.fill(Qt::transparent);
}

Picture::Picture(const QImage &image)
    : m_image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
}

Picture::~Picture() = default;

std::unique_ptr<Picture> Picture::Open(const FolderItem &file)
{
    QImage image;
    if (file.isNull() || !image.load(file.AbsolutePath()))
        return nullptr;
    return std::make_unique<Picture>(image);
}

std::unique_ptr<Picture> Picture::create(int width, int height)
{
    if (width < 1 || height < 1)
        return nullptr;
    auto picture = std::make_unique<Picture>(width, height);
    // The constructor cannot report failure, but a QImage that got no memory has width and height
    // 0, so comparing sizes finds it.
    if (picture->Width() != width || picture->Height() != height)
        return nullptr;
    return picture;
}

int Picture::Width() const
{
    return m_image.width();
}

int Picture::Height() const
{
    return m_image.height();
}

Graphics &Picture::graphics()
{
    if (!m_graphics)
        m_graphics = std::make_unique<PainterGraphics>(&m_image, Width(), Height());
    return *m_graphics;
}

QImage Picture::image() const
{
    if (m_graphics)
        m_graphics->suspend();
    return m_image;
}

void Picture::makeWhiteTransparent()
{
    if (m_graphics)
        m_graphics->suspend();
    // Only opaque white matches: half-transparent white is stored premultiplied, as about 128 in
    // every channel, and stays.
    for (int y = 0; y < m_image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x)
            if (line[x] == qRgb(255, 255, 255))
                line[x] = qRgba(0, 0, 0, 0);
    }
}

void Picture::applyMask(const Picture &mask)
{
    if (m_graphics)
        m_graphics->suspend();
    // A mask's transparent pixels count as white.
    QImage shades(mask.image().size(), QImage::Format_Grayscale8);
    shades.fill(Qt::white);
    QPainter(&shades).drawImage(0, 0, mask.image());
    const int width = std::min(m_image.width(), shades.width());
    const int height = std::min(m_image.height(), shades.height());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        const uchar *shade = shades.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // The pixels are premultiplied: every channel takes the share that shows.
            const int shows = 255 - shade[x];
            // A shade of 55 gives shows = 200, so an opaque red pixel goes from 255 to 200 in both
            // red and alpha. Scaling alpha alone would leave colours larger than their alpha,
            // which premultiplied pixels must not have.
            line[x] = qRgba(qRed(line[x]) * shows / 255, qGreen(line[x]) * shows / 255,
                            qBlue(line[x]) * shows / 255, qAlpha(line[x]) * shows / 255);
        }
    }
}
