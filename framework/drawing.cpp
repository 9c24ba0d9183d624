#include "drawing.h"

#include "folderitem.h"
#include "paintergraphics.h"
#include "picture.h"
#include "savedfile.h"

#include <QBuffer>
#include <QSvgGenerator>

namespace {

// The pixels per inch at which SVG viewers show a length given in inches or millimetres.
constexpr int kSvgUnitsPerInch = 96;

} // namespace

Drawing::Drawing(int width, int height, std::function<void(Graphics &)> draw)
    : m_width(width)
    , m_height(height)
    , m_draw(std::move(draw))
{
}

std::unique_ptr<Picture> Drawing::picture() const
{
    std::unique_ptr<Picture> picture = Picture::create(m_width, m_height);
    if (picture)
        m_draw(picture->graphics());
    return picture;
}

bool Drawing::Save(const FolderItem &file, QString *error) const
{
    const bool svgFile = file.Name().endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    const QByteArray bytes = svgFile ? svg() : png();
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("the picture could not be encoded");
        return false;
    }
    return saveFile(file, bytes, error);
}

// The drawing's pixels as the bytes of a PNG file; empty when they cannot be had.
QByteArray Drawing::png() const
{
    const std::unique_ptr<Picture> pixels = picture();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return pixels && pixels->image().save(&buffer, "PNG") ? buffer.data() : QByteArray();
}

// The drawing as the bytes of an SVG file, one pixel to the unit, sized at the 96 units per
// inch of SVG viewers so that it shows as large as on the screen; empty when it has no size.
QByteArray Drawing::svg() const
{
    if (m_width < 1 || m_height < 1)
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(m_width, m_height));
    generator.setViewBox(QRect(0, 0, m_width, m_height));
    generator.setResolution(kSvgUnitsPerInch);
    {
        PainterGraphics g(&generator, m_width, m_height);
        m_draw(g);
    }
    return buffer.data();
}
