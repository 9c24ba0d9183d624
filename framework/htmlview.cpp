#include "htmlview.h"

#include "graphics.h"
#include "htmlnesting.h"
#include "object2d.h"
#include "pagedocument.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPainter>
#include <QScrollBar>
#include <QStringConverter>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

// The widget behind an HtmlView. Its pages read their images and style sheets themselves; a
// copy of a page (for printing) reads them from the view.
class HtmlBrowser : public QTextBrowser
{
public:
    explicit HtmlBrowser(HtmlView *view) : m_view(view)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::ImageResource || type == QTextDocument::StyleSheetResource)
            return m_view->resource(name);
        // Nothing else is fetched for a page (no frames, no scripts).
        return QByteArray();
    }

private:
    HtmlView *const m_view;
};

namespace {

bool containsAny(const QString &name, std::initializer_list<const char *> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](const char *part) {
        return name.contains(QLatin1String(part), Qt::CaseInsensitive);
    });
}

// The part of an HTML file in which an encoding may be declared.
constexpr qsizetype declarationBytes = 1024;

// Whether the head of an HTML file holds "charset=", letter case ignored: each "=" is found,
// and only there are the letters before it compared.
bool mayDeclareAnEncoding(const QByteArray &bytes)
{
    const QByteArrayView head = QByteArrayView(bytes).first(std::min(bytes.size(), declarationBytes));
    const QByteArrayView charset("charset");
    for (qsizetype equals = head.indexOf('='); equals >= 0; equals = head.indexOf('=', equals + 1))
        if (equals >= charset.size()
            && qstrnicmp(head.data() + equals - charset.size(), charset.size(), charset.data(), charset.size()) == 0)
            return true;
    return false;
}

// An HTML file is read in the encoding of its byte order mark, else in the one that a meta
// element of its head declares with "charset=", else as UTF-8: a file that holds neither is
// UTF-8 without asking further.
QStringConverter::Encoding encodingOf(HtmlView::FileKind kind, const QByteArray &bytes)
{
    if (kind != HtmlView::FileKind::Html
        || (!QStringConverter::encodingForData(bytes) && !mayDeclareAnEncoding(bytes)))
        return QStringConverter::Utf8;
    return QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8);
}

// A page up to this long is laid out at once; a longer one shows its beginning, about so long,
// until the whole of it is laid out.
constexpr qsizetype wholeAtOnce = 192 * 1024;
constexpr qsizetype beginning = 64 * 1024;

// The page's HTML up to the first tag after its beginning.
QString beginningOf(const QString &html)
{
    const qsizetype end = html.indexOf(u'<', beginning);
    return end < 0 ? html : html.left(end);
}

// The page is laid out in the screen's pixels, so it prints as it shows.
constexpr double screenDotsPerInch = 96;

// One page of a document laid out in pages, drawn as the document draws itself, scaled: its
// text goes to the printer as text, which a PDF keeps for selecting and searching.
class DocumentPage : public Object2D
{
public:
    DocumentPage(QTextDocument &document, int page, double scale)
        : m_document(document), m_page(page), m_scale(scale)
    {
    }
    void paint(QPainter &painter) const override
    {
        const QSizeF size = m_document.pageSize();
        const double top = m_page * size.height();
        painter.scale(m_scale, m_scale);
        painter.translate(0, -top);
        m_document.drawContents(&painter, QRectF(QPointF(0, top), size));
    }
    QString describe() const override { return QStringLiteral("DocumentPage %1").arg(m_page + 1); }

private:
    QTextDocument &m_document;
    const int m_page;
    const double m_scale;
};

QUrl withoutFragment(QUrl url)
{
    url.setFragment(QString());
    return url;
}

// The page's HTML laid out in a document of its own, on the thread that calls.
PageDocument *layOut(const PageFiles &files, const QUrl &page, const QFont &font, const QString &html)
{
    auto *document = new PageDocument(files, page, font);
    document->setPage(html);
    return document;
}

} // namespace

HtmlView::FileKind HtmlView::kindOf(const QString &fileName)
{
    if (fileName.contains(QLatin1String(".txt"), Qt::CaseInsensitive))
        return FileKind::Text;
    if (containsAny(fileName, {".jpeg", ".jpg", ".gif", ".png"}))
        return FileKind::Image;
    if (containsAny(fileName, {".mov", ".mpeg", ".mpg", ".avi", ".swf"}))
        return FileKind::Movie;
    if (containsAny(fileName, {".mp3", ".mp2", ".aif", ".wav", ".mid"}))
        return FileKind::Sound;
    if (fileName.contains(QLatin1String(".htm"), Qt::CaseInsensitive))
        return FileKind::Html;
    return FileKind::None;
}

