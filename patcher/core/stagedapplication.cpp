#include "patcher/core/stagedapplication.h"

#include "patcher/core/packagepath.h"
#include "patcher/platform/console.h"
#include "patcher/platform/filetree.h"
#include "patcher/platform/forkpath.h"

namespace sefrin {

namespace {

constexpr quint32 kStageMode = 0700;

bool sameEntry(const FileInfo &a, const FileInfo &b)
{
    return a.exists() && b.exists() && a.device == b.device && a.inode == b.inode;
}

} // namespace

StagedApplication::StagedApplication(const PlatformServices &services, OurFileManager &files)
    : m_services(services), m_files(files)
{
}

StagedApplication::~StagedApplication()
{
    if (isOpen())
        discard();
}

bool StagedApplication::open(const QString &application)
{
    FileSystem &fileSystem = m_services.fileSystem;
    m_originalInfo = fileSystem.info(application, Follow::No);
    m_folder = deletingLastPathComponent(application);
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
    const QString stage = temporarySiblingPath(m_folder + QStringLiteral("stage"));
    if (!fileSystem.createFolder(stage, kStageMode)) {
        reset();
        return false;
    }
    m_stage = stage;
    const QString name = lastPathComponent(application);
    if (!fileSystem.createFolder(m_stage + QStringLiteral("/new"), kStageMode)
        || !m_files.cloneTree(application, m_stage + QStringLiteral("/new/") + name)) {
        discard();
        return false;
    }
    m_names = {name};
    return true;
}

QString StagedApplication::relativeInStage(const QString &logical) const
{
    if (!isOpen() || !logical.startsWith(m_folder))
        return QString();
    const QString relative = logical.mid(m_folder.size());
    return standsFor(relative.section(u'/', 0, 0)) ? relative : QString();
}

bool StagedApplication::contains(const QString &logical) const
{
    return !relativeInStage(logical).isEmpty();
}

QString StagedApplication::physical(const QString &logical) const
{
    const QString relative = relativeInStage(logical);
    return relative.isEmpty() ? logical : m_stage + QStringLiteral("/new/") + relative;
}

void StagedApplication::adopt(const QString &logical)
{
    if (!isOpen() || !logical.startsWith(m_folder))
        return;
    const QString name = logical.mid(m_folder.size()).section(u'/', 0, 0);
    if (isSafeName(name))
        m_names.insert(name);
}

bool StagedApplication::existsForRun(const QString &logical) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    if (contains(logical))
        return fileSystem.info(physical(logical), Follow::No).exists();
    const FileInfo found = fileSystem.info(logical, Follow::No);
    return found.exists() && !sameEntry(found, m_originalInfo);
}

bool StagedApplication::mayWrite(const QString &logical) const
{
    const QString relative = relativeInStage(logical);
    return !relative.isEmpty()
        && parentsLieBeneathWithoutLinks(m_services.fileSystem, m_stage + QStringLiteral("/new"),
                                         relative);
}

bool StagedApplication::detach(const QString &path)
{
    const FileInfo found = m_services.fileSystem.info(path, Follow::No);
    if (found.kind != EntryKind::File || found.links <= 1)
        return true;
    return m_files.copyFileDecompress(path, path, false);
}

bool StagedApplication::stageSpecial(const QString &source, const QString &destination)
{
    if (contains(destination))
        return mayWrite(destination) && m_files.copyFileDecompress(source, physical(destination), false);
    FileSystem &fileSystem = m_services.fileSystem;
    const QString specials = m_stage + QStringLiteral("/specials");
    if (!fileSystem.info(specials, Follow::No).exists() && !fileSystem.createFolder(specials, kStageMode))
        return false;
    const QString staged = specials + QStringLiteral("/%1").arg(++m_specialCount);
    if (!m_files.copyFile(source, staged))
        return false;
    const auto earlier = m_specials.find(destination);
    if (earlier != m_specials.end()) {
        m_files.removeFile(earlier->second);
        earlier->second = staged;
    } else {
        m_specials.emplace(destination, staged);
    }
    return true;
}

StagedApplication::Committed StagedApplication::commit()
{
    FileSystem &fileSystem = m_services.fileSystem;
    Committed committed;
    QStringList present;
    QStringList absent;
    for (const QString &name : std::as_const(m_names)) {
        const bool staged = fileSystem.info(m_stage + QStringLiteral("/new/") + name, Follow::No).exists();
        (staged ? present : absent) << name;
    }
    committed.applied = present.isEmpty();
    for (const QString &name : std::as_const(present)) {
        if (m_files.moveFile(m_stage + QStringLiteral("/new/") + name, m_folder + name))
            committed.applied = true;
        else if (!committed.applied)
            return committed; // nothing has changed yet
        else
            m_services.console.line(QStringLiteral("Error: %1 could not be put in place").arg(m_folder + name));
    }
    fileSystem.createFolder(m_stage + QStringLiteral("/old"), kStageMode);
    for (const QString &name : std::as_const(absent))
        leaveBehind(name);
    for (const auto &[destination, staged] : m_specials) {
        if (!m_files.moveFile(staged, destination))
            committed.specialsNotInstalled << destination;
    }
    if (!removeTree(fileSystem, m_stage))
        m_services.console.line(QStringLiteral("Error: %1 could not be removed").arg(m_stage));
    reset();
    return committed;
}

void StagedApplication::leaveBehind(const QString &name)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const QString installed = m_folder + name;
    const QString side = sideFilePath(installed);
    const QString old = m_stage + QStringLiteral("/old/");
    bool moved = !fileSystem.info(installed, Follow::No).exists()
        || fileSystem.rename(installed, old + name, RenameMode::NoReplace);
    if (fileSystem.info(side, Follow::No).exists())
        moved = fileSystem.rename(side, old + lastPathComponent(side), RenameMode::NoReplace) && moved;
    if (!moved)
        m_services.console.line(QStringLiteral("Error: %1 could not be moved away").arg(installed));
}

void StagedApplication::discard()
{
    if (isOpen() && !removeTree(m_services.fileSystem, m_stage))
        m_services.console.line(QStringLiteral("Error: %1 could not be removed").arg(m_stage));
    reset();
}

void StagedApplication::reset()
{
    m_originalInfo = FileInfo();
    m_folder.clear();
    m_stage.clear();
    m_names.clear();
    m_specials.clear();
    m_specialCount = 0;
}

} // namespace sefrin
