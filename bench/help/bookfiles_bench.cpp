// The book's two XML files as the help window reads them when it opens: a contents file of
// chapters nested 10,000 and 100,000 deep, which the window refuses with its message, and a
// large book of 100,000 contents entries and 100,000 index entries. Counters: for the deep
// files bound_ms, the most that refusing one may take; for the large book files_mb (the two
// files), heap_mb (what the window holds once open) and contents_mb (what the contents
// document alone holds, which must stay within contents_bound times its file).
#include "bookdocument.h"
#include "folderitem.h"
#include "listbox.h"
#include "pagoraviewer.h"
#include "scriptedservices.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr double boundMs = 500;
constexpr double contentsBound = 2; // times the size of its file

double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A help folder holding only the two files.
struct BookFiles
{
    BookFiles(const QByteArray &contents, const QByteArray &index)
    {
        write(QStringLiteral("pgtoc.xml"), contents);
        write(QStringLiteral("pgindex.xml"), index);
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    FolderItem helpFolder() const { return FolderItem(folder.path()); }
    double megabytes() const
    {
        return double(QFile(folder.filePath(QStringLiteral("pgtoc.xml"))).size()
                      + QFile(folder.filePath(QStringLiteral("pgindex.xml"))).size())
            / (1024 * 1024);
    }

    QTemporaryDir folder;
};

QByteArray nestedContents(int depth)
{
    return "<?xml version=\"1.0\"?>\n<helpbook>" + QByteArray("<chapter name=\"Deeper\">").repeated(depth)
        + "<page name=\"Deep\" source=\"deep.htm\"/>" + QByteArray("</chapter>").repeated(depth) + "</helpbook>\n";
}

const QByteArray emptyIndex = "<?xml version=\"1.0\"?>\n<helpindex/>\n";

// 1,000 chapters of 100 pages, and an index of a topic for each page.
BookFiles &largeBook()
{
    static BookFiles book = [] {
        QByteArray contents = "<?xml version=\"1.0\"?>\n<helpbook>\n";
        QByteArray index = "<?xml version=\"1.0\"?>\n<helpindex>\n";
        for (int chapter = 0; chapter < 1000; ++chapter) {
            const QByteArray c = QByteArray::number(chapter);
            contents += "  <chapter name=\"Chapter " + c + "\">\n";
            for (int page = 0; page < 100; ++page) {
                const QByteArray source = "c" + c + "/p" + QByteArray::number(page) + ".htm";
                contents += "    <page name=\"Page " + QByteArray::number(page) + "\" source=\"" + source
                    + "\" key=\"layers soundings\" desc=\"A page of the book\"/>\n";
                index += "  <topic name=\"Topic " + c + "." + QByteArray::number(page) + "\" source=\"" + source + "\"/>\n";
            }
            contents += "  </chapter>\n";
        }
        return BookFiles(contents + "</helpbook>\n", index + "</helpindex>\n");
    }();
    return book;
}

void OpenDeepContents(benchmark::State &state)
{
    ScopedScriptedServices services;
    const BookFiles book(nestedContents(int(state.range(0))), emptyIndex);
    bool refused = false;
    for (auto _ : state) {
        PagoraViewer viewer;
        viewer.configuration.HelpFolder = book.helpFolder();
        viewer.CustomizeHelp();
        refused = viewer.StartError;
    }
    state.counters["refused"] = refused;
    state.counters["bound_ms"] = boundMs;
    if (!refused)
        state.SkipWithError("the contents were not refused");
}
BENCHMARK(OpenDeepContents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void OpenLargeBook(benchmark::State &state)
{
    ScopedScriptedServices services;
    BookFiles &book = largeBook();
    double heap = 0;
    int topics = 0;
    for (auto _ : state) {
        const double before = heapMegabytes();
        PagoraViewer viewer;
        viewer.configuration.HelpFolder = book.helpFolder();
        viewer.CustomizeHelp();
        heap = heapMegabytes() - before;
        topics = viewer.controls().IndexList->ListCount();
    }
    BookDocument contents;
    const double before = heapMegabytes();
    contents.read(book.helpFolder().Child(QStringLiteral("pgtoc.xml")));
    const double contentsMb = heapMegabytes() - before;
    const double contentsFileMb = double(QFile(book.folder.filePath(QStringLiteral("pgtoc.xml"))).size()) / (1024 * 1024);
    state.counters["topics"] = topics;
    state.counters["files_mb"] = book.megabytes();
    state.counters["heap_mb"] = heap;
    state.counters["contents_file_mb"] = contentsFileMb;
    state.counters["contents_mb"] = contentsMb;
    state.counters["contents_bound"] = contentsBound;
    if (contentsMb > contentsBound * contentsFileMb)
        state.SkipWithError("the contents took more memory than twice their file");
}
BENCHMARK(OpenLargeBook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
