// Pages shown in an offscreen help window, as the History menu opens them: pages shaped like a
// real book's, of about 100 KB and of about 1 MB, with their style sheet. Each iteration shows
// the page and lets the window's event loop run until the page is whole, while a timer asks
// every millisecond whether the window answers. Counters: shown_ms (from the choice to the
// page drawn on the screen), whole_ms (until the view holds all of the page),
// longest_stall_ms (the longest time that the window did not answer), bound_ms (the most that
// shown_ms and longest_stall_ms may be); heap_mb, the memory that the window holds with the
// page laid out to its end.
//
// Also the work that must not grow with a page's size times anything: marking 1,000 hits on
// a 4 MB page that holds 40,000 "&amp;" (alone, and through the search that opens the page),
// and refusing a page of 100,000 nested elements.
#include "folderitem.h"
#include "generatedbook.h"
#include "htmlview.h"
#include "pagetext.h"
#include "pagoraviewer.h"
#include "scriptedservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr double boundMs = 500;

double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The book: a page of about 100 KB and one of about 1 MB.
GeneratedBook &displayBook()
{
    static GeneratedBook book = [] {
        GeneratedBook made(2, GeneratedBook::Shape::Real, 100 * 1024);
        made.write(QStringLiteral("c00/p001.htm"), GeneratedBook::realPage(1, 1024 * 1024));
        return made;
    }();
    return book;
}

// The longest time between two turns of the event loop, as a timer of one millisecond sees it.
class StallWatch
{
public:
    StallWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(1);
        m_since.start();
    }
    void tick() { m_longest = std::max(m_longest, m_since.restart()); }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

void ShowPage(benchmark::State &state)
{
    GeneratedBook &book = displayBook();
    const double heapBefore = heapMegabytes();
    PagoraViewer viewer;
    viewer.configuration.HelpFolder = book.helpFolder();
    viewer.CustomizeHelp();
    viewer.setWidth(1000);
    viewer.setHeight(700);
    viewer.Show();
    QApplication::processEvents();
    const FolderItem page(book.pagePath(int(state.range(0))));
    const FolderItem other(book.pagePath(1 - int(state.range(0))));
    QWidget *view = viewer.controls().HelpView->widget();
    double shownMs = 0, wholeMs = 0;
    qint64 stall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        viewer.LoadHistoryTopic(QString(), other);
        QApplication::processEvents();
        state.ResumeTiming();
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        viewer.LoadHistoryTopic(QString(), page);
        view->repaint();
        watch.tick();
        shownMs = std::max(shownMs, double(clock.nsecsElapsed()) / 1e6);
        while (!viewer.controls().HelpView->HoldsWholePage())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wholeMs = std::max(wholeMs, double(clock.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
        stall = std::max(stall, watch.longest());
    }
    state.counters["shown_ms"] = shownMs;
    state.counters["whole_ms"] = wholeMs;
    state.counters["longest_stall_ms"] = double(stall);
    state.counters["bound_ms"] = boundMs;
    if (shownMs > boundMs || stall > boundMs)
        state.SkipWithError("the page showed, or the window answered, later than the bound");
    // The page as the reader sees it at its end: all of it laid out, and no other page laid out
    // any more.
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    static_cast<QTextEdit *>(view)->document()->size();
    state.counters["heap_mb"] = heapMegabytes() - heapBefore;
    if (shownMs > boundMs || stall > boundMs)
        state.SkipWithError("the page showed, or the window answered, later than the bound");
}
// 0: the page of about 100 KB; 1: the one of about 1 MB.
BENCHMARK(ShowPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

namespace {

// A page of 4 MB whose 1,000 occurrences of "sounding" stand among 40,000 "&amp;".
QString pageOfManyReferences()
{
    const QString paragraph =
        QStringLiteral("<p>Apparent resistivity of a layered earth, R&amp;D of the survey, layer by layer and spacing by spacing.</p>\n");
    QString html = QStringLiteral("<html><head><title>Soundings</title></head><body>\n");
    for (int hit = 0; hit < 1000; ++hit) {
        html += QStringLiteral("<h2>Sounding %1</h2>\n").arg(hit);
        for (int i = 0; i < 40; ++i)
            html += paragraph;
    }
    return html + QStringLiteral("</body></html>\n");
}

// Marking the search hits of the 4 MB page.
void HighlightLargePage(benchmark::State &state)
{
    const QString page = pageOfManyReferences();
    qsizetype marks = 0;
    for (auto _ : state)
        marks = PageText::highlighted(page, QStringLiteral("sounding")).count(QStringLiteral("SOUNDING"));
    state.counters["page_mb"] = double(page.size()) / (1024 * 1024);
    state.counters["marks"] = double(marks);
    state.counters["bound_ms"] = boundMs;
}
BENCHMARK(HighlightLargePage)->Unit(benchmark::kMillisecond);

// The search of the help window opening its one hit, the 4 MB page, with the hits marked.
void OpenSearchHitOnLargePage(benchmark::State &state)
{
    GeneratedBook book(1, GeneratedBook::Shape::Small, 0);
    book.write(QStringLiteral("c00/p000.htm"), pageOfManyReferences().toUtf8());
    PagoraViewer viewer;
    viewer.configuration.HelpFolder = book.helpFolder();
    viewer.configuration.UseFullTextSearch = true;
    viewer.configuration.ShowSearchHighlights = true;
    viewer.CustomizeHelp();
    viewer.Show();
    QApplication::processEvents();
    double shownMs = 0;
    qint64 stall = 0;
    for (auto _ : state) {
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        viewer.OpenSearch(QStringLiteral("sounding"));
        viewer.controls().HelpView->widget()->repaint();
        watch.tick();
        shownMs = std::max(shownMs, double(clock.nsecsElapsed()) / 1e6);
        while (!viewer.controls().HelpView->HoldsWholePage())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        stall = std::max(stall, watch.longest());
    }
    state.counters["shown_ms"] = shownMs;
    state.counters["longest_stall_ms"] = double(stall);
    state.counters["bound_ms"] = boundMs;
    if (shownMs > boundMs || stall > boundMs)
        state.SkipWithError("the hit showed, or the window answered, later than the bound");
}
BENCHMARK(OpenSearchHitOnLargePage)->Unit(benchmark::kMillisecond)->Iterations(3);

// A page of 100,000 nested elements chosen in the History menu: the view refuses it with its
// error, before the page reaches a document.
void RefuseDeepPage(benchmark::State &state)
{
    ScopedScriptedServices services;
    GeneratedBook book(1, GeneratedBook::Shape::Small, 0);
    book.write(QStringLiteral("c00/deep.htm"), "<html><body>" + QByteArray("<div>").repeated(100000) + "</body></html>");
    PagoraViewer viewer;
    viewer.configuration.HelpFolder = book.helpFolder();
    viewer.CustomizeHelp();
    const FolderItem deep(book.helpFolder().AbsolutePath() + QStringLiteral("/c00/deep.htm"));
    for (auto _ : state)
        viewer.LoadHistoryTopic(QString(), deep);
    state.counters["errors_shown"] = double(services->dialogs.size()) / double(state.iterations());
    state.counters["bound_ms"] = boundMs;
}
BENCHMARK(RefuseDeepPage)->Unit(benchmark::kMillisecond);

} // namespace
