/*
 * Prepares a private fork and its difference for the patch tool and runs the tool on them.
 * patchFile drives the steps in order: normalise the fork's line ends in place, measure it, read
 * and expand the difference, scan its text, then start the tool on the two paths. A step that
 * fails returns false before the tool starts, though the fork may already have been rewritten with
 * new line ends by then.
 */
#include "patchmanager.h"

#include "console.h"
#include "filesystem.h"
#include "forks.h"
#include "packagepath.h"
#include "patchpackage.h"
#include "runfolder.h"
#include "tooltask.h"

namespace sefrin {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr quint32 kPrivateFileMode = 0600;

// The lines that only a git-style difference has: they rename, copy, change modes of or
// replace whole files instead of changing the lines of one.
constexpr const char *kGitHeaderStarts[] = {
    "diff --git ", "rename from ", "rename to ", "copy from ", "copy to ",
    "old mode ", "new mode ", "deleted file mode ", "new file mode ",
    "similarity index ", "dissimilarity index ", "GIT binary patch",
};

bool isGitHeader(QByteArrayView line)
{
    // Only the start of a line counts, so a changed line such as "+rename to x" is not taken for a
    // header.
    for (const char *start : kGitHeaderStarts) {
        if (line.startsWith(start))
            return true;
    }
    return false;
}

// An ed command as GNU patch recognises one: line numbers, then a, c, d, i or s alone (or s
// followed by its expression). A normal difference's commands carry numbers on both sides.
bool isEdCommand(QByteArrayView line)
{
    const auto isNumberPart = [](char c) { return (c >= '0' && c <= '9') || c == ','; };
    if (line.isEmpty() || line[0] < '0' || line[0] > '9')
        return false;
    qsizetype i = 0;
    while (i < line.size() && isNumberPart(line[i]))
        ++i;
    if (i == line.size())
        return false;
    const char command = line[i];
    const bool alone = i + 1 == line.size();
    // "12,14d" stops at the "d", which ends the line, and matches; "3c3" goes on after its letter
    // and does not. A line ending in "s" is settled by the first half, so line[i + 1] is read only
    // when that byte exists.
    return (alone && QByteArrayView("acdis").contains(command)) || (command == 's' && line[i + 1] == '/');
}

} // namespace

QByteArray normalisedLineEnds(const QByteArray &bytes)
{
    const qsizetype first = bytes.indexOf(CR);
    // Returning the same shared bytes is the signal normaliseLineEnds uses to skip writing the
    // fork.
    if (first < 0)
        return bytes;
    QByteArray out = bytes;
    char *b = out.data();
    const qsizetype n = out.size();
    qsizetype i = first;
    // Pairs are consumed whole: CR CR LF becomes LF LF from the first two bytes, and the LF after
    // them stays, giving three. Turning bytes one for one keeps the length, so the buffer can be
    // changed in place.
    while (i < n - 1) {
        if (b[i] == CR && (b[i + 1] == CR || b[i + 1] == LF)) {
            b[i] = LF;
            b[i + 1] = LF;
            i += 2;
        } else {
            i += 1;
        }
    }
    // i equals n here when the last pair took the final byte; only an unpaired last byte is still
    // to be looked at.
    if (i == n - 1 && b[i] == CR)
        b[i] = LF;
    return out;
}

bool holdsGitHeaderOrEdScript(const QByteArray &patch)
{
    qsizetype start = 0;
    while (start < patch.size()) {
        qsizetype end = patch.indexOf(LF, start);
        if (end < 0)
            end = patch.size();
        QByteArrayView line = QByteArrayView(patch).sliced(start, end - start);
        // With CR LF line ends, "3d" would otherwise arrive as "3d" and a CR, and not be
        // recognised as a command.
        if (line.endsWith(CR))
            line.chop(1);
        if (isGitHeader(line) || isEdCommand(line))
            return true;
        start = end + 1;
    }
    return false;
}

PatchManager::PatchManager(const PlatformServices &services)
    : m_services(services), m_compress(services.console, services.prompter, services.strings)
{
}

bool PatchManager::patchFile(const QString &file, const QString &patch, bool decompress,
                             LineEnds lineEnds)
{
    if (lineEnds == LineEnds::Unknown && !normaliseLineEnds(file))
        return false;
    // The fork's size sets the limit for expanding the difference, so a small container cannot
    // grow without bound.
    const qint64 fileBytes = m_services.fileSystem.info(file, Follow::No).size;
    const std::optional<QByteArray> text = patchText(patch, decompress, Compress::mostForPatchOf(fileBytes));
    if (!text)
        return false;
    // The scan runs on the expanded text, since a container's own bytes would not show these
    // lines.
    if (holdsGitHeaderOrEdScript(*text)) {
        m_services.console.line(QStringLiteral("Error: %1 holds a git header or an ed script").arg(patch));
        return false;
    }
    if (!decompress)
        return startTask(file, patch);
    // The tool needs a file to read, so the expanded text is written to the run's folder; a plain
    // patch is handed over where it lies in the package.
    const std::optional<QString> expanded = m_services.runFolder.newPath(lastPathComponent(patch));
    if (!expanded || !m_services.fileSystem.createFile(*expanded, *text, kPrivateFileMode))
        return false;
    return startTask(file, *expanded);
}

std::optional<QByteArray> PatchManager::patchText(const QString &patch, bool decompress, qint64 mostBytes)
{
    const PatchPackage package(m_services.fileSystem, m_services.resources);
    // Checked before reading, so a path outside the package is refused without being opened.
    if (!package.liesInPackage(patch))
        return std::nullopt;
    std::optional<QByteArray> bytes = m_services.fileSystem.readFile(patch, kMaxFileBytes);
    if (bytes && decompress)
        return m_compress.decompress(bytes, mostBytes);
    return bytes;
}

bool PatchManager::normaliseLineEnds(const QString &file)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const std::optional<QByteArray> bytes = fileSystem.readFile(file, kMaxFileBytes);
    if (!bytes)
        return false;
    const QByteArray normalised = normalisedLineEnds(*bytes);
    return normalised.isSharedWith(*bytes) || Forks(fileSystem).writeFork(file, normalised);
}

bool PatchManager::startTask(const QString &file, const QString &patch)
{
    // "--binary" keeps the tool from altering CR bytes that normalising left in place, and "--"
    // makes the two paths operands even if one began with a dash.
    const QStringList arguments{QStringLiteral("--force"),
                                QStringLiteral("--forward"),
                                QStringLiteral("--no-backup-if-mismatch"),
                                QStringLiteral("--reject-file=-"),
                                QStringLiteral("--fuzz=0"),
                                QStringLiteral("--binary"),
                                QStringLiteral("--"),
                                file,
                                patch};
    return runToolTask(m_services, QString::fromLatin1(kPatchTool), arguments, QStringLiteral("patch"),
                       QStringLiteral("Patch Task"));
}

} // namespace sefrin
