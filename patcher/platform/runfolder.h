#pragma once

// The one private folder of a run, where every temporary copy, fork and expanded patch goes:
// made with mkdtemp (mode 0700, a new name nobody else can have made) the first time the run
// needs it, beneath the system's temporary folder, and removed with everything in it when the
// run ends (clear()) or the object goes.

#include <QString>

#include <optional>

namespace sefrin {

class FileSystem;

class RunFolder {
public:
    // parent empty: the system's temporary folder (TMPDIR, else /tmp).
    explicit RunFolder(FileSystem &fileSystem, const QString &parent = QString());
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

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
};

} // namespace sefrin
