#pragma once

// The drop target of the main window: an image that takes the application dragged onto it
// from a file manager and hands its path to its delegate, the window. A plain file, a path
// that does not exist and an application bundle (a folder with a "Contents" entry) are taken;
// any other folder only when acceptFolder is on. While a usable drag is over the view, it is
// drawn darker. The text field beside it (ourTextField) shows the accepted mark once a run has
// patched the application. A disabled view takes nothing.

#include <QLabel>
#include <QPointer>
#include <QString>

namespace sefrin {

// Receives each accepted drop.
class DragViewDelegate {
public:
    virtual ~DragViewDelegate() = default;
    virtual void setPathFromDragView(const QString &path, int dragViewNumber) = 0;
};

class DragView final : public QLabel {
public:
    enum Highlight {
        Nothing = 0,
        DragOver = 1, // a usable drag is over the view (drawn)
        Dropped = 2,  // a drop was accepted (not drawn)
    };

    explicit DragView(QWidget *parent = nullptr);

    void setOurTextField(QLabel *field) { ourTextField = field; }
    void setPathPassageToNSDocument(DragViewDelegate *delegate) { pathPassageToNSDocument = delegate; }
    // The text of the accepted mark (the strings table's "rootSymbol").
    void setAcceptedMark(const QString &mark) { m_acceptedMark = mark; }

    void setImageForDragView();
    void setBlankImageForDragView();
    QString pathString() const { return path; }
    void setPathString(const QString &newPath) { path = newPath; }
    void generateDragViewNumber();
    void setAcceptFolder(bool accept) { acceptFolder = accept; }

    int highlightState() const { return highlight; }
    int number() const { return dragViewNumber; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether the dropped path is one the view takes.
    bool accepts(const QString &droppedPath) const;

    QPointer<QLabel> ourTextField;
    DragViewDelegate *pathPassageToNSDocument = nullptr;
    int highlight = Nothing;
    QString path;
    int dragViewNumber = 0;
    bool acceptFolder = false;
    QString m_acceptedMark;
};

} // namespace sefrin
