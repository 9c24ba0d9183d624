// A long page in the HTML view: its beginning shows at once, the whole of it once it is laid
// out, and meanwhile the view goes on working.
#include "folderitem.h"
#include "htmlview.h"
#include "scriptedservices.h"
#include "window.h"

#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Some 600 KB of paragraphs, each numbered, and an anchor near the end.
QByteArray longPage()
{
    QByteArray html = "<html><body>";
    for (int i = 0; i < 8000; ++i) {
        if (i == 7900)
            html += "<a name=\"late\"></a>";
        html += "<p>Paragraph " + QByteArray::number(i) + " of the long page, with some words after it.</p>\n";
    }
    return html + "</body></html>";
}

// The text of a page laid out whole, at once.
QString wholeTextOf(const QByteArray &html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    return document.toPlainText();
}

constexpr int layoutTimeoutMs = 30000;

// A view in a window over a folder with a long page and a short one.
struct LongPageView
{
    LongPageView()
    {
        write(QStringLiteral("long.htm"), longPage());
        write(QStringLiteral("short.htm"), "<p>A short page</p>");
        write(QStringLiteral("link.htm"), "<p><a href=\"long.htm#late\">late in the long page</a></p>");
        window->setWidth(600);
        window->setHeight(400);
        view->setBounds(0, 0, 600, 400);
        view->setRootFolder(FolderItem(folder.path()));
        window->Show();
    }
    ~LongPageView()
    {
        if (window)
            window->Close();
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    FolderItem page(const QString &name) const { return FolderItem(folder.filePath(name)); }
    QTextBrowser *browser() const { return static_cast<QTextBrowser *>(view->widget()); }
    // A click on the first link of the page shown.
    void clickLink() const
    {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(1);
        QTest::mouseClick(browser()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          browser()->cursorRect(cursor).center());
    }
    QString shownText() const { return browser()->toPlainText(); }

    ScopedScriptedServices services;
    QTemporaryDir folder;
    QPointer<Window> window = new Window;
    HtmlView *view = new HtmlView(window, QStringLiteral("View"));
};

} // namespace

TEST(HtmlView, ALongPageShowsItsBeginningAtOnceAndItsWholeWhenLaidOut)
{
    LongPageView v;
    int completes = 0;
    QObject::connect(v.view, &HtmlView::documentComplete, [&completes] { ++completes; });
    ASSERT_TRUE(v.view->LoadPage(v.page(QStringLiteral("long.htm"))));
    const QString whole = wholeTextOf(longPage());
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(v.view->HoldsWholePage());
    EXPECT_TRUE(v.shownText().startsWith(QStringLiteral("Paragraph 0 of the long page")));
    EXPECT_TRUE(whole.startsWith(v.shownText().left(v.shownText().lastIndexOf(u'\n'))));
    EXPECT_LT(v.shownText().size(), whole.size() / 4);
    // The reader has scrolled meanwhile: the whole page keeps the place.
    v.browser()->verticalScrollBar()->setValue(200);
    QTRY_VERIFY_WITH_TIMEOUT(v.view->HoldsWholePage(), layoutTimeoutMs);
    EXPECT_EQ(v.shownText(), whole);
    EXPECT_EQ(v.browser()->verticalScrollBar()->value(), 200);
    EXPECT_EQ(completes, 1);
}

TEST(HtmlView, ALongPageOpenedAtAnAnchorShowsItOnceWhole)
{
    LongPageView v;
    const QString address = QUrl::fromLocalFile(v.page(QStringLiteral("long.htm")).AbsolutePath()).toString()
        + QStringLiteral("#late");
    ASSERT_TRUE(v.view->LoadPage(v.page(QStringLiteral("link.htm"))));
    v.clickLink();
    EXPECT_EQ(v.view->Address(), address);
    EXPECT_FALSE(v.view->HoldsWholePage());
    QTRY_VERIFY_WITH_TIMEOUT(v.view->HoldsWholePage(), layoutTimeoutMs);
    const QScrollBar *scrollBar = v.browser()->verticalScrollBar();
    EXPECT_GT(scrollBar->value(), scrollBar->maximum() * 9 / 10);
    EXPECT_EQ(v.view->Address(), address);
}

// A page shown while a long one is laid out stays; the long one, once laid out, is dropped.
TEST(HtmlView, APageShownMeanwhileStaysAndTheLongOneIsDropped)
{
    LongPageView v;
    ASSERT_TRUE(v.view->LoadPage(v.page(QStringLiteral("long.htm"))));
    ASSERT_TRUE(v.view->LoadPage(v.page(QStringLiteral("short.htm"))));
    EXPECT_TRUE(v.view->HoldsWholePage());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(v.shownText(), QStringLiteral("A short page"));
    EXPECT_EQ(v.view->PlainText(), QStringLiteral("A short page"));
    EXPECT_TRUE(v.view->Address().endsWith(QStringLiteral("short.htm")));
}

// The text of a long page is of the whole page, which is waited for; a window closed while a
// page is laid out goes, and the page with it.
TEST(HtmlView, TheTextOfALongPageIsAllOfItAndAWindowClosedMeanwhileGoes)
{
    LongPageView v;
    ASSERT_TRUE(v.view->LoadPage(v.page(QStringLiteral("long.htm"))));
    EXPECT_EQ(v.view->PlainText(), wholeTextOf(longPage()));
    EXPECT_TRUE(v.view->HoldsWholePage());

    LongPageView closed;
    ASSERT_TRUE(closed.view->LoadPage(closed.page(QStringLiteral("long.htm"))));
    closed.window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.window.isNull());
}

// A page is read in the encoding that Qt finds for it: a byte order mark, else the charset of
// a meta element in its first 1024 bytes, else UTF-8. Pages that name none are UTF-8 without
// asking.
TEST(HtmlView, ReadsAnHtmlPageInTheEncodingThatItDeclares)
{
    const QByteArray tail = "<body>caf\xe9 caf\xc3\xa9</body>";
    const QByteArray cases[] = {
        "<html>",
        "<html><head><meta charset=\"iso-8859-1\"></head>",
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=ISO-8859-1\">",
        "<meta charset=windows-1252>",
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><html>",
        "<p>charset=latin1 written as text</p>",
        QByteArray(1100, ' ') + "<meta charset=\"iso-8859-1\">", // past the part that declares
        QByteArray("\xef\xbb\xbf<html>"),
        QByteArray("\xff\xfe<\0p\0>\0", 8),
    };
    for (const QByteArray &head : cases) {
        SCOPED_TRACE(head.toStdString());
        const QByteArray page = head + tail;
        QStringDecoder qtsOwn(QStringConverter::encodingForHtml(page).value_or(QStringConverter::Utf8));
        EXPECT_EQ(HtmlView::pageText(HtmlView::FileKind::Html, page), QString(qtsOwn(page)));
    }
}
