// Writing a window file: whole and atomic, a failure told with the file's name.

#include "windowfile.h"

#include "files_window.h"

#include <QFile>

// Each case saves the same short text to another place and then checks three things together: the
// result, the bytes on disk and the message.
TEST(WindowFile, WritesTheWholeTextOrTellsWhy)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath("old.txt");
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // At 26 bytes this is longer than the 12 that replace it, so any old text left at the end
    // would show in the comparison.
    old.write("a much longer old content\n");
    // Closing writes out the buffered text, so the old content is really on disk before the save.
    old.close();

    struct Case {
        const char *name;
        QString path;
        bool saved;
        QByteArray content; // of the file afterwards
    } const cases[] = {
        {"a new file", folder.filePath("new.txt"), true, "Layer,1,1,1\n"},
        {"an old file is replaced whole", existing, true, "Layer,1,1,1\n"},
        {"a folder that does not exist", folder.filePath("gone/new.txt"), false, "<missing>"},
        {"a read-only folder", "/proc/myDurnixModel.txt", false, "<missing>"}, // read-only even for root
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New services for each case, so the message counts start from zero.
        ScopedScriptedServices s;
        EXPECT_EQ(WindowFile::save(FolderItem(c.path), "Layer,1,1,1\n"), c.saved);
        EXPECT_EQ(contentOf(FolderItem(c.path)), c.content);
        if (c.saved) {
            EXPECT_TRUE(s->messages.isEmpty());
        } else {
            ASSERT_EQ(s->messages.size(), 1);
            // Only the start is compared, since the reason after the colon comes from outside the
            // test.
            EXPECT_TRUE(s->messages[0].startsWith("Could not save the file \"" + c.path + "\": "))
                << s->messages[0].toStdString();
        }
    }
}
