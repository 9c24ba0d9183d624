#include "canvasscrollbar.h"
#include "canvaswindow.h"
#include "plotcanvas.h"
#include "plotwindow.h"

#include "app.h"
#include "label.h"
#include "menu.h"
#include "menuuser.h"
#include "listbox.h"
#include "textfield.h"
#include "menuitem.h"
#include "modeltable.h"
#include "picture.h"
#include "popupmenu.h"
#include "prefswindow.h"
#include "printjob.h"
#include "pushbutton.h"
#include "qtservices.h"
#include "recordinggraphics.h"
#include "scriptedservices.h"
#include "temporaryconfighome.h"
#include "unixbutton.h"
#include "utilities.h"

#include "formattedstring.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kLogTolerance = 1e-12;

class PlotWindowTest : public ::testing::Test
{
protected:
    PlotWindowTest()
    {
        Utilities::SetFonts();
        PlotWindowBase::setFactory([] { return new PlotWindow; });
        mt = ModelTable::instance();
        PrintJob::PageSettings.clear(); // as at the start of a run
    }
    ~PlotWindowTest() override
    {
        // Whatever is left open is taken down without asking.
        PlotWindowBase::setFactory({});
        while (WindowCount() > 0)
            delete WindowAt(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PlotWindow *openPlot()
    {
        EXPECT_TRUE(mt->WindowPlot_Action());
        return static_cast<PlotWindow *>(mt->myPlotWindow.data());
    }
    // Chooses the significant digits in Preferences, opened from the plot window's menu bar.
    void chooseDigits(const PlotWindow &plot, int digits)
    {
        app.setMenuBar(Menu::instance());
        chooseFromMenuBar(plot, QStringLiteral("EditPreferences"));
        app.setMenuBar(nullptr);
        PrefsWindow *prefs = PrefsWindow::instance(*mt);
        prefs->PopupMenu1()->setListIndex(digits - 1);
        QTest::mouseClick(prefs->OKButton()->widget(), Qt::LeftButton);
    }
    // Types an observed value into the data table, leaves the cell as the user does (the
    // window takes the value) and lets the table report the change.
    void observe(int row, const QString &text)
    {
        mt->TimesListBox()->setCell(row, 1, text);
        mt->TimesListBox_CellLostFocus(mt->TimesListBox(), row, 1);
        mt->TimesListBox()->setListIndex(row);
        mt->TimesListBox()->setListIndex(-1);
    }

    ScopedScriptedServices services;
    TemporaryConfigHome config;
    App app;
    ModelTable *mt = nullptr;
};

// The plot as a new picture of the canvas's size shows it now.
QImage freshPlot(PlotCanvas &c)
{
    Picture fresh(c.Width(), c.Height());
    fresh.graphics().setForeColor(Qt::white);
    fresh.graphics().FillRect(0, 0, c.Width(), c.Height());
    c.DrawPlot(fresh.graphics());
    return fresh.image();
}

// What the window shows of the plot, painted as the window system asks for it.
QImage shownPlot(PlotCanvas &c)
{
    return c.widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A pixel within `radius` of the point is darker than `lightness`: part of the black curve
// (an antialiased line of one pixel may spread over two, each half as dark).
bool inkNear(const QImage &image, QPoint at, int radius, int lightness = 100)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y).lightness() < lightness)
                return true;
    return false;
}

// The leftmost and the rightmost column of the dark pixels within an area.
struct InkColumns {
    int left;
    int right;
    int width() const { return std::max(right - left + 1, 0); }
};

InkColumns inkColumns(const QImage &image, const QRect &area)
{
    InkColumns ink{area.right() + 1, area.left() - 1};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

// The columns from the leftmost to the rightmost dark pixel within the area; 0 when none is.
int inkWidth(const QImage &image, const QRect &area)
{
    return inkColumns(image, area).width();
}

// A zoom drags a rectangle over the plot; what the rectangle held fills the view: each point
// inside it shows where the rectangle, stretched over the whole control, puts it.
class PlotZoomTest : public PlotWindowTest
{
protected:
    PlotZoomTest()
    {
        // A curve that falls to a minimum, rises to a maximum and falls again.
        mt->state.layers.resize(4);
        mt->state.layers(1) = {2.0, 100.0, false, false};
        mt->state.layers(2) = {6.0, 10.0, false, false};
        mt->state.layers(3) = {40.0, 800.0, false, false};
        mt->state.layers(4) = {9e10, 20.0, false, false};
        mt->Calculations();
        plot = openPlot();
        plot->Show();
    }

    PlotCanvas &canvas() { return *plot->myPlotCanvas(); }
    // The control pixel of the calculated point i.
    QPoint pointAt(int i) { return {canvas().XS(canvas().points()(i).xd_Data), canvas().YS(canvas().points()(i).yd_Data)}; }
    int extremeModelPoint(bool lowest)
    {
        int found = 1;
        for (int i = 2; i <= mt->state.numSpacings(); ++i)
            if (lowest ? canvas().points()(i).yd_Data < canvas().points()(found).yd_Data
                       : canvas().points()(i).yd_Data > canvas().points()(found).yd_Data)
                found = i;
        return found;
    }
    // A Ctrl-drag from one corner to the other, as the user draws the zoom rectangle.
    void zoom(QPoint from, QPoint to)
    {
        QWidget *surface = canvas().widget();
        services->ticks += 1000;
        QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::ControlModifier, to);
    }
    // Where a control point inside the rectangle shows once the rectangle fills the control.
    QPoint zoomed(QPoint p, const QRect &rect)
    {
        return {int((p.x() - rect.left()) * double(canvas().Width()) / rect.width()),
                int((p.y() - rect.top()) * double(canvas().Height()) / rect.height())};
    }
    // A point's pixel is rounded before the zoom: half a pixel, stretched by the zoom, and one
    // pixel of the zoomed layout's own rounding.
    int tolerance(const QRect &rect)
    {
        const double stretch = std::max(double(canvas().Width()) / rect.width(),
                                        double(canvas().Height()) / rect.height());
        return int(std::ceil(0.5 * stretch)) + 1;
    }

    PlotWindow *plot = nullptr;
};

