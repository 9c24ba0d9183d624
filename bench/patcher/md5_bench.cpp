// The MD5 digest that identifies the installed version, of a large file, against the system's
// md5sum over the same file in the same run. The file (512 MiB) is written once at the start in
// a temporary folder; each iteration digests it once with Sefrin and once with md5sum, both
// from the page cache.
//
// Counters: sefrin_MiB_s and md5sum_MiB_s (throughput), ratio = sefrin_MiB_s / md5sum_MiB_s.

#include "patcherbench.h"

#include "ourfilemanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace sefrin;

constexpr qint64 kMebibyte = qint64(1) << 20;
constexpr qint64 kFileMiB = 512;

// The large file, written once for every benchmark of the run; empty when it cannot be.
QString g_largeFile;

QString writeLargeFile(const QTemporaryDir &folder)
{
    QByteArray piece(kMebibyte, Qt::Uninitialized);
    QRandomGenerator generator(22);
    generator.fillRange(reinterpret_cast<quint32 *>(piece.data()), piece.size() / 4);
    QFile file(folder.filePath(QStringLiteral("large.bin")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (qint64 i = 0; i < kFileMiB; ++i) {
        piece[0] = char(i); // no two pieces alike
        if (file.write(piece) != piece.size())
            return QString();
    }
    return file.fileName();
}

// The digest md5sum prints for path, and the seconds it took; an empty digest when it failed.
QString md5sumOf(const QString &path, double &seconds)
{
    QElapsedTimer timer;
    timer.start();
    QProcess md5sum;
    md5sum.start(QStringLiteral("md5sum"), {path});
    const bool finished = md5sum.waitForFinished(-1);
    seconds += double(timer.nsecsElapsed()) / 1e9;
    if (!finished || md5sum.exitCode() != 0)
        return QString();
    return QString::fromLatin1(md5sum.readAllStandardOutput().left(32));
}

void Md5OfALargeFile(benchmark::State &state)
{
    if (g_largeFile.isEmpty()) {
        state.SkipWithError("cannot write the large file");
        return;
    }
    testing::PatcherBench bench;
    OurFileManager files(bench.services());
    double sefrinSeconds = 0;
    double md5sumSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString ours = files.md5ForFile(g_largeFile, false, false);
        sefrinSeconds += double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        const QString theirs = md5sumOf(g_largeFile, md5sumSeconds);
        state.ResumeTiming();
        if (ours.isEmpty() || ours != theirs) {
            state.SkipWithError(qPrintable(QStringLiteral("the digests differ: %1, md5sum %2").arg(ours, theirs)));
            break;
        }
    }
    const double mebibytes = double(kFileMiB) * double(state.iterations());
    state.counters["sefrin_MiB_s"] = mebibytes / sefrinSeconds;
    state.counters["md5sum_MiB_s"] = mebibytes / md5sumSeconds;
    state.counters["ratio"] = md5sumSeconds / sefrinSeconds;
}
BENCHMARK(Md5OfALargeFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QTemporaryDir folder;
    g_largeFile = folder.isValid() ? writeLargeFile(folder) : QString();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
