// The drop target alone: which drops it takes and hands to its delegate, when it is drawn
// darker, and that a disabled target takes nothing.

#include "dragview.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

// Sends synthetic drag events to a DragView and checks its highlight, its mark label and what
// reaches its delegate. The first test walks a table: each case wires a fresh view, label and
// recording delegate together and hands the view to dragAndDrop, which delivers an enter event
// and, if that was accepted, a drop. What is seen during the drag comes back in a Dragged, while
// the delegate's lists and the view's last state are read after the drop. The second test sends an
// enter and then a leave, with no delegate set.
class RecordingDelegate final : public DragViewDelegate {
public:
    void setPathFromDragView(const QString &path, int number) override
    {
        paths << path;
        numbers << number;
    }
    QStringList paths;
    QList<int> numbers;
};

struct Dragged {
    bool entered = false; // the view answered the drag
    int highlightWhileOver = DragView::Nothing;
};

// Drags data onto view with actions, then drops it there.
Dragged dragAndDrop(DragView &view, QMimeData &data, Qt::DropActions actions)
{
    Dragged dragged;
    const QPoint at = view.rect().center();
    // The event keeps only a pointer to data, so data has to outlive both events; the callers hold
    // it on their stack.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    dragged.entered = enter.isAccepted();
    // Read before the drop, which moves the state on to Dropped or back to Nothing.
    dragged.highlightWhileOver = view.highlightState();
    // As in a real drag, a view that refused the enter gets no drop, so for such a case the
    // delegate's lists must stay empty.
    if (!dragged.entered)
        return dragged;
    QDropEvent dropped(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &dropped);
    return dragged;
}

TEST(DragView, TakesFilesAndBundlesButNotOtherFolders)
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("Tool"));
    const QString bundle = root.filePath(QStringLiteral("Fake.app"));
    const QString folder = root.filePath(QStringLiteral("Documents"));
    // Opening for writing creates the empty file; the temporary QFile closes it again at the end
    // of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // mkpath creates the missing parents too, so this one call makes both the bundle folder and
    // its Contents.
    QDir().mkpath(bundle + QStringLiteral("/Contents"));
    QDir().mkpath(folder);
    const QString missing = root.filePath(QStringLiteral("not there"));

    struct Case {
        const char *name;
        QString path; // empty: the drag carries image data only
        Qt::DropActions actions;
        bool acceptFolder;
        bool enabled;
        bool entered;
        int highlightWhileOver;
        // Separate from entered, because a drag can be let in and highlighted and its drop still
        // refused, as with a plain folder while acceptFolder is false.
        bool taken;
    } const cases[] = {
        {"a plain file", file, Qt::CopyAction | Qt::MoveAction, false, true, true, DragView::DragOver, true},
        {"an application bundle", bundle, Qt::CopyAction, false, true, true, DragView::DragOver, true},
        {"any other folder", folder, Qt::CopyAction, false, true, true, DragView::DragOver, false},
        {"any other folder when folders are taken", folder, Qt::CopyAction, true, true, true, DragView::DragOver, true},
        {"a path that does not exist", missing, Qt::LinkAction, false, true, true, DragView::DragOver, true},
        {"a source that only moves", file, Qt::MoveAction, false, true, false, DragView::Nothing, false},
        {"image data without a file name", QString(), Qt::CopyAction, false, true, true, DragView::DragOver, false},
        {"a disabled target", file, Qt::CopyAction, false, false, false, DragView::Nothing, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DragView view;
        QLabel mark;
        RecordingDelegate delegate;
        view.setOurTextField(&mark);
        view.setAcceptedMark(QStringLiteral("OK"));
        view.setPathPassageToNSDocument(&delegate);
        view.setAcceptFolder(c.acceptFolder);
        view.setEnabled(c.enabled);
        QMimeData data;
        if (c.path.isEmpty())
            data.setImageData(QImage(4, 4, QImage::Format_RGB32));
        else
            data.setUrls({QUrl::fromLocalFile(c.path)});

        const Dragged dragged = dragAndDrop(view, data, c.actions);

        EXPECT_EQ(dragged.entered, c.entered);
        EXPECT_EQ(dragged.highlightWhileOver, c.highlightWhileOver);
        EXPECT_EQ(delegate.paths, c.taken ? QStringList{c.path} : QStringList());
        EXPECT_EQ(delegate.numbers, c.taken ? QList<int>{0} : QList<int>());
        // A refused drop must also clear the highlight: the plain folder goes from DragOver to
        // Nothing, not to Dropped.
        EXPECT_EQ(view.highlightState(), c.taken ? DragView::Dropped : DragView::Nothing);
        EXPECT_EQ(mark.text(), c.taken ? QStringLiteral("OK") : QString());
    }
}

TEST(DragView, ADragThatLeavesIsNoLongerDrawn)
{
    DragView view;
    QMimeData data;
    // A folder is enough here, since the table above shows that the enter is accepted for one even
    // when its drop is not.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp"))});
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_EQ(view.highlightState(), DragView::DragOver);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.highlightState(), DragView::Nothing);
}

} // namespace
} // namespace sefrin
