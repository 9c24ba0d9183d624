/*
 * Builds a whole help book on disk by arithmetic alone: page and paragraph numbers choose the
 * classes, sentences and links, so the same arguments give the same bytes. The constructor drives
 * it: page by page it adds a contents entry and writes the body, then it writes the contents,
 * index and style sheet, and last reads the contents back into m_toc. The contents entry and the
 * page file both take their path from sourceOf, which keeps them in step. Bodies grow by whole
 * blocks until they reach the requested size, so that size is a minimum.
 */
#include "generatedbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>

namespace {

// Sets both the chapters of the contents and the folders in sourceOf; the links in paragraphOf
// spell the same 50 as a literal.
constexpr int pagesPerChapter = 50;
// classOf wraps at this count and styleSheet writes rules up to it, so a numbered class on a page
// has its rule.
constexpr int classes = 400;      // the style sheet's classes
constexpr int classesOfAPage = 40; // the few that one page uses

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

// The small shape: prose with the markup and references that pages hold.
QByteArray smallPage(int page, qsizetype bytes)
{
    const QByteArray paragraph =
        "<p>The <b>apparent resistivity</b> of a layered earth follows from the thickness and the "
        "resistivity of each layer&nbsp;&mdash; the half-space below them has no thickness. "
        "Schlumberger and Wenner arrays differ in how the electrodes move: see "
        "<a href=\"../c00/p000.htm\">the first page</a> and the r&eacute;sum&eacute; of "
        "soundings &amp; their misfit.</p>\n";
    QByteArray html = "<html><head><title>Page " + number(page) + "</title>"
                      "<link rel=\"stylesheet\" href=\"../book.css\"></head>\n<body>\n"
                      "<h1>Page " + number(page) + ", station " + number(1000 + page) + "</h1>\n";
    // The size is tested before a paragraph is added: 0 bytes gives a page with its heading alone,
    // and a larger size is overshot by less than a paragraph plus the closing tags.
    while (html.size() < bytes)
        html += paragraph;
    return html + "</body></html>\n";
}

// The search benchmark queries "how the electrodes move" and an accented phrase that the pages
// spell only through character references, so keep both wordings as they are here.
const char *const sentences[] = {
    "The apparent resistivity of a layered earth follows from the thickness and the resistivity "
    "of each layer&nbsp;&mdash; the half-space below them has no thickness.",
    "Schlumberger and Wenner arrays differ in how the electrodes move along the line.",
    "A damped least-squares step changes the free layers until the curve fits the readings "
    "(&lt;2&nbsp;% RMS).",
    "The r&eacute;sum&eacute; of soundings &amp; their misfit is written beside each curve.",
    "An EM31 reading over the same model gives its apparent conductivity in mS/m&#178;.",
    "Field notes: &laquo;spacing 4.64&nbsp;m, &rho;<sub>a</sub> = 215&nbsp;&Omega;m&raquo;.",
};

// Gives a page a run of 40 neighbouring classes that wraps at 400. For page 11 and k 45 it is 407
// + 5 = 412, so "c12". Runs of successive pages start 37 apart and so share three classes.
QByteArray classOf(int page, int k)
{
    return "c" + number((page * 37 + k % classesOfAPage) % classes);
}

QByteArray paragraphOf(int page, int k)
{
    // Six successive values of k go through all six sentences, so a page of six or more paragraphs
    // holds each of them. Page 1 with k 1 takes sentences 2 and 4; when page is a multiple of 3
    // the two indexes are equal.
    const int s = (page + k) % int(std::size(sentences));
    const int t = (page * 3 + k) % int(std::size(sentences));
    return "<p class=\"" + classOf(page, k) + "\"><span class=\"" + classOf(page, k + 7) + "\">"
        + QByteArray(sentences[s]) + "</span> See <a href=\"p" + number(k % 50) + ".htm#s2\" class=\"xref\">"
        "the page on <i>" + (k % 2 ? "arrays" : "inversion") + "</i></a>; <b>" + QByteArray(sentences[t])
        + "</b></p>\n";
}

QByteArray tableOf(int page, int k)
{
    QByteArray table = "<table class=\"grid\" cellspacing=\"0\" cellpadding=\"2\">\n<tr><th class=\""
        + classOf(page, k) + "\">Spacing (m)</th><th>&rho;<sub>a</sub> (&Omega;m)</th><th>Layer</th></tr>\n";
    // The spacing is row times 1.47 in whole numbers: row 3 gives 441, written as "4.41". The
    // remainders of these six rows are 0, 47, 94, 41, 88 and 35, so none needs a leading zero;
    // check this when adding rows.
    for (int row = 0; row < 6; ++row)
        table += "<tr><td class=\"" + classOf(page, k + row) + "\">" + number(row * 147 / 100) + "."
            + number(row * 147 % 100) + "</td><td align=\"right\">" + number(100 + row * 13)
            + "</td><td><code>L" + number(row) + "</code></td></tr>\n";
    return table + "</table>\n";
}

QByteArray listOf(int page, int k)
{
    return "<ul class=\"" + classOf(page, k) + "\"><li>Choose the array</li><li>Type the readings "
           "&amp; the spacings</li><li><a href=\"http://durnix.example.org/notes\">Notes on the web</a>"
           "</li></ul>\n<!-- written by the guide's tool -->\n<p><img src=\"pictures/curve" + number(k % 4)
        + ".png\" width=\"320\" height=\"200\" alt=\"A sounding curve\"></p>\n";
}

} // namespace

