#include "runfolder.h"

#include "filesystem.h"
#include "filetree.h"

#include <QDir>
#include <QRandomGenerator>

namespace sefrin {

namespace {

constexpr quint32 kRunFolderMode = 0700;
// New names tried before the folder is given up: each is taken only by a very unlikely chance.
constexpr int kNamesTried = 16;

} // namespace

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
    for (int tried = 0; m_path.isEmpty() && tried < kNamesTried; ++tried) {
        const QString name = m_parent + QStringLiteral("/sefrin-run-%1")
                                            .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        if (m_fileSystem.info(name, Follow::No).exists())
            continue;
        if (m_beforeMaking && !m_beforeMaking(name))
            return std::nullopt;
        if (!m_fileSystem.createFolder(name, kRunFolderMode))
            return std::nullopt;
        m_path = name;
    }
    if (m_path.isEmpty())
        return std::nullopt;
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
