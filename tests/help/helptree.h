#pragma once

#include "canvas.h"
#include "folderitem.h"
#include "htmlview.h"
#include "listbox.h"
#include "pagoraengine.h"
#include "pagoraglobals.h"
#include "pagoraviewer.h"
#include "scriptedservices.h"
#include "system.h"
#include "window.h"

#include <QColor>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// An engine whose script hook records what reaches it.
class RecordingEngine : public PagoraEngine
{
public:
    void RunScript(const QString &script) override { scripts << script; }
    QStringList scripts;
};

// The help windows open now.
inline QList<PagoraViewer *> helpWindows()
{
    QList<PagoraViewer *> found;
    for (int i = 0; i < WindowCount(); ++i)
        if (auto *viewer = dynamic_cast<PagoraViewer *>(WindowAt(i)))
            found << viewer;
    return found;
}

// A temporary program tree <root>/bin (the executable's folder) with the fixture book copied
// to <root>/Help and the help viewer's pictures to <root>/Resources, over scripted services;
// the program's engine records its scripts. Closes every window and puts the help globals back
// when it ends.
struct HelpTree
{
    HelpTree()
    {
        services->applicationDir = root.filePath(QStringLiteral("bin"));
        QDir().mkpath(services->applicationDir);
    }
    ~HelpTree()
    {
        while (WindowCount() > 0)
            WindowAt(0)->Close();
        PagoraGlobals::Pagora.reset();
        PagoraGlobals::PGViewerStatus = [](bool available) { return available; };
    }
    // Copies the fixture book to <root>/Help and the page outside it to <root>/outside.htm.
    void copyBook(const QString &from = QStringLiteral(DURNIX_TEST_FIXTURES "/book"))
    {
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = at(QStringLiteral("Help/") + QDir(from).relativeFilePath(file)).AbsolutePath();
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
        QFile::copy(QStringLiteral(DURNIX_TEST_FIXTURES "/outside.htm"), root.filePath(QStringLiteral("outside.htm")));
        copyPictures();
    }
    void copyPictures()
    {
        QDir().mkpath(root.filePath(QStringLiteral("Resources")));
        QDirIterator pictures(QStringLiteral(DURNIX_HELP_PICTURES), {QStringLiteral("*.png")}, QDir::Files);
        while (pictures.hasNext()) {
            const QString picture = pictures.next();
            QFile::copy(picture, root.filePath(QStringLiteral("Resources/") + QFileInfo(picture).fileName()));
        }
    }
    // The help window that Help > Guide... would open on the page; none when it did not open.
    PagoraViewer *openOn(const QString &page)
    {
        engine().Run(this->page(page));
        return helpWindows().value(0);
    }
    // The program's engine, as the application makes it at start.
    RecordingEngine &engine()
    {
        if (!PagoraGlobals::Pagora) {
            PagoraGlobals::Pagora = std::make_unique<RecordingEngine>();
            PagoraGlobals::PHelpWidth = 600;
            PagoraGlobals::PHelpHeight = 350;
            PagoraGlobals::PHelpTop = 80;
            PagoraGlobals::PHelpLeft = 50;
        }
        return static_cast<RecordingEngine &>(*PagoraGlobals::Pagora);
    }
    FolderItem at(const QString &path) const { return FolderItem(root.filePath(path)); }
    FolderItem page(const QString &path) const { return at(QStringLiteral("Help/") + path); }
    // The address of a page of the book as the help view gives it.
    QString addressOf(const QString &path) const
    {
        return QUrl::fromLocalFile(page(path).AbsolutePath()).toString(QUrl::FullyEncoded);
    }
    void write(const QString &path, const QByteArray &text) const
    {
        QDir().mkpath(QFileInfo(root.filePath(path)).absolutePath());
        QFile file(root.filePath(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    ScopedScriptedServices services;
    QTemporaryDir root;
};


// The widget that shows a help window's page.
inline QTextBrowser *browserOf(const PagoraViewer &viewer)
{
    return static_cast<QTextBrowser *>(viewer.controls().HelpView->widget());
}

// The place of the first link of the page shown that leads to href, brought into view.
inline QPoint linkPlace(QTextBrowser *browser, const QString &href)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.fragment().position() + 1);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            return browser->cursorRect(cursor).center();
        }
    }
    ADD_FAILURE() << "no link to " << href.toStdString();
    return {};
}

// A user's click on a button of the help window (a canvas), as the mouse delivers it.
inline void press(Canvas *button)
{
    QTest::mouseClick(button->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// A user's click on the link, as the mouse delivers it.
inline void clickLink(PagoraViewer &viewer, const QString &href)
{
    QTextBrowser *browser = browserOf(viewer);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, linkPlace(browser, href));
}

// The rows of a list as they show: indented by level, "> " before a closed chapter and "v "
// before an open one, "*" before the selected row.
inline QStringList rowsOf(const Listbox *list)
{
    QStringList shown;
    for (int row = 0; row < list->ListCount(); ++row) {
        const QString mark = !list->RowIsFolder(row) ? QString()
            : list->Expanded(row)                    ? QStringLiteral("v ")
                                                     : QStringLiteral("> ");
        shown << QString(2 * list->RowDepth(row), u' ') + (list->Selected(row) ? QStringLiteral("*") : QString())
                + mark + list->Cell(row, 0);
    }
    return shown;
}

// The help window's shades, by their rule from the system's bevel colours.
inline QColor lightShade()
{
    const QColor light = LightBevelColor();
    return RGB(light.red() - 50, light.green() - 50, light.blue() - 50);
}

inline QColor darkShade()
{
    const QColor dark = DarkBevelColor();
    return dark.red() >= 40 && dark.green() >= 40 && dark.blue() >= 40
        ? RGB(dark.red() - 40, dark.green() - 40, dark.blue() - 40)
        : dark;
}

inline QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}