GeneratedBook::GeneratedBook(int pages, Shape shape, qsizetype pageBytes)
{
    QByteArray contents = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpbook>\n";
    for (int page = 0; page < pages; ++page) {
        // Page 50 closes chapter 0 and opens "Chapter 1"; page 0 has nothing to close. The
        // QByteArray around the second literal is needed because two plain character pointers
        // can't be added.
        if (page % pagesPerChapter == 0)
            contents += (page > 0 ? "  </chapter>\n" : "") + QByteArray("  <chapter name=\"Chapter ")
                + number(page / pagesPerChapter) + "\">\n";
        contents += "    <page name=\"Page " + number(page) + "\" source=\"" + sourceOf(page).toUtf8()
            + "\" key=\"layers soundings\" desc=\"A page of the generated book\"/>\n";
        write(sourceOf(page), shape == Shape::Small ? smallPage(page, pageBytes) : realPage(page, pageBytes));
    }
    // The loop closes a chapter only when the next one opens, so the last is closed here; a book
    // of no pages never opened one.
    contents += (pages > 0 ? "  </chapter>\n" : "") + QByteArray("</helpbook>\n");
    write(QStringLiteral("pgtoc.xml"), contents);
    write(QStringLiteral("pgindex.xml"), "<helpindex/>\n");
    write(QStringLiteral("book.css"), styleSheet());
    // Must follow the writing of pgtoc.xml, which write has closed by the time it returns.
    m_toc.read(FolderItem(m_folder.filePath(QStringLiteral("pgtoc.xml"))));
}

QByteArray GeneratedBook::realPage(int page, qsizetype bytes)
{
    QByteArray html = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                      "<title>Station " + number(1000 + page) + "</title>\n"
                      "<link rel=\"stylesheet\" type=\"text/css\" href=\"../book.css\">\n</head>\n"
                      "<body class=\"page\">\n<div class=\"nav\"><a href=\"../c00/p000.htm\">Contents</a> &gt; "
                      "<a href=\"p1.htm\">Previous</a> | <a href=\"p2.htm\">Next</a></div>\n"
                      "<h1 class=\"" + classOf(page, 0) + "\">Station " + number(1000 + page) + ": soundings</h1>\n";
    // k starts at 1 and counts paragraphs, and the remainders below place the other blocks: a
    // section spans 20 paragraphs, tables follow at 7, 14 and so on, lists at 11, 22 and so on. At
    // 21 the second section opens, with the anchor "s21".
    for (int k = 1; html.size() < bytes; ++k) {
        if (k % 20 == 1)
            html += "<div class=\"section\">\n<h2 class=\"" + classOf(page, k) + "\"><a name=\"s" + number(k)
                + "\"></a>Section " + number(k / 20 + 1) + "</h2>\n";
        html += paragraphOf(page, k);
        if (k % 7 == 0)
            html += tableOf(page, k);
        if (k % 11 == 0)
            html += listOf(page, k);
        if (k % 20 == 0)
            html += "</div>\n";
    }
    return html + "</div>\n<p class=\"footer\">&copy; 2026 the guide's writers</p>\n</body>\n</html>\n";
}

QByteArray GeneratedBook::styleSheet()
{
    QByteArray css =
        "/* The guide's style sheet, as its tool writes it */\n"
        "body { font-family: Georgia, serif; font-size: 12pt; color: #202020; margin: 8px; }\n"
        "h1 { font-size: 180%; color: #1f3f6f; margin-bottom: 6px; }\n"
        "h2 { font-size: 140%; color: #1f3f6f; } h3 { font-size: 120%; } h4 { font-size: 110%; }\n"
        "p { margin-top: 4px; margin-bottom: 4px; } a { color: #0645ad; } a:hover { text-decoration: underline; }\n"
        "table { border-collapse: collapse; } td, th { padding: 2px 6px; border: 1px solid #b0b0b0; }\n"
        "th { background-color: #e8ecf2; } pre, code { font-family: monospace; }\n"
        "ul li { margin-left: 10px; } div.section p { text-indent: 1em; } .nav { font-size: 90%; }\n"
        "p.footer { font-size: 80%; color: #808080; } a.xref { font-style: italic; }\n"
        "@media print { body { font-size: 10pt; } .nav { display: none; } }\n";
    for (int c = 0; c < classes; ++c) {
        const QByteArray name = "c" + number(c);
        // Starting from 0x101010 keeps the colour at six hex digits without padding: c1 gets
        // 101aa7, and the modulo holds the sum below 0xf0f0f0.
        css += "." + name + " { color: #" + QByteArray::number(0x101010 + c * 2711 % 0xe0e0e0, 16) + "; font-size: "
            + number(9 + c % 6) + "pt; margin-left: " + number(c % 9) + "px; }\n";
        // This and the next condition each add a rule for a quarter of the classes, 100 and 100 on
        // top of the 400.
        if (c % 4 == 0)
            css += "div.section p." + name + " span { font-weight: bold; }\n";
        if (c % 4 == 1)
            css += "table.grid td." + name + ", table.grid th." + name + " { background-color: #eef; }\n";
    }
    return css;
}

void GeneratedBook::write(const QString &path, const QByteArray &bytes) const
{
    const QString file = m_folder.filePath(path);
    // QFile creates no folders, so the chapter's folder has to exist before the open. Opening for
    // writing empties an existing file, which lets a caller replace a page.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
}

QString GeneratedBook::sourceOf(int page)
{
    // Page 123 gives "c02/p023.htm". The widths are minimums, so a chapter number above 99 just
    // takes more digits.
    return QStringLiteral("c%1/p%2.htm")
        .arg(page / pagesPerChapter, 2, 10, QLatin1Char('0'))
        .arg(page % pagesPerChapter, 3, 10, QLatin1Char('0'));
}
