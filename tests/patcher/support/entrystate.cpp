/*
 * Reads an entry's state with lstat() and prints it for test messages; content stays empty for a
 * folder, a link or a file that cannot be opened.
 */
#include "entrystate.h"

#include <QFile>

#include <sys/stat.h>

namespace sefrin::testing {

void PrintTo(const EntryState &state, std::ostream *out)
{
    *out << state.uid << ':' << state.gid << " 0" << std::oct << state.mode << std::dec << " \""
         << state.content.toStdString() << '"';
}

EntryState entryStateOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    QFile file(path);
    const bool isFile = S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly);
    // The mask drops the file type: 0104755 becomes 04755.
    return {st.st_uid, st.st_gid, unsigned(st.st_mode & 07777), isFile ? file.readAll() : QByteArray()};
}

} // namespace sefrin::testing
