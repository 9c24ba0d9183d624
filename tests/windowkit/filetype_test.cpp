// Recognition of the kinds of a chosen file, read from the disk, and the file types of the
// program's dialogs.

#include "filekinds.h"
#include "filetypes.h"

#include "filetype.h"
#include "folderitem.h"
#include "textinputstream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

FolderItem fixture(const char *name)
{
    return FolderItem(QStringLiteral(DURNIX_TEST_FIXTURES "/") + QString::fromUtf8(name));
}

} // namespace

TEST(FileType, GivesTheKindsOfEachFixture)
{
    using namespace Utilities;
    struct Case {
        const char *file;
        std::int32_t kinds;
    } const cases[] = {
        {"filetype_geophonemodel.txt", fileKindGeophoneModel},
        {"filetype_geophonedata.txt", fileKindGeophoneData},
        {"filetype_model.txt", fileKindModel},
        {"filetype_data.txt", fileKindData},
        {"filetype_separationdata.txt", fileKindSeparationData},
        {"filetype_separationmodel.txt", fileKindSeparationModel},
        {"filetype_modelanddata.txt", fileKindModel + fileKindData},
        {"filetype_model_cr.txt", fileKindModel},     // CR line ends
        {"filetype_data_crlf.txt", fileKindData},     // CRLF line ends
        {"filetype_none.txt", 0},
        {"filetype_empty.txt", 0},
        {"filetype_missing.txt", -1},                 // no such file
        {"", -1},                                     // the fixtures folder itself
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fileType(fixture(c.file)), c.kinds);
    }
}

TEST(FileTypes, FilterTheDialogsOnTextFiles)
{
    struct Case {
        const FileType &type;
        const char *name;
        const char *extensions;
        QStringList patterns;
    } const cases[] = {
        {FileTypes::pTextPlain(), "text/plain",
         ".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text",
         {"*.txt", "*.asc", "*.ascii", "*.bas", "*.c", "*.class", "*.cp", "*.cpp", "*.h", "*.hp", "*.hpp",
          "*.i3", "*.java", "*.m2", "*.m3", "*.mak", "*.text"}},
        {FileTypes::pApplicationText(), "application/text", ".txt;.1st;.nfo;.readme;readme;.qif",
         {"*.txt", "*.1st", "*.nfo", "*.readme", "readme", "*.qif"}}, // "readme" is a whole name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type.Name, QString::fromLatin1(c.name));
        EXPECT_EQ(c.type.Extensions, QString::fromLatin1(c.extensions));
        EXPECT_EQ(c.type.MacType, "TEXT");
        EXPECT_EQ(c.type.MacCreator, "????");
        EXPECT_EQ(c.type.namePatterns(), c.patterns);
    }
}

// A file is recognised from its head: a huge file costs no more than its first megabyte.
TEST(FileType, AHugeFileIsRecognisedFromItsHeadAlone)
{
    constexpr long allowedGrowthKiB = 64 * 1024; // far below the file's own size as lines and fields
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("commas.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Layer,1,10,100\n");
    file.write(QByteArray(TextInputStream::maximumBytes - 100, ','));
    file.write("\nSounding,1,1,100\nfirstSpacing,1\nSpacingsInDecade,6\n");
    file.close();
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(Utilities::fileType(FolderItem(path)), Utilities::fileKindModel); // the data lines lie beyond the head
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, allowedGrowthKiB);
}
