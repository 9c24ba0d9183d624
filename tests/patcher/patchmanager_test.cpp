/*
 * Checks what a PatchManager does with a file and a difference before, during and after the run of
 * the external patch tool. Two tables cover the plain functions that prepare and screen the input;
 * the fixture's tests write a working file and a difference beneath one bench, call patchFile, and
 * compare the file, the console lines and the questions asked. Where patchFile returns false, the
 * working file must hold the bytes it had before.
 */
#include "packagemaker.h"
#include "patcherbench.h"
#include "qtprinters.h"

#include "compress.h"
#include "patchmanager.h"

#include <QFile>

#include <gtest/gtest.h>

#include <zlib.h>

namespace sefrin {
namespace {

using testing::PatcherBench;

TEST(PatchManager, NormalisesLineEndsForThePatchTool)
{
    // A CR becomes LF when a CR, an LF or the end follows it, and stays when another byte does.
    // Each CR is replaced by one byte, so the length is kept: "x\r\ny\r" has five bytes before and
    // after.
    struct Case {
        const char *name;
        QByteArray in;
        QByteArray out;
    } const cases[] = {
        {"CR LF and a last CR", "x\r\ny\r", "x\n\ny\n"},
        {"a lone CR before another byte stays", "x\ry", "x\ry"},
        {"CR CR", "\r\r\r", "\n\n\n"},
        {"a CR alone", "\r", "\n"},
        {"no CR at all", "a\nb\n", "a\nb\n"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normalisedLineEnds(c.in), c.out);
    }
}

TEST(PatchManager, TellsGitHeadersAndEdScriptsFromPlainDifferences)
{
    // What counts is how a line begins. Inside a hunk the leading - or + keeps "rename from x" and
    // "1c" from reading as commands, and "1c1" of a normal difference has a line number after its
    // letter where the ed command "1c" ends.
    struct Case {
        const char *name;
        QByteArray patch;
        bool refused;
    } const cases[] = {
        {"unified", "--- a\n+++ b\n@@ -1 +1 @@\n-old\n+new\n", false},
        {"normal", "1c1\n< old\n---\n> new\n", false},
        {"context", "*** a\n--- b\n***************\n*** 1 ****\n! old\n--- 1 ----\n! new\n", false},
        {"a changed line that reads like a header", "--- a\n+++ b\n@@ -1 +1 @@\n-rename from x\n+1c\n", false},
        {"git rename", "diff --git a/x b/y\nsimilarity index 90%\nrename from x\nrename to y\n", true},
        {"git mode change", "old mode 100644\nnew mode 100755\n", true},
        {"git binary patch", "GIT binary patch\nliteral 5\nabcde\n", true},
        {"git header with CR LF", "diff --git a/x b/x\r\n--- a/x\r\n", true},
        {"ed change", "1c\nnew\n.\n", true},
        {"ed delete of a range", "2,3d\n", true},
        {"ed substitution", "12s/old/new/\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(holdsGitHeaderOrEdScript(c.patch), c.refused);
    }
}

class PatchManagerTest : public ::testing::Test {
protected:
    QString at(const char *relative) const { return bench.path(QString::fromUtf8(relative)); }

    // A difference from before to after, written into the package.
    QString packagePatch(const QByteArray &before, const QByteArray &after, bool compressed = false)
    {
        QByteArray diff = *fixtures::unifiedDiff(before, after);
        if (compressed)
            diff = *Compress(bench.console, bench.prompter, bench.strings).compress(diff);
        // The path is the same on each call, so a later difference replaces the earlier one.
        bench.write(QStringLiteral("Resources/Patch1/Data/file"), diff);
        return at("Resources/Patch1/Data/file");
    }

    // The manager is built from the bench's services, so the bench has to be declared first.
    PatcherBench bench;
    PatchManager manager{bench.services()};
};

TEST_F(PatchManagerTest, AppliesADifferenceToTheFileInPlace)
{
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        // The line ends are normalised first: CR LF becomes LF LF, which the difference expects.
        const QString patch = packagePatch("one\n\ntwo\n\n", "one\n\n2\n\n", compressed);
        // Written again on each pass, since the pass before has patched it in place.
        bench.write(QStringLiteral("work"), "one\r\ntwo\r\n", 0700);
        EXPECT_TRUE(manager.patchFile(at("work"), patch, compressed));
        EXPECT_EQ(bench.read(QStringLiteral("work")), QByteArray("one\n\n2\n\n"));
        EXPECT_TRUE(bench.console.lines.isEmpty());
    }
}

TEST_F(PatchManagerTest, FailsWithoutAskingWhenTheDifferenceDoesNotApply)
{
    struct Case {
        const char *name;
        // The difference turns "two" into "2". The first file already reads so, and --forward
        // style handling must make that a failure rather than undo it; the second has neither text
        // on its second line.
        QByteArray file;
    } const cases[] = {
        {"applied before (reversed)", "one\n2\n"},
        {"a line that differs", "one\nthree\n"},
    };
    const QString patch = packagePatch("one\ntwo\n", "one\n2\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bench serves all cases, and the comparison below wants the lines of this case alone.
        bench.console.lines.clear();
        bench.write(QStringLiteral("work"), c.file, 0700);
        EXPECT_FALSE(manager.patchFile(at("work"), patch, false));
        EXPECT_EQ(bench.read(QStringLiteral("work")), c.file);
        // patch exits with 1 when some hunks could not be applied, and with 2 for graver trouble.
        EXPECT_EQ(bench.console.lines, QStringList{QStringLiteral("Error: Patch Task exited with code 1")});
    }
}

TEST_F(PatchManagerTest, RefusesPatchFilesItMustNotHandToTheTool)
{
    bench.write(QStringLiteral("work"), "one\n", 0700);
    bench.write(QStringLiteral("Resources/Patch1/Data/git"),
                "diff --git a/work b/work\nrename from work\nrename to ../elsewhere\n");
    EXPECT_FALSE(manager.patchFile(at("work"), at("Resources/Patch1/Data/git"), false));
    // One line only: the refusal comes before the tool runs, so no exit code is reported after it.
    EXPECT_EQ(bench.console.lines.size(), 1u);
    EXPECT_TRUE(bench.console.lines[0].contains(QStringLiteral("git header or an ed script")));

    // A patch file that lies outside the package through a link is not read.
    bench.write(QStringLiteral("outside"), *fixtures::unifiedDiff("one\n", "two\n"));
    // The target is a valid difference for the working file. Were the link followed, the file
    // would read "two" and the last comparison would fail.
    ASSERT_TRUE(QFile::link(at("outside"), at("Resources/Patch1/Data/link")));
    EXPECT_FALSE(manager.patchFile(at("work"), at("Resources/Patch1/Data/link"), false));
    EXPECT_EQ(bench.read(QStringLiteral("work")), QByteArray("one\n"));
}

// A compressed difference may declare no more than a difference of the file it patches can
// need: a small container cannot make the applier expand a thousandfold into memory.
TEST_F(PatchManagerTest, RefusesAContainerFarLargerThanItsFileCouldNeed)
{
    const QByteArray file = "one\n";
    bench.write(QStringLiteral("work"), file, 0700);
    // A real stream, of about 64 KiB, that expands to one byte more than the file allows.
    const QByteArray content(qsizetype(Compress::mostForPatchOf(file.size()) + 1), '\n');
    // compressBound gives the most the stream can take; compress2 then sets length to what it
    // really wrote, and the buffer is cut to that.
    uLongf length = compressBound(uLong(content.size()));
    QByteArray stream(qsizetype(length), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(stream.data()), &length,
                        reinterpret_cast<const Bytef *>(content.constData()), uLong(content.size()), 1),
              Z_OK);
    stream.truncate(qsizetype(length));
    // The container is the uncompressed length in its stored byte order, then the zlib stream.
    // Length and stream agree here, so the refusal can only come from the limit and not from a
    // mismatch between them.
    bench.write(QStringLiteral("Resources/Patch1/Data/file"),
                Compress::swapCompressDataLength(quint32(content.size())) + stream);

    EXPECT_FALSE(manager.patchFile(at("work"), at("Resources/Patch1/Data/file"), true));

    EXPECT_EQ(bench.read(QStringLiteral("work")), file);
    // An oversized container is reported in the same words as a damaged one, once on the console
    // and once to the user.
    EXPECT_EQ(bench.console.lines, QStringList{QStringLiteral("Error decompressing: Corrupt Data!")});
    ASSERT_EQ(bench.prompter.asked.size(), 1u);
    EXPECT_EQ(bench.prompter.asked[0].message, QStringLiteral("Corrupt Data!"));
}

} // namespace
} // namespace sefrin
