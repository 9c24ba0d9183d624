#include "modelwindow/windowfile.h"

#include "folderitem.h"
#include "savedtextfile.h"
#include "system.h"

#include <QDir>

bool WindowFile::save(const FolderItem &f, const std::string &text)
{
    QString reason;
    if (saveTextFile(f.AbsolutePath(), QByteArray::fromStdString(text), &reason))
        return true;
    MsgBox(QStringLiteral("Could not save the file \"%1\": %2")
               .arg(QDir::toNativeSeparators(f.AbsolutePath()), reason));
    return false;
}
