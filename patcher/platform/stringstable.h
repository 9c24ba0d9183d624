#pragma once

// The strings table of a localized folder, "<lang>.lproj/Localizable.strings": lines of
// "key" = "value"; with /* */ and // comments, in UTF-8 or UTF-16 (with a byte-order mark, or
// recognised by its zero bytes). The key of every text the applier shows is the English text
// itself: lookup() gives the entry's value, or the key when the table has none.

#include <QHash>
#include <QString>
#include <QStringList>

namespace sefrin {

class FileSystem;

// The localized folders of the resources to look in for languages, best first: each language
// as given (with "_" for "-"), then its base language, then "en", "English" and "Base"; each
// ends in ".lproj". Names that could lead out of the resources folder are left out.
QStringList localizedFolders(const QStringList &languages);

class StringsTable {
public:
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    StringsTable() = default;

    // The entries of a strings file. Parsing stops at the first statement it cannot read;
    // the entries before it are kept.
    static StringsTable parse(const QByteArray &bytes);

    // The table of the first of languages (then "en", "English", "Base") that has a
    // Localizable.strings in resources; an empty table when none has.
    static StringsTable load(const FileSystem &fileSystem, const QString &resources,
                             const QStringList &languages);

    QString lookup(const QString &key) const;
    qsizetype size() const { return m_entries.size(); }

private:
    QHash<QString, QString> m_entries;
};

} // namespace sefrin
