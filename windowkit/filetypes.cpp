/*
 * Builds each of the two file types through one helper on the first call and hands out a reference
 * to a function-local static, so callers can keep the reference for as long as the program runs.
 */
#include "filetypes.h"

#include "filetype.h"

namespace {

FileType fileType(const char *name, const char *extensions)
{
    FileType type;
    type.Name = QString::fromLatin1(name);
    type.Extensions = QString::fromLatin1(extensions);
    type.MacType = QStringLiteral("TEXT");
    type.MacCreator = QStringLiteral("????");
    return type;
}

} // namespace

const FileType &FileTypes::pTextPlain()
{
    static const FileType type = fileType(
        "text/plain", ".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text");
    return type;
}

const FileType &FileTypes::pApplicationText()
{
    static const FileType type = fileType("application/text", ".txt;.1st;.nfo;.readme;readme;.qif");
    return type;
}