// Answers the desktop's page-setup dialog as it opens, and its print dialog with a PDF file,
// for as long as it lives.
class DesktopPrintAnswers
{
public:
    explicit DesktopPrintAnswers(const QString &pdf)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, pdf] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *setup = qobject_cast<QPageSetupDialog *>(modal)) {
                ++pageSetups;
                setup->accept();
            } else if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
                for (auto *field : print->findChildren<QLineEdit *>(QStringLiteral("filename")))
                    field->setText(pdf);
                print->accept();
            }
        });
        m_timer.start(10);
    }

    int pageSetups = 0;

private:
    QTimer m_timer;
};

// The page size of a PDF file: the first page's media box in points.
QSizeF pdfPageSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = mediaBox.match(QString::fromLatin1(file.readAll()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The first page of a PDF file as pdftoppm draws it at 20 pixels per inch; a null image when
// it cannot be drawn.
QImage pdfFirstPage(const QString &pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, pdf});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QImage(pdf + QStringLiteral(".png"));
}

// The columns from the leftmost to the rightmost dark pixel of the image.
int inkWidth(const QImage &image)
{
    return inkWidth(image, image.rect());
}

} // namespace

TEST_F(PlotWindowTest, WindowPlotOpensOneWindowAtTheStoredBounds)
{
    struct Case {
        const char *name;
        int storedHeight;
        bool placed;
    };
    const Case cases[] = {
        {"height 100 stores nothing", 100, false},
        {"height 101 places the window", 101, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mt->plotWinLimits = {120, 140, c.storedHeight, 300};
        PlotWindow *plot = openPlot();
        ASSERT_TRUE(plot);
        EXPECT_EQ(plot->Title(), QStringLiteral("Plot Window"));
        EXPECT_EQ(plot->Height(), c.placed ? 101 : 358);
        EXPECT_EQ(plot->Width(), c.placed ? 300 : 587);
        if (c.placed) {
            EXPECT_EQ(plot->Top(), 120);
            EXPECT_EQ(plot->Left(), 140);
        }
        EXPECT_TRUE(mt->FromPlotButton()->Enabled());
        EXPECT_EQ(plot->myModelWindow, mt);

        mt->FromPlotButton()->setEnabled(false);
        const int windows = WindowCount();
        EXPECT_EQ(openPlot(), plot); // brought forward, not made again
        EXPECT_EQ(WindowCount(), windows);
        EXPECT_TRUE(mt->FromPlotButton()->Enabled());
        plot->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PlotWindowTest, LoadTakesTheCurveAndTheObservedColumn)
{
    PlotWindow *plot = openPlot();
    PlotCanvas &c = *plot->myPlotCanvas();
    const engine::SoundingState &s = mt->state;
    ASSERT_EQ(s.numSpacings(), 19);
    for (int row = 0; row < 10; ++row)
        observe(row, mt->formattedString(s.sounding(row + 1).appResistivity * 1.1));
    observe(3, QStringLiteral("1500"));
    observe(4, QStringLiteral("abc"));

    ASSERT_EQ(c.points().upperBound(), 38);
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.points()(i).xd_Data, std::log10(s.sounding(i).x), kLogTolerance);
        EXPECT_NEAR(c.points()(i).yd_Data, std::log10(s.sounding(i).appResistivity), kLogTolerance);
        EXPECT_EQ(c.points()(i).shape, -4);
        EXPECT_EQ(c.points()(i).pt_vis, 1);
        EXPECT_EQ(c.points()(19 + i).pt_vis, i <= 10 && i != 5 ? 1 : 0);
    }
    EXPECT_EQ(c.points()(20).shape, 1);
    EXPECT_NEAR(c.points()(19 + 4).yd_Data, 3.176091259, 1e-9);
    EXPECT_NEAR(c.geometry().x_Min, 0, kLogTolerance);
    EXPECT_NEAR(c.geometry().x_Max, 3, kLogTolerance);
    EXPECT_EQ(c.look().X_Label, QStringLiteral("Electrode Separation (m)"));
    EXPECT_EQ(c.look().Y_Label, QStringLiteral("Apparent Resistivity (ohm-m)"));
    EXPECT_EQ(c.look().ViewLine, QStringLiteral("Wenner Array"));
    EXPECT_FALSE(c.look().Lines);
    EXPECT_TRUE(c.look().ShowAxisLabels);

    // A cleared cell hides its point, whose old place stays in the lists.
    observe(3, QString());
    EXPECT_EQ(c.points()(19 + 4).pt_vis, 0);
    EXPECT_NEAR(c.points()(19 + 4).yd_Data, 3.176091259, 1e-9);

    // Values without a logarithm have no place: those points are hidden, the rest is drawn.
    mt->state.setCalculated(2, 0);
    mt->state.setCalculated(3, -5);
    plot->loadModelData(*mt);
    EXPECT_EQ(c.points()(2).pt_vis, 0);
    EXPECT_EQ(c.points()(3).pt_vis, 0);
    EXPECT_EQ(c.points()(19 + 2).pt_vis, 1); // its observed value still shows
    EXPECT_TRUE(std::isfinite(c.geometry().y_Min) && std::isfinite(c.geometry().y_Max));
    RecordingGraphics g(573, 345);
    c.DrawPlot(g);
    EXPECT_FALSE(g.log().isEmpty());

    ASSERT_TRUE(engine::setGeometry(mt->state, {.firstSpacing = 0})); // no spacing has a logarithm
    plot->loadModelData(*mt);
    for (int i = 1; i <= 38; ++i)
        EXPECT_EQ(c.points()(i).pt_vis, 0) << i;
    EXPECT_NEAR(c.geometry().x_Min, 0.1, kLogTolerance);
    EXPECT_NEAR(c.geometry().x_Max, 1.0, kLogTolerance);
}

