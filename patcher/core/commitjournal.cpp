#include "commitjournal.h"

#include "console.h"
#include "filesystem.h"
#include "packagepath.h"

#include <QFile>

namespace sefrin {

namespace {

constexpr quint32 kMadeFolderMode = 0755;

// A path as one word of a line: its bytes on the disk, percent-encoded.
QByteArray word(const QString &path)
{
    return QFile::encodeName(path).toPercentEncoding();
}

QString pathOf(const QByteArray &word)
{
    return QFile::decodeName(QByteArray::fromPercentEncoding(word));
}

bool isEntry(const FileInfo &info, const CommitStep &step)
{
    return info.exists() && info.device == step.device && info.inode == step.inode;
}

std::optional<CommitStep> stepOf(const QList<QByteArray> &words)
{
    bool deviceRead = false;
    bool inodeRead = false;
    if (words.size() == 2 && words[0] == "folder")
        return CommitStep{CommitStep::Kind::MakeFolder, QString(), pathOf(words[1]), 0, 0, false};
    if (words.size() != 6 || words[0] != "move" || (words[5] != "0" && words[5] != "1"))
        return std::nullopt;
    CommitStep step{CommitStep::Kind::Move, pathOf(words[1]), pathOf(words[2]),
                    words[3].toULongLong(&deviceRead), words[4].toULongLong(&inodeRead), words[5] == "1"};
    if (!deviceRead || !inodeRead)
        return std::nullopt;
    return step;
}

} // namespace

void CommitJournal::makeFolder(const QString &folder)
{
    steps.push_back({CommitStep::Kind::MakeFolder, QString(), folder, 0, 0, false});
}

void CommitJournal::move(const QString &from, const QString &to, const FileInfo &moved, bool replaces)
{
    steps.push_back({CommitStep::Kind::Move, from, to, moved.device, moved.inode, replaces});
}

CommitJournal::Completion CommitJournal::complete(FileSystem &fileSystem) const
{
    size_t taken = 0;
    for (; taken < steps.size(); ++taken) {
        if (!hasHappened(fileSystem, steps[taken]) && !take(fileSystem, steps[taken]))
            break;
    }
    if (taken == steps.size())
        return {};
    bool undone = true;
    for (size_t i = taken; i-- > 0;)
        undone = undo(fileSystem, steps[i]) && undone;
    return {undone ? Outcome::Undone : Outcome::Neither, steps[taken].to};
}

void CommitJournal::syncChangedFolders(FileSystem &fileSystem, Console &console) const
{
    for (const QString &folder : changedFolders()) {
        if (fileSystem.info(folder, Follow::No).exists() && !fileSystem.sync(folder))
            console.line(QStringLiteral("Error: %1 cannot be written to the disk").arg(folder));
    }
}

QStringList CommitJournal::placesOfApplication() const
{
    const QString folder = deletingLastPathComponent(application);
    QStringList places{application};
    for (const CommitStep &step : steps) {
        if (step.kind == CommitStep::Kind::Move && deletingLastPathComponent(step.to) == folder
            && !places.contains(step.to))
            places << step.to;
    }
    return places;
}

QStringList CommitJournal::changedFolders() const
{
    QStringList folders;
    const auto add = [&](const QString &folder) {
        if (!folder.isEmpty() && !folders.contains(folder))
            folders << folder;
    };
    for (const CommitStep &step : steps) {
        if (step.kind == CommitStep::Kind::MakeFolder)
            add(step.to);
        else
            add(deletingLastPathComponent(step.from));
        add(deletingLastPathComponent(step.to));
    }
    return folders;
}

QByteArray CommitJournal::lines() const
{
    QByteArray text = "application " + word(application) + '\n';
    for (const CommitStep &step : steps) {
        if (step.kind == CommitStep::Kind::MakeFolder) {
            text += "folder " + word(step.to) + '\n';
            continue;
        }
        text += "move " + word(step.from) + ' ' + word(step.to) + ' ' + QByteArray::number(step.device) + ' '
            + QByteArray::number(step.inode) + ' ' + (step.replaces ? "1" : "0") + '\n';
    }
    return text;
}

std::optional<CommitJournal> CommitJournal::fromLines(const QList<QByteArray> &lines)
{
    if (lines.isEmpty() || !lines.front().startsWith("application "))
        return std::nullopt;
    CommitJournal journal;
    journal.application = pathOf(lines.front().mid(int(sizeof "application ") - 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<CommitStep> step = stepOf(lines[i].split(' '));
        if (!step)
            return std::nullopt;
        journal.steps.push_back(*step);
    }
    return journal;
}

bool CommitJournal::hasHappened(const FileSystem &fileSystem, const CommitStep &step) const
{
    const FileInfo there = fileSystem.info(step.to, Follow::No);
    if (step.kind == CommitStep::Kind::MakeFolder)
        return there.kind == EntryKind::Folder;
    return isEntry(there, step);
}

bool CommitJournal::take(FileSystem &fileSystem, const CommitStep &step) const
{
    if (step.kind == CommitStep::Kind::MakeFolder) {
        // Made by someone else in the meantime counts as made.
        return fileSystem.createFolder(step.to, kMadeFolderMode)
            || fileSystem.info(step.to, Follow::No).kind == EntryKind::Folder;
    }
    return isEntry(fileSystem.info(step.from, Follow::No), step)
        && fileSystem.rename(step.from, step.to, step.replaces ? RenameMode::Exchange : RenameMode::NoReplace);
}

bool CommitJournal::undo(FileSystem &fileSystem, const CommitStep &step) const
{
    if (!hasHappened(fileSystem, step))
        return true;
    if (step.kind == CommitStep::Kind::MakeFolder) {
        // A folder that holds something by now is someone else's too: it stays.
        const std::optional<QStringList> names = fileSystem.listFolder(step.to, Follow::No);
        return names && (!names->isEmpty() || fileSystem.removeEntry(step.to));
    }
    return fileSystem.rename(step.to, step.from, step.replaces ? RenameMode::Exchange : RenameMode::NoReplace);
}

} // namespace sefrin
