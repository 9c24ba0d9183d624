#include "savedtextfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lets no file grow beyond a byte limit while it lives: the write then stops short, as on a
// full disk. Root ignores folder permissions, so this is how a failing write is made here.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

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
    for (qsizetype limit = 0; limit < bytes.size(); ++limit) {
        SCOPED_TRACE(limit);
        QTemporaryDir folder;
        const QString path = folder.filePath("f.txt");
        ASSERT_TRUE(saveTextFile(path, old));
        QString error;
        bool written = false;
        {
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