TEST_F(PlotWindowTest, PlotFollowsRebuildsUnitsArrayInversionAndPaste)
{
    PlotWindow *plot = openPlot();
    PlotCanvas &c = *plot->myPlotCanvas();

    ASSERT_TRUE(engine::setGeometry(mt->state, {.numSpacings = 10}));
    mt->updateTimes();
    EXPECT_EQ(c.points().upperBound(), 20);

    // The plot window's unit commands switch the model window, whose rebuild reloads the plot.
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("Unitskilometers")));
    EXPECT_NEAR(c.points()(1).xd_Data, -3, kLogTolerance);
    EXPECT_EQ(c.look().X_Label, QStringLiteral("Electrode Separation (km)"));
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("Unitsmetersm")));
    EXPECT_NEAR(c.points()(1).xd_Data, 0, kLogTolerance);
    EXPECT_EQ(c.look().X_Label, QStringLiteral("Electrode Separation (m)"));

    mt->changeToSchlumberger();
    mt->Calculations();
    EXPECT_EQ(c.look().ViewLine, QStringLiteral("Schlumberger Array"));

    // An inversion reloads the plot with the new curve.
    for (int row = 0; row < 10; ++row)
        observe(row, QString::number(50.0 + 10 * row));
    mt->CalculateInverse();
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(c.points()(i).yd_Data, std::log10(mt->state.sounding(i).appResistivity), 1e-12);

    // Paste Model Values makes the calculated curve the observed points: the plot shows the
    // values the window holds (and the RMS uses), not their rounded text in the table.
    mt->state.dataChanged = false;
    mt->EditPasteModelValues_Action();
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(mt->state.observations(i).appResistivity, mt->state.sounding(i).appResistivity);
        EXPECT_NEAR(c.points()(10 + i).yd_Data, std::log10(mt->state.sounding(i).appResistivity), kLogTolerance);
    }
}

// The window keeps its plot picture from paint to paint: after every change of what the plot
// shows, the next paint shows the plot as it is, never the picture of before.
TEST_F(PlotWindowTest, EveryChangeOfThePlotShowsAtTheNextPaint)
{
    PlotWindow *plot = openPlot();
    plot->Show();
    PlotCanvas &c = *plot->myPlotCanvas();
    QWidget *surface = c.widget();
    const auto release = [&](QPoint at, Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(surface, Qt::LeftButton, modifiers, at);
        QTest::mouseMove(surface, at + QPoint(100, 50));
        QTest::mouseRelease(surface, Qt::LeftButton, modifiers, at + QPoint(100, 50));
    };
    struct Case {
        const char *name;
        std::function<void()> change;
        bool changesThePlot; // false: the plot shows what it showed before
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"digits of the axis ends, at the next load",
         [&] {
             mt->state.significantDigits = 6;
             plot->loadModelData(*mt);
         },
         true},
        {"an observed value typed in", [&] { observe(2, QStringLiteral("900")); }, true},
        {"a two-layer model calculated",
         [&] {
             mt->state.layers.resize(2);
             mt->state.layers(1) = {5.0, 300.0, false, false};
             mt->state.layers(2) = {9e10, 30.0, false, false};
             mt->Calculations();
         },
         true},
        {"the distance unit", [&] { plot->HandleMenuCommand(QStringLiteral("Unitskilometers")); },
         true},
        {"the array",
         [&] {
             mt->changeToSchlumberger();
             mt->Calculations();
         },
         true},
        {"a zoom",
         [&] {
             services->ticks += 1000;
             release({100, 100}, Qt::AltModifier);
         },
         true},
        {"a scroll", [&] { plot->HorzScrollBar()->setValue(40); }, true},
        {"an unzoom",
         [&] {
             services->ticks += 1000;
             QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
             services->ticks += services->doubleClickTicks;
             QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
         },
         true},
        {"a larger window", [&] { plot->setWidth(700); }, true},
        {"a copy", [&] { plot->HandleMenuCommand(QStringLiteral("EditCopy")); }, false},
        {"a print at 300 dpi",
         [&] {
             services->pageSetupAnswers.push_back(
                 ScriptedServices::confirmed(QStringLiteral("resolution=300")));
             services->printAnswers.push_back(ScriptedServices::confirmed());
             plot->HandleMenuCommand(QStringLiteral("FilePrint"));
         },
         false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QImage before = shownPlot(c);
        k.change();
        const QImage shown = shownPlot(c);
        EXPECT_EQ(shown, freshPlot(c));
        EXPECT_EQ(shown != before, k.changesThePlot);
    }
    EXPECT_EQ(services->unanswered, 0);
}

