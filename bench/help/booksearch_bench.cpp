// The full-text search over two generated books, side by side with grep -ril over the same
// files in the same run: a book of 1000 pages of about 2 KB each, and one of 300 pages of about
// 100 KB shaped like a real book's. Each benchmark times the search (BookSearch, counters hits
// and pages_read) and then runs grep as a process of its own over the book's folder
// (counters grep_ms, grep_files and ratio, the search's time over grep's); ratio_bound is
// the most that the search may take. The search pane of an offscreen help window is timed too.
#include "bevelbutton.h"
#include "booksearch.h"
#include "folderitem.h"
#include "generatedbook.h"
#include "listbox.h"
#include "pagoraviewer.h"
#include "textfield.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double ratioBound = 1.5;
constexpr int grepRuns = 10;

GeneratedBook &smallBook()
{
    static GeneratedBook book(1000, GeneratedBook::Shape::Small, 2048);
    return book;
}

GeneratedBook &largeBook()
{
    static GeneratedBook book(300, GeneratedBook::Shape::Real, 100 * 1024);
    return book;
}

// The queries: a word that no page holds (every page read, none converted), a phrase of every
// page's text, a word of one page, a phrase that only the pages' references spell (every page
// converted), a word of every entry's key (no page read).
const char *const queries[] = {"magnetotelluric", "how the electrodes move", "station 1042",
                               "r\xc3\xa9sum\xc3\xa9 of soundings", "layers"};

// grep -ril over the folder, in the C locale, its output counted and dropped: the seconds it
// takes from its start to its end, the fastest of some runs, and the files that it names.
std::pair<double, int> grepOver(const QString &folder, const QByteArray &query)
{
    const QByteArray path = folder.toLocal8Bit();
    int pipeEnds[2];
    double fastest = 1e9;
    int files = 0;
    for (int run = 0; run < grepRuns; ++run) {
        if (::pipe(pipeEnds) != 0)
            return {0, 0};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        char *const argv[] = {const_cast<char *>("grep"), const_cast<char *>("-rilF"), const_cast<char *>("--"),
                              const_cast<char *>(query.constData()), const_cast<char *>(path.constData()), nullptr};
        char *const envp[] = {const_cast<char *>("LC_ALL=C"), const_cast<char *>("PATH=/usr/bin:/bin"), nullptr};
        const auto start = Clock::now();
        pid_t child = 0;
        const bool spawned = posix_spawnp(&child, "grep", &actions, nullptr, argv, envp) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        int lines = 0;
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            lines += int(std::count(buffer, buffer + got, '\n'));
        ::close(pipeEnds[0]);
        int status = 0;
        if (spawned)
            ::waitpid(child, &status, 0);
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
        files = lines;
    }
    return {fastest, files};
}

void SearchAgainstGrep(benchmark::State &state, GeneratedBook &book)
{
    const QByteArray query(queries[state.range(0)]);
    int hits = 0;
    int pagesRead = 0;
    double fastest = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        BookSearch search(book.helpFolder(), QString::fromUtf8(query));
        hits = int(search.SearchTOC(book.toc(), true).size());
        pagesRead = search.pagesRead();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    const auto [grepSeconds, grepFiles] = grepOver(book.helpFolder().AbsolutePath(), query);
    state.counters["hits"] = hits;
    state.counters["pages_read"] = pagesRead;
    state.counters["grep_ms"] = grepSeconds * 1000;
    state.counters["grep_files"] = grepFiles;
    state.counters["ratio"] = grepSeconds > 0 ? fastest / grepSeconds : 0;
    state.counters["ratio_bound"] = ratioBound;
}

void SearchSmallPages(benchmark::State &state)
{
    SearchAgainstGrep(state, smallBook());
}
BENCHMARK(SearchSmallPages)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void SearchLargePages(benchmark::State &state)
{
    SearchAgainstGrep(state, largeBook());
}
BENCHMARK(SearchLargePages)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The help window's search pane over the small book: the button pressed, the hits listed (or
// the beep).
void SearchPane(benchmark::State &state)
{
    PagoraViewer viewer;
    viewer.configuration.HelpFolder = smallBook().helpFolder();
    viewer.configuration.UseFullTextSearch = true;
    viewer.CustomizeHelp();
    viewer.controls().SearchField->setText(QString::fromUtf8(queries[state.range(0)]));
    for (auto _ : state)
        viewer.controls().SearchBtn->Push();
    state.counters["hits"] = viewer.controls().SearchList->ListCount();
}
BENCHMARK(SearchPane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