QString HtmlView::pageText(FileKind kind, const QByteArray &bytes)
{
    if (kind != FileKind::Html)
        return QString::fromUtf8(bytes);
    QStringDecoder decode = htmlDecoder(bytes);
    return decode(bytes);
}

QStringDecoder HtmlView::htmlDecoder(const QByteArray &bytes)
{
    return QStringDecoder(encodingOf(FileKind::Html, bytes));
}

bool HtmlView::keepsAscii(FileKind kind, const QByteArray &bytes)
{
    const QStringConverter::Encoding encoding = encodingOf(kind, bytes);
    return encoding == QStringConverter::Utf8 || encoding == QStringConverter::Latin1;
}

HtmlView::HtmlView(Window *owner, const QString &name)
    : RectControl(owner, name, new HtmlBrowser(this))
{
    connect(browser(), &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
    connect(browser(), qOverload<const QUrl &>(&QTextBrowser::highlighted), this,
            &HtmlView::linkHovered);
}

// A layout still under way is waited for: its page must not outlive the fonts it is laid out
// with.
HtmlView::~HtmlView()
{
    if (m_layout) {
        m_layout->waitForFinished();
        delete m_layout->result();
    }
}

QTextBrowser *HtmlView::browser() const
{
    return static_cast<QTextBrowser *>(widget());
}

bool HtmlView::IsAvailable()
{
    return true;
}

void HtmlView::setRootFolder(const FolderItem &folder)
{
    m_files = folder.isNull() ? PageFiles() : PageFiles(folder);
}

bool HtmlView::LoadPage(const FolderItem &file)
{
    const QUrl address = QUrl::fromLocalFile(file.AbsolutePath());
    return mayLoad(address) && load(address);
}

bool HtmlView::LoadPage(const QString &html, const FolderItem &file)
{
    const QUrl address = QUrl::fromLocalFile(file.AbsolutePath());
    if (!mayLoad(address) || !mayShow(address, html))
        return false;
    m_page = address;
    showHtml(html);
    Q_EMIT documentComplete(this, Address());
    return true;
}

QString HtmlView::PlainText()
{
    finishPage();
    return browser()->toPlainText();
}

void HtmlView::Print(Graphics &firstPage, int dotsPerInch)
{
    const double scale = dotsPerInch / screenDotsPerInch;
    if (!(scale > 0))
        return;
    finishPage();
    const std::unique_ptr<QTextDocument> document(browser()->document()->clone(browser()));
    document->setPageSize(QSizeF(firstPage.Width() / scale, firstPage.Height() / scale));
    for (int page = 0; page < document->pageCount(); ++page) {
        if (page > 0)
            firstPage.NextPage();
        firstPage.DrawObject(DocumentPage(*document, page, scale), 0, 0);
    }
}

QUrl HtmlView::resolved(const QUrl &link) const
{
    return m_page.resolved(link);
}

void HtmlView::linkClicked(const QUrl &link)
{
    const QUrl address = resolved(link);
    if (mayLoad(address))
        load(address);
}

void HtmlView::linkHovered(const QUrl &link)
{
    const QString text = link.isEmpty()
        ? QString()
        : QStringLiteral("Go to \"%1\"").arg(resolved(link).toString(QUrl::FullyEncoded));
    Q_EMIT statusChanged(this, text);
}

bool HtmlView::mayLoad(const QUrl &address)
{
    return !(m_cancelLoad && m_cancelLoad(this, address.toString(QUrl::FullyEncoded)));
}

bool HtmlView::mayShow(const QUrl &address, const QString &html)
{
    if (HtmlNesting::depthOf(html, maximumNesting) <= maximumNesting)
        return true;
    const QString name = QFileInfo(address.toLocalFile()).fileName();
    return fail(ErrorPageTooDeep, QStringLiteral("The page \"%1\" is nested too deeply to be shown.").arg(name));
}

bool HtmlView::load(const QUrl &address)
{
    const QString shown = address.toString(QUrl::FullyEncoded);
    if (!address.isLocalFile())
        return fail(ErrorUnsupportedAddress,
                    QStringLiteral("The address \"%1\" cannot be shown here.").arg(shown));
    // An anchor in the page shown: the view only scrolls to it.
    if (withoutFragment(address) == withoutFragment(m_page) && address.hasFragment()) {
        m_page = address;
        browser()->scrollToAnchor(address.fragment());
        Q_EMIT documentComplete(this, shown);
        return true;
    }
    const QString path = address.toLocalFile();
    const PageFiles::Read file = m_files.read(path);
    const QString name = QFileInfo(path).fileName();
    switch (file.problem) {
    case PageFiles::Problem::NotFound:
        return fail(ErrorFileNotFound, QStringLiteral("The file \"%1\" could not be found.").arg(name));
    case PageFiles::Problem::TooLarge:
        return fail(ErrorFileTooLarge, QStringLiteral("The file \"%1\" is too large to be shown.").arg(name));
    case PageFiles::Problem::Unreadable:
        return fail(ErrorFileUnreadable, QStringLiteral("The file \"%1\" could not be read.").arg(name));
    case PageFiles::Problem::None:
        break;
    }
    return showFile(address, file.bytes);
}

bool HtmlView::showFile(const QUrl &address, const QByteArray &bytes)
{
    const QString name = QFileInfo(address.toLocalFile()).fileName();
    const FileKind kind = kindOf(name);
    const QString html = kind == FileKind::Html ? pageText(kind, bytes) : QString();
    if (kind == FileKind::Html && !mayShow(address, html))
        return false;
    // The page's place comes first: style sheets are read while the page is parsed.
    m_page = address;
    switch (kind) {
    case FileKind::Text:
    case FileKind::None:
        showDocument(laidOut(QString()));
        // Plain text takes the format at the cursor, which after a click is the link's.
        browser()->setCurrentCharFormat(QTextCharFormat());
        browser()->setPlainText(pageText(kind, bytes));
        break;
    case FileKind::Image:
        showHtml(QStringLiteral("<p><img src=\"%1\"></p>")
                     .arg(withoutFragment(address).toString(QUrl::FullyEncoded).toHtmlEscaped()));
        break;
    case FileKind::Movie:
    case FileKind::Sound:
        showHtml(QStringLiteral("<p>%1</p>").arg(name.toHtmlEscaped()));
        break;
    case FileKind::Html:
        showHtml(html);
        break;
    }
    if (address.hasFragment())
        browser()->scrollToAnchor(address.fragment());
    Q_EMIT documentComplete(this, address.toString(QUrl::FullyEncoded));
    return true;
}

bool HtmlView::fail(int code, const QString &message)
{
    Q_EMIT error(this, code, message);
    return false;
}

QVariant HtmlView::resource(const QUrl &name) const
{
    return m_files.resource(m_page, name);
}

void HtmlView::showHtml(const QString &html)
{
    if (html.size() <= wholeAtOnce) {
        showDocument(laidOut(html));
        return;
    }
    showDocument(laidOut(beginningOf(html)));
    layOutWhole(html);
}

PageDocument *HtmlView::laidOut(const QString &html) const
{
    return layOut(m_files, m_page, browser()->font(), html);
}

// Every page shown ends the wait for the whole of the one before, and shows from its top.
void HtmlView::showDocument(PageDocument *document)
{
    ++m_shown;
    m_awaited = 0;
    document->setParent(browser());
    browser()->setDocument(document);
    delete std::exchange(m_document, document);
    browser()->verticalScrollBar()->setValue(0);
    browser()->horizontalScrollBar()->setValue(0);
}

void HtmlView::layOutWhole(const QString &html)
{
    m_awaited = m_shown;
    m_next = Layout{m_shown, html, m_page};
    if (!m_layout)
        startLayout();
}

// The page is laid out with no thread at all once it is done, so that the view's thread can
// take it over.
void HtmlView::startLayout()
{
    const Layout next = *std::exchange(m_next, std::nullopt);
    m_layingOut = next.page;
    m_layout = new QFutureWatcher<PageDocument *>(this);
    connect(m_layout, &QFutureWatcherBase::finished, this, &HtmlView::layoutDone);
    const PageFiles files = m_files;
    const QFont font = browser()->font();
    m_layout->setFuture(QtConcurrent::run([files, next, font] {
        PageDocument *document = layOut(files, next.address, font, next.html);
        document->moveToThread(nullptr);
        return document;
    }));
}

// The whole page takes the place of its beginning where the reader has got to, or at the
// anchor that the page was opened at. A page that is no longer shown is dropped.
void HtmlView::layoutDone()
{
    if (!m_layout || !m_layout->isFinished())
        return;
    std::unique_ptr<PageDocument> document(m_layout->result());
    std::exchange(m_layout, nullptr)->deleteLater();
    if (m_layingOut == m_awaited) {
        document->moveToThread(thread());
        QScrollBar *scrollBar = browser()->verticalScrollBar();
        const int readTo = scrollBar->value();
        showDocument(document.release());
        if (m_page.hasFragment())
            browser()->scrollToAnchor(m_page.fragment());
        else
            scrollBar->setValue(readTo);
    }
    if (m_next)
        startLayout();
}

void HtmlView::finishPage()
{
    while (m_awaited != 0 && m_layout) {
        m_layout->waitForFinished();
        layoutDone();
    }
}

void HtmlView::Event_Open()
{
    Q_EMIT open(this);
}