// The digits chosen in Preferences are what the axis ends show at the next paint: the plot
// keeps no digits of its own from the last load.
TEST_F(PlotWindowTest, AxisEndsShowTheDigitsOfPreferencesAtTheNextPaint)
{
    PlotWindow *plot = openPlot();
    plot->Show();
    PlotCanvas &c = *plot->myPlotCanvas();
    shownPlot(c);
    const QString shownAtLoad = QString::fromStdString(engine::formattedString(std::pow(10, c.geometry().y_Max), 3));

    chooseDigits(*plot, 6);
    ASSERT_EQ(mt->state.significantDigits, 6);
    plot->setWidth(650);
    const QImage shown = shownPlot(c);

    // The vertical axis spans less than two decades: its ends carry the digits.
    const QString top = QString::fromStdString(engine::formattedString(std::pow(10, c.geometry().y_Max), 6));
    const QString bottom = QString::fromStdString(engine::formattedString(std::pow(10, c.geometry().y_Min), 6));
    RecordingGraphics g(c.Width(), c.Height());
    c.DrawPlot(g);
    QStringList texts;
    for (const RecordedLabel &label : recordedLabels(g.log()))
        texts << label.text;
    EXPECT_TRUE(texts.contains(top)) << texts.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(bottom)) << texts.join(u' ').toStdString();
    EXPECT_FALSE(texts.contains(shownAtLoad));

    // On the screen the upper end's digits stand left of the ticks, on the box's top edge.
    Graphics &font = c.graphics();
    const QRect upperEnd(0, c.geometry().y_top - font.TextAscent(), c.geometry().x_bottom - 6, font.TextAscent() + 1);
    EXPECT_GE(inkWidth(shown, upperEnd), int(font.StringWidth(top)) - 2);
    EXPECT_EQ(shown, freshPlot(c));
}

// The ends of the vertical axis carry the digits chosen in Preferences, and the room left of
// the plot is as wide as they are: on the screen and in the picture that Copy and Save As make,
// each end's label shows whole inside the part of the canvas that the window shows (its first
// column lies under the window's edge), and the axis title beside them shows as whole as it
// does beside labels of five digits; on the printed page the title lies on the page and left of
// every label.
TEST_F(PlotWindowTest, AxisEndsOfManyDigitsAndTheTitleShowWhole)
{
    PlotWindow *plot = openPlot();
    plot->Show();
    PlotCanvas &c = *plot->myPlotCanvas();
    Graphics &font = c.graphics(); // in the labels' font, which the layout measured
    // The title's columns, in the rows that it alone takes: the middle of the plot's height.
    const auto titleInk = [&](const QImage &image) {
        const PlotGeometry &box = c.geometry();
        const int middle = (box.y_top + box.y_bottom) / 2;
        const int half = int(font.StringWidth(c.look().Y_Label)) / 2 - 2;
        return inkColumns(image, QRect(0, middle - half, box.x_bottom - 6, 2 * half));
    };
    const int wholeTitle = titleInk(shownPlot(c)).width(); // beside the default three digits
    ASSERT_GT(wholeTitle, 4);

    struct Case {
        int digits;
        double resistivity; // of the half-space, whose flat curve has its ends labelled
    };
    const Case cases[] = {
        {4, 0.5},   // 0.4634 and 0.5395
        {5, 100},   // 60.117 and 165.96
        {6, 100},   // 60.1174 and 165.959
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.digits);
        mt->state.layers(1).resistivity = k.resistivity;
        mt->Calculations();
        chooseDigits(*plot, k.digits);
        ASSERT_EQ(mt->state.significantDigits, k.digits);

        const QImage screen = shownPlot(c);
        const QImage picture = c.MakePicture()->image();
        const PlotGeometry &box = c.geometry();
        // A flat curve spans fewer than two decades: its ends are labelled.
        struct End {
            double value;
            int baseline;
        };
        const End ends[] = {{box.y_Min, box.y_bottom}, {box.y_Max, box.y_top}};
        for (const QImage *image : {&screen, &picture}) {
            SCOPED_TRACE(image == &screen ? "screen" : "picture");
            for (const End &end : ends) {
                const QString text = QString::fromStdString(engine::formattedString(std::pow(10, end.value), k.digits));
                SCOPED_TRACE(text.toStdString());
                const QRect rows(0, end.baseline - font.TextAscent(), box.x_bottom - 6, font.TextAscent() + 1);
                const InkColumns ink = inkColumns(*image, rows);
                EXPECT_GE(ink.left, 1);
                EXPECT_GE(ink.width(), int(font.StringWidth(text)) - 2);
            }
            EXPECT_GE(titleInk(*image).width(), wholeTitle);
        }

        services->pageSetupAnswers.push_back(ScriptedServices::confirmed(QStringLiteral("resolution=300")));
        services->printAnswers.push_back(ScriptedServices::confirmed());
        ASSERT_TRUE(plot->HandleMenuCommand(QStringLiteral("FilePrint")));
        const QStringList &page = *services->printJobs.back();
        const int printedBox = page.filter(QStringLiteral("FillRect ")).first().section(u' ', 1, 1)
                                   .section(u',', 0, 0).toInt(); // the box's background is drawn first
        const std::vector<RecordedLabel> labels = recordedLabels(page);
        const auto title = std::find_if(labels.begin(), labels.end(), [&](const RecordedLabel &l) {
            return l.text == c.look().Y_Label;
        });
        ASSERT_NE(title, labels.end());
        EXPECT_GE(title->x - 0.8 * title->size, 0); // the rotated title's letters, left of its baseline
        int verticalLabels = 0;
        for (const RecordedLabel &l : labels) {
            if (l.rotation != 0 || l.x >= printedBox)
                continue;
            SCOPED_TRACE(l.text.toStdString());
            EXPECT_GE(l.x - 0.6 * l.size * l.text.size() / 2, title->x);
            ++verticalLabels;
        }
        EXPECT_EQ(verticalLabels, 2);
        PrintJob::PageSettings.clear();
    }
    EXPECT_EQ(services->unanswered, 0);
}

