#pragma once

// A fake installed application for tests and demonstrations: a bundle folder with files, or a
// single file, each with its data, resource fork, mode, Finder codes, modification date and
// creation date.
// writeApplication() puts it on the disk (forks and Finder codes in AppleDouble side files,
// as the applier keeps them); readApplication() reads one back for comparison.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

namespace sefrin::fixtures {

struct FakeFile {
    QString path; // inside the application, beginning with "/"; "." for a single-file application
    QByteArray data;
    QByteArray resourceFork; // empty: none
    quint32 mode = 0644;
    QByteArray type;    // Finder type, empty for none
    QByteArray creator; // Finder creator, empty for none
    QDateTime modified; // not valid: whenever it was written
    QDateTime created;  // the creation date kept in the side file; not valid: none

    friend bool operator==(const FakeFile &, const FakeFile &) = default;
};

struct FakeApplication {
    QString name; // "Fake.app", or the file's own name for a single file
    std::vector<FakeFile> files;

    bool isSingleFile() const { return files.size() == 1 && files.front().path == u"."; }
    const FakeFile *file(const QString &path) const;

    friend bool operator==(const FakeApplication &, const FakeApplication &) = default;
};

// How test failures show them.
void PrintTo(const FakeFile &file, std::ostream *out);
void PrintTo(const FakeApplication &app, std::ostream *out);

// Writes app into folder (made when missing); answers the application's path.
QString writeApplication(const FakeApplication &app, const QString &folder);

// Reads back the files of the application at path (side files become forks, codes and
// creation dates; modification dates are left unset). Files are listed in path order.
std::optional<FakeApplication> readApplication(const QString &path);

// Writes one file with its side file at path.
bool writeFakeFile(const FakeFile &file, const QString &path);

} // namespace sefrin::fixtures
