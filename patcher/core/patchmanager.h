#pragma once

// Runs the system's patch tool, GNU patch, on one fork held in a private file: the fork's line
// ends are normalised first (as the packages' differences expect), the patch file is read from
// the package (and expanded from its container into the run's folder when the patch is
// compressed, to no more than a difference of that fork can need), checked, and handed to the
// tool. The tool gets its arguments as separate words, standard input from /dev/null, a session
// of its own (it can never open the user's terminal to ask a question), the run's folder as its
// working folder, and options that forbid questions, reversed patches, backups, reject files
// and fuzz. A patch file that holds a git header (renames, copies, mode changes, binary patches)
// or an ed script is refused: such a file could reach beyond the one fork it is meant for.

#include "compress.h"
#include "platformservices.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sefrin {

// The bytes handed to the patch tool: CR CR and CR LF become LF LF, a CR as the last byte
// becomes LF, every other byte (a lone CR before anything else included) stays as it is; the
// length never changes.
QByteArray normalisedLineEnds(const QByteArray &bytes);

// Whether a patch file holds a git header line or an ed command line.
bool holdsGitHeaderOrEdScript(const QByteArray &patch);

// What the caller knows of a file's line ends.
enum class LineEnds {
    Unknown,  // the file is read and normalised
    HaveNoCR, // nothing to normalise: the file is handed on as it is
};

class PatchManager {
public:
    static constexpr char kPatchTool[] = "/usr/bin/patch";

    explicit PatchManager(const PlatformServices &services);

    // Applies the difference in patch (a container when decompress is on) to file, a private
    // working file, in place. False, with a console line for the tool's failures, when the
    // patch cannot be read, expanded or accepted, or the tool does not apply it exactly.
    bool patchFile(const QString &file, const QString &patch, bool decompress,
                   LineEnds lineEnds = LineEnds::Unknown);

private:
    // The difference in patch, expanded when decompress is on (to at most mostBytes).
    std::optional<QByteArray> patchText(const QString &patch, bool decompress, qint64 mostBytes);
    bool normaliseLineEnds(const QString &file);
    bool startTask(const QString &file, const QString &patch);

    PlatformServices m_services;
    Compress m_compress;
};

} // namespace sefrin