// The label at the right end of the horizontal axis shows whole: the end label of a survey of
// few spacings, in the digits chosen in Preferences, and a decade that stands on the right end.
// On the screen and in the picture that Copy and Save As make its ink lies inside the canvas,
// clear of its last column; on the printed page it lies on the page.
TEST_F(PlotWindowTest, TheLabelAtTheRightEndOfTheHorizontalAxisShowsWhole)
{
    PlotWindow *plot = openPlot();
    plot->Show();
    PlotCanvas &c = *plot->myPlotCanvas();
    Graphics &font = c.graphics(); // in the labels' font, which the layout measured
    struct Case {
        int numSpacings;
        double firstSpacing;
        int digits;
        const char *label;
    };
    const Case cases[] = {
        {5, 1, 5, "4.6416"},
        {5, 1, 6, "4.64159"},
        {5, 1, 7, "4.641589"},
        {2, 1, 6, "1.46780"},
        {19, 10, 3, "10000"}, // decades from 10 m to 10 km
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        ASSERT_TRUE(engine::setGeometry(mt->state, {.firstSpacing = k.firstSpacing, .numSpacings = k.numSpacings}));
        mt->Calculations();
        chooseDigits(*plot, k.digits);
        const QString label = QString::fromLatin1(k.label);
        RecordingGraphics drawn(c.Width(), c.Height());
        c.DrawPlot(drawn);
        const std::vector<RecordedLabel> labels = recordedLabels(drawn.log());
        ASSERT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const RecordedLabel &l) {
            return l.text == label && l.x == c.geometry().x_top;
        }));

        const QImage screen = shownPlot(c);
        const QImage picture = c.MakePicture()->image();
        const PlotGeometry &box = c.geometry();
        // The label's rows, under the ticks; its columns, from left of its middle to the right.
        const int width = int(font.StringWidth(label));
        const QRect area(box.x_top - width / 2 - 4, box.y_bottom + 7, c.Width() - (box.x_top - width / 2 - 4),
                         font.TextAscent());
        for (const QImage *image : {&screen, &picture}) {
            SCOPED_TRACE(image == &screen ? "screen" : "picture");
            const InkColumns ink = inkColumns(*image, area);
            EXPECT_LT(ink.right, c.Width() - 1);
            EXPECT_GE(ink.width(), width - 2);
        }

        services->pageSetupAnswers.push_back(ScriptedServices::confirmed(QStringLiteral("resolution=300")));
        services->printAnswers.push_back(ScriptedServices::confirmed());
        ASSERT_TRUE(plot->HandleMenuCommand(QStringLiteral("FilePrint")));
        const std::vector<RecordedLabel> printed = recordedLabels(*services->printJobs.back());
        const auto end = std::find_if(printed.begin(), printed.end(), [&](const RecordedLabel &l) { return l.text == label; });
        ASSERT_NE(end, printed.end());
        EXPECT_LE(end->x + 0.6 * end->size * label.size() / 2, services->printPageWidth);
        PrintJob::PageSettings.clear();
    }
    EXPECT_EQ(services->unanswered, 0);
}

TEST_F(PlotZoomTest, TheFramedMinimumShowsWhereTheRectangleHeldIt)
{
    const QPoint minimum = pointAt(extremeModelPoint(true));
    const QRect rect(minimum - QPoint(50, 40), QSize(100, 50));
    ASSERT_TRUE(inkNear(shownPlot(canvas()), minimum, 1));
    zoom(rect.topLeft(), rect.bottomRight() + QPoint(1, 1));
    ASSERT_FALSE(canvas().unzoomed);
    const QImage shown = shownPlot(canvas());
    const QPoint expected = zoomed(minimum, rect);
    EXPECT_TRUE(inkNear(shown, expected, tolerance(rect))) << expected.x() << "," << expected.y();
    const QPoint laidOut = pointAt(extremeModelPoint(true));
    EXPECT_LE(std::abs(laidOut.x() - expected.x()), tolerance(rect));
    EXPECT_LE(std::abs(laidOut.y() - expected.y()), tolerance(rect));
}

TEST_F(PlotZoomTest, ARectangleOverAMaximumShowsTheCurveAcrossTheView)
{
    // The rectangle's lower corners lie on the curve on either side of its maximum.
    const QImage before = shownPlot(canvas());
    const QPoint maximum = pointAt(extremeModelPoint(false));
    const int row = maximum.y() + 30;
    int left = maximum.x();
    while (left > canvas().geometry().x_bottom && !inkNear(before, {left, row}, 0))
        --left;
    int right = maximum.x();
    while (right < canvas().geometry().x_top && !inkNear(before, {right, row}, 0))
        ++right;
    ASSERT_GT(right - left, 20);
    const QRect rect(QPoint(left, maximum.y() - 20), QPoint(right, row));
    zoom(rect.topLeft(), rect.bottomRight() + QPoint(1, 1));
    const QImage shown = shownPlot(canvas());
    const int w = canvas().Width();
    const int h = canvas().Height();
    EXPECT_TRUE(inkNear(shown, zoomed({left, row}, rect), 6)) << "lower left";
    EXPECT_TRUE(inkNear(shown, zoomed({right, row}, rect), 6)) << "lower right";
    EXPECT_TRUE(inkNear(shown, zoomed(maximum, rect), tolerance(rect))) << "the maximum";
    // The curve runs across: every tenth of the view's width has curve in it (within a pixel,
    // for where two segments meet in the column their antialiased ends may be light).
    for (int x = w / 20; x < w; x += w / 10) {
        bool inked = false;
        for (int y = 0; y < h && !inked; ++y)
            inked = inkNear(shown, {x, y}, 1);
        EXPECT_TRUE(inked) << "column " << x;
    }
}

