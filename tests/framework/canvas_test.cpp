/*
 * Drives a canvas and a scroll bar through real widgets and checks which events reach the program.
 * The canvas paints itself red and logs its mouse events, so pixels, a paint counter and the log
 * together show what happened. A fixture opens a window with such a canvas and closes it again at
 * the end of a test.
 */
#include "canvas.h"
#include "graphics.h"
#include "keyboard.h"
#include "scriptedservices.h"
#include "scrollbar.h"
#include "window.h"

#include "qtprinters.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A canvas that paints itself red and logs its mouse events, answering presses as told.
class LoggingCanvas : public Canvas
{
public:
    // The log is held by reference and must outlive the canvas.
    LoggingCanvas(Window *owner, QStringList &log) : Canvas(owner, QStringLiteral("Canvas")), m_log(log) {}

    void Event_Paint(Graphics &g) override
    {
        ++paints;
        g.setForeColor(Qt::red);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    bool Event_MouseDown(int x, int y) override
    {
        // Only the press records the Option key, which is how the test sees the modifier arrive.
        m_log << QStringLiteral("down %1,%2%3").arg(x).arg(y).arg(Keyboard::OptionKey() ? " option" : "");
        // The answer decides whether the drags and the release of this press are delivered at all.
        return wantDrags;
    }
    void Event_MouseDrag(int x, int y) override { m_log << QStringLiteral("drag %1,%2").arg(x).arg(y); }
    void Event_MouseUp(int x, int y) override { m_log << QStringLiteral("up %1,%2").arg(x).arg(y); }

    int paints = 0;
    bool wantDrags = false;

private:
    QStringList &m_log;
};

struct CanvasWindow
{
    // The window is made in the constructor's body, when the scripted services and the log already
    // exist.
    CanvasWindow()
    {
        window = new Window;
        window->setWidth(200);
        window->setHeight(150);
        canvas = new LoggingCanvas(window, log);
        canvas->setBounds(0, 0, 100, 80);
        window->Show();
    }
    ~CanvasWindow()
    {
        // The pointer turns null if the window has been deleted already, so it is never closed
        // through a dangling pointer. Closing here, before the members go, keeps the services and
        // the log alive meanwhile.
        if (window)
            window->Close();
    }
    QImage shown() const { return canvas->widget()->grab().toImage(); }

    ScopedScriptedServices services;
    QStringList log;
    QPointer<Window> window;
    LoggingCanvas *canvas;
};

// The pointer moves by (10, 5) before the release: a press at 20,30 is dragged to and released at
// 30,35.
void press(QWidget *w, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(w, Qt::LeftButton, modifiers, at);
    QTest::mouseMove(w, at + QPoint(10, 5));
    QTest::mouseRelease(w, Qt::LeftButton, modifiers, at + QPoint(10, 5));
}

} // namespace

TEST(Canvas, DragsAndTheReleaseFollowOnlyAPressAnsweredTrue)
{
    struct Case
    {
        const char *name;
        bool wantDrags;
        Qt::KeyboardModifiers modifiers;
        QStringList expected;
    };
    const Case cases[] = {
        {"declined", false, {}, {"down 20,30"}},
        {"taken", true, {}, {"down 20,30", "drag 30,35", "up 30,35"}},
        {"with Option (Alt) held", false, Qt::AltModifier, {"down 20,30 option"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasWindow w;
        w.canvas->wantDrags = c.wantDrags;
        press(w.canvas->widget(), QPoint(20, 30), c.modifiers);
        EXPECT_EQ(w.log, c.expected);
    }
}

TEST(Canvas, PaintsOnRefreshAndShowsStraightDrawingUntilTheNextPaint)
{
    CanvasWindow w;
    EXPECT_EQ(w.shown().pixelColor(50, 40), QColor(Qt::red));
    // Taken after the first picture, so the initial paint is already counted.
    const int paints = w.canvas->paints;
    w.canvas->graphics().setForeColor(Qt::blue);
    w.canvas->graphics().FillRect(0, 0, 10, 10);
    QImage shot = w.shown();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(w.canvas->paints, paints); // drawing straight on it raised no paint
    // The repaint covers the blue square with red again and must raise exactly one paint.
    w.canvas->Refresh();
    shot = w.shown();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(w.canvas->paints, paints + 1);
}

TEST(Canvas, OwnGraphicsKeepsItsTextSettingsAcrossResizes)
{
    CanvasWindow w;
    w.canvas->graphics().setTextFont(QStringLiteral("DejaVu Sans Mono"));
    w.canvas->graphics().setTextSize(9);
    w.canvas->setBounds(0, 0, 150, 120);
    // Taking a picture makes the canvas draw at its new size, so the text settings are read after
    // the resize has taken effect.
    w.shown();
    EXPECT_EQ(w.canvas->graphics().Width(), 150);
    EXPECT_EQ(w.canvas->graphics().TextFont(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(w.canvas->graphics().TextSize(), 9);
}

TEST(ScrollBar, ValueChangedIsRaisedAlsoWhenTheProgramSetsIt)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    auto *bar = new ScrollBar(w, QStringLiteral("VertScrollBar"));
    bar->setBounds(0, 0, 16, 200);
    bar->setMaximum(100);
    QList<int> values;
    QObject::connect(bar, &ScrollBar::valueChanged, [&values](ScrollBar *b) { values << b->Value(); });
    // Three sets give two events: 40 is raised once, its repetition is not, and 500 is cut to the
    // maximum and arrives as 100.
    bar->setValue(40);
    bar->setValue(40); // unchanged: nothing raised
    bar->setValue(500); // kept within the range
    EXPECT_EQ(values, (QList<int>{40, 100}));
    w->Close();
}
