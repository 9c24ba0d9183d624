#include "windowfile.h"

#include "folderitem.h"
#include "keyedline.h"
#include "savedfile.h"
#include "system.h"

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
    return saveFileOrTell(f, QByteArray::fromStdString(text));
}