TEST_F(PlotWindowTest, ClosingUnlinksAndStoresTheBounds)
{
    QPointer<PlotWindow> plot = openPlot();
    plot->setTop(200);
    plot->setLeft(210);
    plot->setHeight(300);
    plot->setWidth(400);
    plot->Close();
    EXPECT_FALSE(mt->myPlotWindow);
    EXPECT_FALSE(mt->FromPlotButton()->Enabled());
    EXPECT_EQ(mt->plotWinLimits, (WindowBounds{200, 210, 300, 400}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plot);

    PlotWindow *next = openPlot();
    ASSERT_TRUE(next);
    EXPECT_EQ((QList<int>{next->Top(), next->Left(), next->Height(), next->Width()}),
              (QList<int>{200, 210, 300, 400}));
}

// A command of the shared menu bar that neither the plot window nor the application takes
// would do nothing with the plot in front: its menu shows it off there, and on again once the
// model window, which takes it, is in front.
TEST_F(PlotWindowTest, CommandsThatThePlotWindowDoesNotTakeAreOffWhileItIsInFront)
{
    observe(2, QStringLiteral("900")); // unsaved data: the model window offers Save Data
    ASSERT_TRUE(mt->state.dataChanged);
    app.setMenuBar(Menu::instance()); // as the program starts
    app.AddMenuHandlers();
    PlotWindow *plot = openPlot();
    plot->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plot->widget()));
    const char *notTaken[] = {"FileSaveData", "EditCopyModel", "EditPasteModelValues",
                              "ArrayWenner", "ArraySchlumberger"};
    const char *taken[] = {"FileSaveModel", "FilePrint", "EditCopy", "Unitsmetersm",
                           "Unitskilometers", "WindowModel", "FileOpenModel", "FilePageSetup"};
    for (const char *name : notTaken)
        EXPECT_FALSE(enabledInMenuBar(*plot, QString::fromLatin1(name))) << name;
    for (const char *name : taken)
        EXPECT_TRUE(enabledInMenuBar(*plot, QString::fromLatin1(name))) << name;

    // The model window comes to the front, and the window manager activates it.
    chooseFromMenuBar(*plot, QStringLiteral("WindowModel"));
    QApplication::setActiveWindow(mt->widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mt->widget()));
    for (const char *name : notTaken)
        EXPECT_TRUE(enabledInMenuBar(*mt, QString::fromLatin1(name))) << name;
    app.setMenuBar(nullptr);
}

TEST_F(PlotWindowTest, MenuCommandsOfThePlotWindow)
{
    PlotWindow *plot = openPlot();
    plot->Event_EnableMenuItems();
    EXPECT_EQ(plot->FileSaveModel()->Text(), QStringLiteral("Save As..."));
    for (MenuItem *item : {plot->EditCopy(), plot->WindowModel(), plot->FileSaveModel(),
                           plot->Unitsmetersm(), plot->Unitskilometers(), plot->FilePrint()})
        EXPECT_TRUE(item->Enabled()) << item->Name().toStdString();

    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("EditCopy")));
    EXPECT_EQ(services->clipboardImage.size(), plot->myPlotCanvas()->MakePicture()->image().size());

    mt->Hide();
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("WindowModel")));
    EXPECT_TRUE(mt->Visible());

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    services->exportAnswers.push_back(FolderItem(png));
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("FileSaveModel")));
    EXPECT_EQ(QImageReader(png).format(), QByteArray("png"));
    services->exportAnswers.push_back(FolderItem());
    EXPECT_FALSE(plot->HandleMenuCommand(QStringLiteral("FileSaveModel")));

    // The overlay's notice marks the status line.
    Q_EMIT plot->myPlotCanvas()->linesChanged(plot->myPlotCanvas(), nullptr);
    EXPECT_EQ(mt->StatusText()->Text(), QStringLiteral("Model produced times, plot edited"));
}

