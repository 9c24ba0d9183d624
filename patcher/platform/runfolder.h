#pragma once

// The one private folder of a run, where every temporary copy, fork and expanded patch goes:
// made the first time the run needs it, beneath the system's temporary folder, under a new
// name nobody else can have made ("sefrin-run-" and 16 random hexadecimal digits, mode 0700,
// as mkdtemp makes one), and removed with everything in it when the run ends (clear()) or the
// object goes. Whoever keeps a record of where a run works is told the folder's path before
// it is made.

#include <QString>

#include <functional>
#include <optional>

namespace sefrin {

class FileSystem;

class RunFolder {
public:
    // Answers whether the folder at the path may be made; told before it is.
    using BeforeMaking = std::function<bool(const QString &path)>;

    // parent empty: the system's temporary folder (TMPDIR, else /tmp).
    explicit RunFolder(FileSystem &fileSystem, const QString &parent = QString());
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    // From now on (an empty one: no longer) beforeMaking is asked before the folder is made.
    void setBeforeMaking(BeforeMaking beforeMaking) { m_beforeMaking = std::move(beforeMaking); }

    // The folder, made now if the run has none yet; nullopt when it cannot be made.
    std::optional<QString> path();

    // A path in the folder that nothing uses yet, its name ending in stem (the last path
    // component of stem, so stem never leads elsewhere).
    std::optional<QString> newPath(const QString &stem);

    // Removes the folder with everything in it; the next path() makes a new one.
    void clear();

private:
    FileSystem &m_fileSystem;
    QString m_parent;
    QString m_path;
    quint64 m_counter = 0;
    BeforeMaking m_beforeMaking;
};

} // namespace sefrin
