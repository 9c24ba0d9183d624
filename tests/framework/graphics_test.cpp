#include "paintergraphics.h"
#include "drawing.h"
#include "failingfilecalls.h"
#include "folderitem.h"
#include "picture.h"
#include "savedfile.h"
#include "scriptedservices.h"
#include "system.h"

#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The number of pixels of the picture that are exactly the colour.
int countPixels(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

QByteArray contentOf(const FolderItem &file)
{
    QFile f(file.AbsolutePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Picture, StartsTransparentAndKeepsWhatItsGraphicsDrew)
{
    Picture picture(20, 10);
    EXPECT_EQ(picture.image().pixelColor(5, 5).alpha(), 0);
    picture.graphics().setForeColor(Qt::red);
    picture.graphics().FillRect(2, 2, 4, 3);
    EXPECT_EQ(countPixels(picture.image(), Qt::red), 12);
    picture.graphics().FillRect(10, 2, 1, 1); // drawing goes on after the pixels were read
    EXPECT_EQ(countPixels(picture.image(), Qt::red), 13);
}

TEST(PainterGraphics, OutlinesCoverExactlyTheRectanglesEdgeInsideIt)
{
    struct Case
    {
        const char *name;
        int pen;
        int expected; // pixels of the outline of a 10 x 6 rectangle
    };
    const Case cases[] = {
        {"one pixel pen", 1, 2 * 10 + 2 * 4},
        {"two pixel pen", 2, 2 * 2 * 10 + 2 * 2 * 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(30, 20);
        Graphics &g = picture.graphics();
        g.setPenWidth(c.pen);
        g.setPenHeight(c.pen);
        g.DrawRect(5, 5, 10, 6);
        const QImage image = picture.image();
        EXPECT_EQ(countPixels(image, Qt::black), c.expected);
        EXPECT_EQ(image.pixelColor(4, 5).alpha(), 0);   // nothing outside
        EXPECT_EQ(image.pixelColor(15, 10).alpha(), 0);
    }
}

// The pen is a rectangle: a vertical line is as thick as the pen is wide, a horizontal one as
// the pen is high.
TEST(PainterGraphics, ALineIsAsThickAsThePenAcrossIt)
{
    struct Case
    {
        const char *name;
        int width, height;  // of the pen
        int firstColumn;    // of the vertical line drawn at x = 10
        int firstRow;       // of the horizontal line drawn at y = 30
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 10, 30},
        {"three pixels", 3, 3, 9, 29},
        {"one wide, three high", 1, 3, 10, 29},
        {"three wide, one high", 3, 1, 9, 30},
        {"two wide, four high", 2, 4, 9, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(60, 60);
        Graphics &g = picture.graphics();
        g.setPenWidth(c.width);
        g.setPenHeight(c.height);
        g.DrawLine(10, 5, 10, 20);
        g.DrawLine(20, 30, 50, 30);
        const QImage image = picture.image();
        for (int x = 0; x < 20; ++x) { // across the vertical line, halfway down
            SCOPED_TRACE(x);
            EXPECT_EQ(image.pixelColor(x, 12) == Qt::black, x >= c.firstColumn && x < c.firstColumn + c.width);
        }
        for (int y = 22; y < 40; ++y) { // across the horizontal line, halfway along
            SCOPED_TRACE(y);
            EXPECT_EQ(image.pixelColor(35, y) == Qt::black, y >= c.firstRow && y < c.firstRow + c.height);
        }
    }
}

TEST(PainterGraphics, WrappedTextIsAsHighAsItsLines)
{
    Picture picture(200, 100);
    Graphics &g = picture.graphics();
    g.setTextSize(12);
    const double line = g.StringHeight(QStringLiteral("Layer"), 0);
    EXPECT_GT(line, 0);
    EXPECT_EQ(g.StringHeight(QStringLiteral("one two three four"), g.StringWidth(QStringLiteral("three "))),
              4 * line);
    EXPECT_EQ(g.StringHeight(QStringLiteral("a\nb"), 0), 2 * line);
    EXPECT_EQ(g.StringHeight(QString(), 50), line); // an empty cell is one line high
}

TEST(Picture, WhiteBecomesTransparent)
{
    Picture picture(4, 1);
    picture.graphics().setForeColor(Qt::white);
    picture.graphics().FillRect(0, 0, 2, 1);
    picture.graphics().setForeColor(Qt::blue);
    picture.graphics().FillRect(2, 0, 2, 1);
    picture.makeWhiteTransparent();
    EXPECT_EQ(picture.image().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(picture.image().pixelColor(3, 0), QColor(Qt::blue));
}

// A drawing of a black square in the top left quarter.
Drawing squareDrawing(int width, int height)
{
    return Drawing(width, height, [](Graphics &g) {
        g.setForeColor(Qt::black);
        g.FillRect(0, 0, g.Width() / 2, g.Height() / 2);
    });
}

// An export that fails at any step keeps the old file, says why and reports no success.
TEST(Drawing, EveryFailedExportKeepsTheOldFileAndTellsWhy)
{
    ScopedScriptedServices services;
    QTemporaryDir dir;
    const Drawing drawing = squareDrawing(20, 10);
    for (const char *name : {"plot.png", "plot.svg"}) {
        SCOPED_TRACE(name);
        const FolderItem file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(drawing.Save(file));
        const QByteArray old = contentOf(file);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        for (const SaveFault &fault : everySaveFault(old.size())) {
            SCOPED_TRACE(fault.name.toStdString());
            services->messages.clear();
            services->exportAnswers.push_back(file);
            bool exported = true;
            {
                const FailingFileCalls failing(fault);
                exported = ExportPicture(drawing);
            }
            EXPECT_FALSE(exported);
            EXPECT_EQ(services->messages, QStringList{couldNotSaveMessage(file, qt_error_string(fault.error))});
            EXPECT_EQ(contentOf(file), old);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        }
    }
}

// A drawing is drawn anew for each use: as shapes in an SVG file, as pixels on a picture and in
// a PNG file.
TEST(Drawing, SavesAsSvgShapesOrPngPixelsByTheFilesName)
{
    QTemporaryDir dir;
    const Drawing drawing = squareDrawing(8, 8);
    ASSERT_TRUE(drawing.Save(FolderItem(dir.filePath(QStringLiteral("plot.svg")))));
    ASSERT_TRUE(drawing.Save(FolderItem(dir.filePath(QStringLiteral("plot.png")))));
    QFile svg(dir.filePath(QStringLiteral("plot.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray svgText = svg.readAll();
    EXPECT_TRUE(svgText.contains("<svg"));
    EXPECT_TRUE(svgText.contains("viewBox=\"0 0 8 8\""));
    EXPECT_TRUE(svgText.contains("<path") || svgText.contains("<rect"));
    EXPECT_FALSE(svgText.contains("<image"));
    auto png = Picture::Open(FolderItem(dir.filePath(QStringLiteral("plot.png"))));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Width(), 8);
    EXPECT_EQ(png->image().pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(png->image().pixelColor(6, 6).alpha(), 0);
    const std::unique_ptr<Picture> picture = drawing.picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image(), png->image());
    EXPECT_FALSE(drawing.Save(FolderItem(dir.filePath(QStringLiteral("no/such/plot.png")))));
    EXPECT_FALSE(drawing.Save(FolderItem(dir.filePath(QStringLiteral("no/such/plot.svg")))));
    // Nothing to draw on: no picture, no file.
    EXPECT_EQ(squareDrawing(0, 8).picture(), nullptr);
    EXPECT_FALSE(squareDrawing(8, 0).Save(FolderItem(dir.filePath(QStringLiteral("empty.svg")))));
}