TEST_F(PlotWindowTest, SaveAsWritesPngAndSvgThroughTheDesktopDialog)
{
    PlotWindow *plot = openPlot();
    QTemporaryDir dir;
    installServices(std::make_unique<QtServices>());
    for (const char *name : {"plot.png", "plot.svg"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_TRUE(plot->FileSaveModel_Action());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(200);
        EXPECT_TRUE(QByteArray(name).endsWith("png") ? head.startsWith("\x89PNG")
                                                     : head.contains("<svg"));
    }
    installServices(nullptr);
}

// "Save As..." to an SVG file writes the plot's own drawing: its curve, symbols, frame and
// ticks as shapes, its labels and titles as text, and no picture of pixels.
TEST_F(PlotWindowTest, SaveAsSvgWritesThePlotAsShapesAndText)
{
    PlotWindow *plot = openPlot();
    PlotCanvas &c = *plot->myPlotCanvas();
    for (int row = 0; row < 19; row += 3)
        observe(row, QString::number(80 + 3 * row));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.svg"));
    services->exportAnswers.push_back(FolderItem(path));
    ASSERT_TRUE(plot->HandleMenuCommand(QStringLiteral("FileSaveModel")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_FALSE(svg.contains("<image"));
    EXPECT_GE(svg.count("<polyline"), 18);                 // the curve, the frame, the ticks
    EXPECT_EQ(svg.count("<circle"), 7);                   // the observed points
    for (const char *text : {">Apparent Resistivity Sounding<", ">Wenner Array<",
                             ">Electrode Separation (m)<", ">Apparent Resistivity (ohm-m)<",
                             ">1000<"})
        EXPECT_TRUE(svg.contains(text)) << text;

    // Drawn by an SVG renderer at its own size, the file shows the plot where the picture of
    // the plot shows it: the curve through the calculated points, a symbol on each observed one.
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    const QImage picture = c.MakePicture()->image();
    ASSERT_EQ(renderer.viewBox(), picture.rect());
    QImage rendered(picture.size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    constexpr int kChannelTolerance = 40; // the symbol's antialiased edge
    for (int i = 1; i <= c.points().upperBound(); ++i) {
        if (c.points()(i).pt_vis == 0)
            continue;
        SCOPED_TRACE(i);
        const QPoint at(c.XS(c.points()(i).xd_Data), c.YS(c.points()(i).yd_Data));
        if (c.points()(i).shape < 0) {
            EXPECT_TRUE(inkNear(rendered, at, 1, 170));
            continue;
        }
        const QColor centre = rendered.pixelColor(at);
        EXPECT_NEAR(centre.red(), c.look().ColorVis.red(), kChannelTolerance);
        EXPECT_NEAR(centre.green(), c.look().ColorVis.green(), kChannelTolerance);
        EXPECT_NEAR(centre.blue(), c.look().ColorVis.blue(), kChannelTolerance);
    }
    EXPECT_EQ(rendered.pixelColor(c.geometry().x_bottom + 5, c.geometry().y_top + 5), QColor(Qt::white));
}

TEST_F(PlotWindowTest, PrintAsksForPageSetupOnceAndPrintsOnePage)
{
    PlotWindow *plot = openPlot();
    services->pageSetupAnswers.push_back(ScriptedServices::cancelled());
    EXPECT_FALSE(plot->HandleMenuCommand(QStringLiteral("FilePrint")));
    EXPECT_TRUE(PrintJob::PageSettings.isEmpty());
    EXPECT_TRUE(services->printJobs.isEmpty());

    services->pageSetupAnswers.push_back(ScriptedServices::confirmed(QStringLiteral("resolution=300")));
    services->printAnswers.push_back(ScriptedServices::confirmed());
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("FilePrint")));
    EXPECT_EQ(PrintJob::PageSettings, QStringLiteral("resolution=300"));
    ASSERT_EQ(services->printJobs.size(), 1);
    const QStringList &page = *services->printJobs[0];
    EXPECT_EQ(page.filter(QStringLiteral("DrawString 'Apparent Resistivity Sounding'")).size(), 1);
    EXPECT_TRUE(page.filter(QStringLiteral("NextPage")).isEmpty());
    EXPECT_FALSE(page.filter(QStringLiteral("pen 3x3")).isEmpty()); // drawn at 300 dpi

    // The stored setup is used without asking again; a printer without resolution prints at 72.
    PrintJob::PageSettings = QStringLiteral("paper=A4");
    services->printAnswers.push_back(ScriptedServices::confirmed());
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("FilePrint")));
    EXPECT_TRUE(services->pageSetupAnswers.empty());
    ASSERT_EQ(services->printJobs.size(), 2);
    EXPECT_TRUE(services->printJobs[1]->filter(QStringLiteral("pen 3x3")).isEmpty());
    EXPECT_FALSE(services->printJobs[1]->filter(QStringLiteral("pen 1x1")).isEmpty());

    services->printAnswers.push_back(ScriptedServices::cancelled());
    EXPECT_FALSE(plot->HandleMenuCommand(QStringLiteral("FilePrint")));
    EXPECT_EQ(services->unanswered, 0);
}

// The plot prints on the paper of the page setup that the user confirmed, which starts from
// the usual paper of the user's locale: never a paper that nobody chose.
TEST_F(PlotWindowTest, PrintsOnThePaperOfThePageSetupOrOfTheLocale)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed; this test prints to PDF files only";
    PlotWindow *plot = openPlot();
    installServices(std::make_unique<QtServices>());
    const QLocale locale;
    const QByteArray lcAll = qgetenv("LC_ALL");
    const QByteArray lcPaper = qgetenv("LC_PAPER");
    qunsetenv("LC_ALL");
    qunsetenv("LC_PAPER");
    const QSizeF a4(595, 842);
    const QSizeF letter(612, 792);
    struct Case {
        const char *name;
        const char *locale;
        const char *lcPaper;     // set when not empty
        const char *pageSettings; // chosen in an earlier page setup when not empty
        QSizeF paper;
    };
    const Case cases[] = {
        {"no locale", "C", "", "", a4},
        {"Germany", "de_DE", "", "", a4},
        {"the United States", "en_US", "", "", letter},
        {"Canada", "fr_CA", "", "", letter},
        {"paper of the United States in Germany", "de_DE", "en_US.UTF-8", "", letter},
        {"Legal chosen in the United States", "en_US", "", "page=Legal;orientation=portrait", {612, 1008}},
        {"A4 chosen in Canada", "en_CA", "", "page=A4;orientation=portrait", a4},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        if (*c.lcPaper)
            qputenv("LC_PAPER", c.lcPaper);
        PrintJob::PageSettings = QString::fromLatin1(c.pageSettings);
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        int pageSetups = 0;
        {
            DesktopPrintAnswers answers(pdf);
            EXPECT_TRUE(plot->FilePrint_Action());
            pageSetups = answers.pageSetups;
        }
        qunsetenv("LC_PAPER");
        EXPECT_EQ(pageSetups, *c.pageSettings ? 0 : 1);
        const QSizeF paper = pdfPageSize(pdf);
        EXPECT_NEAR(paper.width(), c.paper.width(), 1) << paper.width() << "x" << paper.height();
        EXPECT_NEAR(paper.height(), c.paper.height(), 1) << paper.width() << "x" << paper.height();
        // The plot is scaled to the width of that paper.
        const QImage page = pdfFirstPage(pdf);
        ASSERT_FALSE(page.isNull()) << "pdftoppm draws the page";
        EXPECT_NEAR(page.width(), c.paper.width() * 20 / 72, 1);
        EXPECT_GE(inkWidth(page), 0.8 * page.width());
    }
    QLocale::setDefault(locale);
    if (!lcAll.isEmpty())
        qputenv("LC_ALL", lcAll);
    if (!lcPaper.isEmpty())
        qputenv("LC_PAPER", lcPaper);
    installServices(nullptr);
}

