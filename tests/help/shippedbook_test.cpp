/*
 * Checks a help book against its own files: the contents and index against the pages on disk, the
 * references in each page against the folder, and the stated picture sizes against the picture
 * files. The first three tests read the book in place, as XML or plain text, and take their pages
 * from one directory scan, so a page added to the folder is covered without a change here. The
 * last test opens the book in a help window and looks at what the reader sees first.
 */
#include "bookdocument.h"
#include "helpbook.h"
#include "helptree.h"
#include "htmlview.h"
#include "listbox.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, because QStringLiteral builds its data at compile
// time.
const QString book = QStringLiteral(DURNIX_HELP_BOOK);

// Walks the parsed elements in document order and keeps the source of those with the given tag
// name. Duplicates stay in the list.
QStringList sourcesOf(const char *file, const char *element)
{
    BookDocument document;
    // An EXPECT and not an ASSERT, since a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(document.read(FolderItem(book + u'/' + QLatin1String(file))), BookDocument::Read::Parsed);
    QStringList sources;
    for (qsizetype i = 0; i < document.elementCount(); ++i)
        if (document.element(i).tagName() == QLatin1String(element))
            sources << document.element(i).source().toString();
    return sources;
}

// The pages of the book: its HTML files, as paths from the help folder.
QStringList pagesOfTheBook()
{
    QStringList pages;
    QDirIterator files(book, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        pages << QDir(book).relativeFilePath(files.next());
    // The iterator promises no order, so sorting keeps failure reports in the same order from run
    // to run.
    pages.sort();
    return pages;
}

} // namespace

TEST(ShippedBook, TheContentsAndTheIndexListEveryPageAndOnlyPagesThatExist)
{
    const QStringList pages = pagesOfTheBook();
    // One page at the top and one in a subfolder prove that the scan found the book and went into
    // its folders.
    ASSERT_TRUE(pages.contains(QStringLiteral("introduction.html")));
    ASSERT_TRUE(pages.contains(QStringLiteral("005-Durnix/001-Introduction.htm")));
    for (const char *file : {"pgtoc.xml", "pgindex.xml"}) {
        SCOPED_TRACE(file);
        const QStringList sources = sourcesOf(file, file == QLatin1String("pgtoc.xml") ? "page" : "topic");
        for (const QString &source : sources) {
            SCOPED_TRACE(source.toStdString());
            EXPECT_EQ(HelpBook::formOf(source), HelpBook::SourceForm::PagePath);
            EXPECT_TRUE(pages.contains(source)); // the contents can follow the page shown
        }
        // Together with the loop above this makes the two sets equal, though a page may be listed
        // more than once.
        for (const QString &page : pages)
            EXPECT_TRUE(sources.contains(page)) << page.toStdString() << " is not listed";
    }
}

TEST(ShippedBook, EveryLinkPictureAndStyleSheetOfAPageLiesInTheBook)
{
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (const QString &page : pagesOfTheBook()) {
        SCOPED_TRACE(page.toStdString());
        QFile file(book + u'/' + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("charset=utf-8")));
        for (auto match = reference.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            SCOPED_TRACE(target.toStdString());
            // Resolving against the page's own address handles relative targets: "../a.png" in
            // 005-Durnix/b.htm becomes a.png in the book's folder. A target that is just "#top"
            // resolves to the page itself.
            const QUrl address = QUrl::fromLocalFile(file.fileName()).resolved(QUrl(target));
            ASSERT_TRUE(address.isLocalFile()); // the guide leads nowhere outside itself
            const FolderItem item(address.toLocalFile());
            EXPECT_TRUE(item.Exists());
            EXPECT_TRUE(HelpBook::liesInside(FolderItem(book), item));
        }
    }
}

// A picture of a window is read at its own size: one drawn smaller loses its text.
TEST(ShippedBook, EveryPictureOfAPageShowsAtItsOwnSize)
{
    // The attribute text runs to the next ">", also over line breaks. The word boundaries below
    // keep a longer name such as "maxwidth" from counting as a width.
    const QRegularExpression image(QStringLiteral("<img\\b([^>]*)>"));
    const QRegularExpression source(QStringLiteral("\\bsrc=\"([^\"]*)\""));
    const QRegularExpression size(QStringLiteral("\\b(width|height)=\"([^\"]*)\""));
    int pictures = 0;
    for (const QString &page : pagesOfTheBook()) {
        SCOPED_TRACE(page.toStdString());
        QFile file(book + u'/' + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto img = image.globalMatch(html); img.hasNext();) {
            const QString attributes = img.next().captured(1);
            const QString target = source.match(attributes).captured(1);
            SCOPED_TRACE(target.toStdString());
            const QSize own = QImageReader(QFileInfo(file).dir().filePath(target)).size();
            // The size is invalid when the picture is missing or can't be read, so this also
            // catches a broken reference.
            ASSERT_TRUE(own.isValid());
            ++pictures;
            // A picture without width or height passes, as it then shows at its own size. A value
            // such as "50%" converts to 0 and fails.
            for (auto given = size.globalMatch(attributes); given.hasNext();) {
                const QRegularExpressionMatch m = given.next();
                EXPECT_EQ(m.captured(2).toInt(), m.captured(1) == QLatin1String("width") ? own.width() : own.height())
                    << m.captured(0).toStdString();
            }
        }
    }
    // Without this the test would pass if the expression matched no picture at all.
    EXPECT_GT(pictures, 0);
}

TEST(ShippedBook, OpensOnTheGuideWithItsPictures)
{
    HelpTree tree;
    tree.copyBook(book);
    tree.engine().Run(tree.page(QStringLiteral("005-Durnix/001-Introduction.htm")));
    ASSERT_EQ(helpWindows().size(), 1);
    EXPECT_TRUE(tree.services->dialogs.isEmpty());
    const PagoraViewer *viewer = helpWindows().first();
    EXPECT_TRUE(viewer->controls().HelpView->PlainText().startsWith(QStringLiteral("Welcome to Durnix")));
    EXPECT_GT(viewer->controls().IndexList->ListCount(), 30);
}
