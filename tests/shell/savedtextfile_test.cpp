/*
 * Checks that saveTextFile replaces a file completely or leaves the old one as it was, with an
 * error text on failure. Each test works in its own temporary folder and reads the result back
 * from disk.
 */
#include "savedtextfile.h"

#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The marker tells a file that cannot be opened from an empty one.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(SaveTextFile, ReplacesTheFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("f.txt");
    ASSERT_TRUE(saveTextFile(path, "a much longer old content\n"));
    ASSERT_TRUE(saveTextFile(path, "new\n"));
    EXPECT_EQ(fileText(path), "new\n");
}

TEST(SaveTextFile, EveryCutWriteKeepsTheOldFile)
{
    const QByteArray old = "old line\n";
    const QByteArray bytes = "Layer,1,10,100\nLayer,2,9e+10,250\n";
    // Cuts the 33 bytes at every length from 0 to 32, so each incomplete write is tried once.
    for (qsizetype limit = 0; limit < bytes.size(); ++limit) {
        SCOPED_TRACE(limit);
        QTemporaryDir folder;
        const QString path = folder.filePath("f.txt");
        ASSERT_TRUE(saveTextFile(path, old));
        QString error;
        bool written = false;
        {
            // Set after the old file is saved and lifted at the end of the block, so only the
            // second save is cut.
            const FileSizeLimit cut(limit);
            written = saveTextFile(path, bytes, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileText(path), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {"f.txt"});  // no leftovers
    }
}

TEST(SaveTextFile, MissingFolderFails)
{
    QTemporaryDir folder;
    QString error;
    EXPECT_FALSE(saveTextFile(folder.filePath("gone/f.txt"), "x\n", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
