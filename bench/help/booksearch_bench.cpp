// A full-text search of a help book of 1000 pages, each with about 2 KB of text, generated in a
// temporary folder when the benchmark starts: the search itself, and the search pane of an
// offscreen help window from the search button to the list of hits. Every page that a search
// reads counts in pages_read; a query that no entry's attributes hold reads every page once.
#include "bevelbutton.h"
#include "booksearch.h"
#include "folderitem.h"
#include "listbox.h"
#include "pagoraviewer.h"
#include "textfield.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int chapters = 20;
constexpr int pagesPerChapter = 50;
constexpr int pageTextBytes = 2048;

// A paragraph of the guide's kind of prose, with the markup and references that pages hold.
const QByteArray paragraph =
    "<p>The <b>apparent resistivity</b> of a layered earth follows from the thickness and the "
    "resistivity of each layer&nbsp;&mdash; the half-space below them has no thickness. "
    "Schlumberger and Wenner arrays differ in how the electrodes move: see "
    "<a href=\"../c00/p000.htm\">the first page</a> and the r&eacute;sum&eacute; of "
    "soundings &amp; their misfit.</p>\n";

QByteArray pageOf(int chapter, int page)
{
    QByteArray html = "<html><head><title>Page " + QByteArray::number(page) + "</title>"
                      "<link rel=\"stylesheet\" href=\"../guide.css\"></head>\n<body>\n"
                      "<h1>Chapter " + QByteArray::number(chapter) + ", page " + QByteArray::number(page) + "</h1>\n";
    while (html.size() < pageTextBytes + 200)
        html += paragraph;
    return html + "</body></html>\n";
}

QString sourceOf(int chapter, int page)
{
    return QStringLiteral("c%1/p%2.htm").arg(chapter, 2, 10, QLatin1Char('0')).arg(page, 3, 10, QLatin1Char('0'));
}

// The book: a contents file of 20 chapters of 50 pages, and the pages.
struct GeneratedBook
{
    GeneratedBook()
    {
        QByteArray contents = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpbook>\n";
        for (int c = 0; c < chapters; ++c) {
            contents += "  <chapter name=\"Chapter " + QByteArray::number(c) + "\">\n";
            QDir().mkpath(folder.filePath(QStringLiteral("c%1").arg(c, 2, 10, QLatin1Char('0'))));
            for (int p = 0; p < pagesPerChapter; ++p) {
                const QString source = sourceOf(c, p);
                contents += "    <page name=\"Page " + QByteArray::number(p) + "\" source=\"" + source.toUtf8()
                    + "\" key=\"layers soundings\" desc=\"A page of the generated book\"/>\n";
                write(source, pageOf(c, p));
            }
            contents += "  </chapter>\n";
        }
        write(QStringLiteral("pgtoc.xml"), contents + "</helpbook>\n");
        write(QStringLiteral("pgindex.xml"), "<helpindex/>\n");
        toc.setContent(contents + "</helpbook>\n");
    }
    void write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    FolderItem helpFolder() const { return FolderItem(folder.path()); }

    QTemporaryDir folder;
    QDomDocument toc;
};

GeneratedBook &book()
{
    static GeneratedBook generated;
    return generated;
}

// range(0): 0, a word that no page holds (every page read); 1, a word that every page's text
// holds and no entry's attributes (every page read, every page a hit); 2, a word of every
// entry's key (no page read).
const char *const queries[] = {"magnetotelluric", "r\xc3\xa9sum\xc3\xa9 of soundings", "layers"};

void SearchTheBook(benchmark::State &state)
{
    const QString query = QString::fromUtf8(queries[state.range(0)]);
    int hits = 0;
    int pagesRead = 0;
    for (auto _ : state) {
        BookSearch search(book().helpFolder(), query);
        hits = int(search.SearchTOC(book().toc, true).size());
        pagesRead = search.pagesRead();
    }
    state.counters["hits"] = hits;
    state.counters["pages_read"] = pagesRead;
}
BENCHMARK(SearchTheBook)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The help window's search pane: the button pressed, the hits listed (or the beep).
void SearchPane(benchmark::State &state)
{
    PagoraViewer viewer;
    viewer.configuration.HelpFolder = book().helpFolder();
    viewer.configuration.UseFullTextSearch = true;
    viewer.CustomizeHelp();
    viewer.controls().SearchField->setText(QString::fromUtf8(queries[state.range(0)]));
    for (auto _ : state)
        viewer.controls().SearchBtn->Push();
    state.counters["hits"] = viewer.controls().SearchList->ListCount();
}
BENCHMARK(SearchPane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