TEST_F(PlotWindowTest, SmallestWindowKeepsTheBarsAtItsEdges)
{
    PlotWindow *plot = openPlot();
    plot->setWidth(64);
    plot->setHeight(64);
    plot->widget()->grab();
    EXPECT_EQ(plot->VertScrollBar()->Left() + 16, 64 + 1);
    EXPECT_EQ(plot->HorzScrollBar()->Top() + 16, 64 + 1);
    EXPECT_EQ(plot->myPlotCanvas()->Width(), plot->VertScrollBar()->Left() + 1);
    // The canvas has no room for a plot box: the plot draws nothing and the program goes on.
    plot->myPlotCanvas()->widget()->grab();
    RecordingGraphics g(64, 64);
    plot->myPlotCanvas()->DrawPlot(g);
    EXPECT_TRUE(g.log().isEmpty());
}

TEST_F(PlotWindowTest, ClosingThePlotRunsTheEndingRule)
{
    // With the model window visible, closing the plot window changes nothing else.
    openPlot()->Close();
    EXPECT_FALSE(mt->isClosed());
    EXPECT_TRUE(mt->Visible());

    // With the model window hidden by its close box, the plot window keeps the program running
    // until it closes; then the program ends and keeps the plot's bounds in the preferences.
    PlotWindow *plot = openPlot();
    plot->setHeight(222);
    mt->state.changed = false;
    mt->state.dataChanged = false;
    mt->Close();
    EXPECT_FALSE(mt->isClosed());
    EXPECT_FALSE(mt->Visible());
    plot->Close();
    QCoreApplication::sendPostedEvents(); // the quit that the plot's close asked for
    EXPECT_EQ(WindowCount(), 0);
    QFile prefs(config.prefsPath());
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    const QByteArray text = prefs.readAll();
    EXPECT_TRUE(text.contains("plotWindow,")) << text.toStdString();
    EXPECT_TRUE(text.contains(",222,")) << text.toStdString();
}

// A quit cancelled with the plot window in front: the plot window never closed, so it still
// follows the model window, which still knows it.
TEST_F(PlotWindowTest, CancelQuitWithThePlotInFrontKeepsThePlotLinked)
{
    app.setMenuBar(Menu::instance());
    QPointer<PlotWindow> plot = openPlot();
    plot->Show();
    ASSERT_EQ(FrontWindow(), plot.data());
    mt->state.changed = true;
    services->messageAnswers.push_back(Services::Answer::Cancel); // "Cancel Quit"

    chooseFromMenuBar(*plot, QStringLiteral("FileQuit"));

    ASSERT_EQ(services->dialogs.size(), 1);
    ASSERT_TRUE(plot);
    EXPECT_FALSE(plot->isClosed());
    EXPECT_EQ(mt->myPlotWindow.data(), plot.data());
    EXPECT_TRUE(mt->FromPlotButton()->Enabled());
    observe(0, QStringLiteral("123"));
    EXPECT_EQ(plot->myPlotCanvas()->points()(mt->state.numSpacings() + 1).pt_vis, 1) << "the plot follows the table";
    const int windows = WindowCount();
    EXPECT_TRUE(mt->WindowPlot_Action());
    EXPECT_EQ(WindowCount(), windows) << "Window > Plot brings the same plot forward";
    EXPECT_EQ(mt->myPlotWindow.data(), plot.data());
    app.setMenuBar(nullptr);
}

// Model window hidden by its close box, the plot closed, "Cancel Quit": the program runs on,
// and the model window comes back, since nothing else would be on screen.
TEST_F(PlotWindowTest, CancelQuitThatWouldLeaveNoWindowShowsTheModelWindow)
{
    QPointer<PlotWindow> plot = openPlot();
    mt->state.changed = true;
    mt->widget()->close();
    ASSERT_FALSE(mt->Visible());
    services->messageAnswers.push_back(Services::Answer::Cancel); // "Cancel Quit"

    plot->widget()->close();
    QCoreApplication::sendPostedEvents(); // the quit that the plot's close asked for

    ASSERT_EQ(services->dialogs.size(), 1);
    EXPECT_FALSE(mt->isClosed());
    EXPECT_TRUE(mt->Visible());
    EXPECT_EQ(FrontWindow(), mt);
    EXPECT_TRUE(mt->state.changed);
}
