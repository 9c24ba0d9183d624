#include "patcher/platform/runfolder.h"

#include "patcher/platform/filetree.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace sefrin {

RunFolder::RunFolder(FileSystem &fileSystem, const QString &parent)
    : m_fileSystem(fileSystem), m_parent(parent.isEmpty() ? QDir::tempPath() : parent)
{
}

RunFolder::~RunFolder()
{
    clear();
}

std::optional<QString> RunFolder::path()
{
    if (m_path.isEmpty()) {
        QByteArray name = QFile::encodeName(m_parent + QStringLiteral("/sefrin-run-XXXXXX"));
        if (!::mkdtemp(name.data()))
            return std::nullopt;
        m_path = QFile::decodeName(name);
    }
    return m_path;
}

std::optional<QString> RunFolder::newPath(const QString &stem)
{
    const std::optional<QString> folder = path();
    if (!folder)
        return std::nullopt;
    QString name = stem.section(u'/', -1, -1, QString::SectionSkipEmpty).left(80);
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u'f');
    return QStringLiteral("%1/%2-%3").arg(*folder).arg(++m_counter).arg(name);
}

void RunFolder::clear()
{
    if (m_path.isEmpty())
        return;
    removeTree(m_fileSystem, m_path);
    m_path.clear();
}

} // namespace sefrin
