#include "windowfile.h"

#include "folderitem.h"
#include "keyedline.h"
#include "savedtextfile.h"
#include "system.h"

#include <QDir>

void WindowFile::showMessage(const std::string &text)
{
    MsgBox(QString::fromStdString(text));
}

bool WindowFile::read(const FolderItem &f, const std::function<void(std::string_view line)> &readLine)
{
    if (readLines(f, readLine))
        return true;
    MsgBox(readError);
    return false;
}

bool WindowFile::save(const FolderItem &f, const std::string &text)
{
    QString reason;
    if (saveTextFile(f.AbsolutePath(), QByteArray::fromStdString(text), &reason))
        return true;
    MsgBox(QStringLiteral("Could not save the file \"%1\": %2")
               .arg(QDir::toNativeSeparators(f.AbsolutePath()), reason));
    return false;
}
