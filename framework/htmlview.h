#pragma once

#include "folderitem.h"
#include "pagefiles.h"
#include "rectcontrol.h"

#include <QStringDecoder>
#include <QUrl>

#include <functional>
#include <optional>

class Graphics;
class PageDocument;
class QTextBrowser;
class QTextDocument;
template<typename T>
class QFutureWatcher;

// A view of HTML pages read from files. Every navigation, whether the program loads a page or
// the user follows a link, goes to the cancel-load handler first with the address about to be
// loaded (links resolved against the page shown); True stops it. A load that goes ahead ends,
// before LoadPage returns, with documentComplete or with error. Images and style sheets
// resolve against the page's file; with a root folder set, no page, image or style sheet is
// read from outside it (such a file reads as missing). statusChanged follows the link under
// the mouse: Go to "address", or the empty text when the mouse leaves the link.
//
// How a file shows follows from its name (kindOf): a text file as plain text, an image or a
// movie or sound as a page of its own, anything else as HTML. A long HTML page shows its
// beginning at once and the whole of it as soon as it is laid out, which goes on away from the
// window's thread: the window answers all the while. A page nested too deeply is refused.
class HtmlView : public RectControl
{
    Q_OBJECT

public:
    // The kind of a file by its name alone, letter case ignored; the first test that holds.
    enum class FileKind {
        Text,  // the name contains ".txt"
        Image, // ".jpeg", ".jpg", ".gif" or ".png"
        Movie, // ".mov", ".mpeg", ".mpg", ".avi" or ".swf"
        Sound, // ".mp3", ".mp2", ".aif", ".wav" or ".mid"
        Html,  // ".htm" (so ".html" too)
        None,  // none of these
    };
    static FileKind kindOf(const QString &fileName);
    // The text that the view shows a file of that kind from: HTML in the encoding that it
    // declares (UTF-8 when it declares none), any other kind as UTF-8.
    static QString pageText(FileKind kind, const QByteArray &bytes);
    // The decoder that turns an HTML file into that text, for a text made part by part.
    static QStringDecoder htmlDecoder(const QByteArray &bytes);
    // Whether that text holds each ASCII byte of the file as its own character and nothing
    // else as an ASCII character: the file is read as UTF-8 or Latin-1.
    static bool keepsAscii(FileKind kind, const QByteArray &bytes);

    // The error codes that error reports.
    static constexpr int ErrorUnsupportedAddress = -1002; // not a file address
    static constexpr int ErrorFileNotFound = -1100;       // missing, or outside the root
    static constexpr int ErrorFileUnreadable = -1102;
    static constexpr int ErrorFileTooLarge = -1103;
    static constexpr int ErrorPageTooDeep = -1104;
    // The deepest nesting of elements that a page may have: no real page comes near it, and a
    // page far past it would hold the window for minutes while it is laid out.
    static constexpr int maximumNesting = 512;

    using CancelLoadHandler = std::function<bool(HtmlView *view, const QString &address)>;

    HtmlView(Window *owner, const QString &name);
    ~HtmlView() override;

    // Whether pages can be shown on this system.
    static bool IsAvailable();
    void setRootFolder(const FolderItem &folder);

    // Loads the file; true when it is shown.
    bool LoadPage(const FolderItem &file);
    // Shows html as the page of file, whose place its relative addresses resolve against;
    // true when it is shown.
    bool LoadPage(const QString &html, const FolderItem &file);
    // The address of the page shown; empty before the first.
    QString Address() const { return m_page.toString(QUrl::FullyEncoded); }
    // The text of the page shown, without markup; all of it (a long page is waited for).
    QString PlainText();
    // Prints the page shown on a printer's pages, starting on the one given: laid out to the
    // page's width as the screen would show it, drawn at the printer's resolution, its text as
    // text; all of it (a long page is waited for).
    void Print(Graphics &firstPage, int dotsPerInch);
    // Whether the view holds the whole page shown: false while the rest of a long page is laid
    // out.
    bool HoldsWholePage() const { return m_awaited == 0; }

    void onCancelLoad(CancelLoadHandler handler) { m_cancelLoad = std::move(handler); }

    void Event_Open() override;

Q_SIGNALS:
    void open(HtmlView *view);
    void documentComplete(HtmlView *view, const QString &address);
    void statusChanged(HtmlView *view, const QString &text);
    void error(HtmlView *view, int code, const QString &message);

private:
    friend class HtmlBrowser;
    QTextBrowser *browser() const;
    // The address that a link in the page leads to.
    QUrl resolved(const QUrl &link) const;
    void linkClicked(const QUrl &link);
    void linkHovered(const QUrl &link);
    // Asks the cancel-load handler; true when the load may go ahead.
    bool mayLoad(const QUrl &address);
    // Whether the HTML of the page at the address nests no deeper than maximumNesting; an
    // error when it does.
    bool mayShow(const QUrl &address, const QString &html);
    bool load(const QUrl &address);
    bool showFile(const QUrl &address, const QByteArray &bytes);
    bool fail(int code, const QString &message);
    // An image or style sheet of the page; an empty one when it cannot be read.
    QVariant resource(const QUrl &name) const;
    // Shows the HTML as the page at m_page: at once when it is short, else its beginning at
    // once and the whole once it is laid out.
    void showHtml(const QString &html);
    PageDocument *laidOut(const QString &html) const;
    void showDocument(PageDocument *document);
    // Lays the whole page out on another thread; it shows when it is done, unless another
    // page has been shown by then. One page is laid out at a time: a page asked for meanwhile
    // waits, and takes the place of one that waited before it.
    void layOutWhole(const QString &html);
    void startLayout();
    void layoutDone();
    // Waits for the whole page shown.
    void finishPage();

    QUrl m_page;
    PageFiles m_files;
    CancelLoadHandler m_cancelLoad;
    PageDocument *m_document = nullptr; // the page shown, once one is
    quint64 m_shown = 0;                // counts the pages shown
    quint64 m_awaited = 0;              // the page shown whose whole is laid out, or 0
    // The layout under way and the page that it is of; the next page to lay out.
    struct Layout
    {
        quint64 page;
        QString html;
        QUrl address;
    };
    QFutureWatcher<PageDocument *> *m_layout = nullptr;
    quint64 m_layingOut = 0;
    std::optional<Layout> m_next;
};
