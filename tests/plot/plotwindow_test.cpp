#include "canvasscrollbar.h"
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
#include "printjob.h"
#include "pushbutton.h"
#include "qtservices.h"
#include "recordinggraphics.h"
#include "scriptedservices.h"
#include "temporaryconfighome.h"
#include "unixbutton.h"
#include "utilities.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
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
    ASSERT_EQ(s.numSpacings, 19);
    for (int row = 0; row < 10; ++row)
        observe(row, mt->formattedString(s.sounding(row + 1).appResistivity * 1.1));
    observe(3, QStringLiteral("1500"));
    observe(4, QStringLiteral("abc"));

    ASSERT_EQ(c.xd_Data.upperBound(), 38);
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.xd_Data(i), std::log10(s.sounding(i).x), kLogTolerance);
        EXPECT_NEAR(c.yd_Data(i), std::log10(s.sounding(i).appResistivity), kLogTolerance);
        EXPECT_EQ(c.shape(i), -4);
        EXPECT_EQ(c.pt_vis(i), 1);
        EXPECT_EQ(c.pt_vis(19 + i), i <= 10 && i != 5 ? 1 : 0);
    }
    EXPECT_EQ(c.shape(20), 1);
    EXPECT_NEAR(c.yd_Data(19 + 4), 3.176091259, 1e-9);
    EXPECT_NEAR(c.x_Min, 0, kLogTolerance);
    EXPECT_NEAR(c.x_Max, 3, kLogTolerance);
    EXPECT_EQ(c.X_Label, QStringLiteral("Electrode Separation (m)"));
    EXPECT_EQ(c.Y_Label, QStringLiteral("Apparent Resistivity (ohm-m)"));
    EXPECT_EQ(c.ViewLine, QStringLiteral("Wenner Array"));
    EXPECT_FALSE(c.Lines);
    EXPECT_TRUE(c.ShowAxisLabels);

    // A cleared cell hides its point, whose old place stays in the lists.
    observe(3, QString());
    EXPECT_EQ(c.pt_vis(19 + 4), 0);
    EXPECT_NEAR(c.yd_Data(19 + 4), 3.176091259, 1e-9);

    // Values without a logarithm have no place: those points are hidden, the rest is drawn.
    mt->state.sounding(2).appResistivity = 0;
    mt->state.sounding(3).appResistivity = -5;
    plot->loadModelData(*mt);
    EXPECT_EQ(c.pt_vis(2), 0);
    EXPECT_EQ(c.pt_vis(3), 0);
    EXPECT_EQ(c.pt_vis(19 + 2), 1); // its observed value still shows
    EXPECT_TRUE(std::isfinite(c.y_Min) && std::isfinite(c.y_Max));
    RecordingGraphics g(573, 345);
    c.DrawPlot(g);
    EXPECT_FALSE(g.log().isEmpty());

    mt->state.firstSpacing = 0; // no spacing has a logarithm
    mt->updateSounding();
    plot->loadModelData(*mt);
    for (int i = 1; i <= 38; ++i)
        EXPECT_EQ(c.pt_vis(i), 0) << i;
    EXPECT_NEAR(c.x_Min, 0.1, kLogTolerance);
    EXPECT_NEAR(c.x_Max, 1.0, kLogTolerance);
}

TEST_F(PlotWindowTest, PlotFollowsRebuildsUnitsArrayInversionAndPaste)
{
    PlotWindow *plot = openPlot();
    PlotCanvas &c = *plot->myPlotCanvas();

    mt->state.numSpacings = 10;
    mt->updateTimes();
    EXPECT_EQ(c.xd_Data.upperBound(), 20);

    // The plot window's unit commands switch the model window, whose rebuild reloads the plot.
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("Unitskilometers")));
    EXPECT_NEAR(c.xd_Data(1), -3, kLogTolerance);
    EXPECT_EQ(c.X_Label, QStringLiteral("Electrode Separation (km)"));
    EXPECT_TRUE(plot->HandleMenuCommand(QStringLiteral("Unitsmetersm")));
    EXPECT_NEAR(c.xd_Data(1), 0, kLogTolerance);
    EXPECT_EQ(c.X_Label, QStringLiteral("Electrode Separation (m)"));

    mt->changeToSchlumberger();
    mt->Calculations();
    EXPECT_EQ(c.ViewLine, QStringLiteral("Schlumberger Array"));

    // An inversion reloads the plot with the new curve.
    for (int row = 0; row < 10; ++row)
        observe(row, QString::number(50.0 + 10 * row));
    mt->CalculateInverse();
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(c.yd_Data(i), std::log10(mt->state.sounding(i).appResistivity), 1e-12);

    // Paste Model Values makes the calculated curve the observed points: the plot shows the
    // values the window holds (and the RMS uses), not their rounded text in the table.
    mt->state.dataChanged = false;
    mt->EditPasteModelValues_Action();
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(mt->state.observations(i).appResistivity, mt->state.sounding(i).appResistivity);
        EXPECT_NEAR(c.yd_Data(10 + i), std::log10(mt->state.sounding(i).appResistivity), kLogTolerance);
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
    EXPECT_EQ(plot->myPlotCanvas()->pt_vis(mt->state.numSpacings + 1), 1) << "the plot follows the table";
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
