/*
 * Gives the tests their files and their view of the window. Commands go through the real menu,
 * which is updated first so that enabling reflects the present state, while observed values come
 * from the state and cell texts from the tables, so a test can check that the two agree.
 */
#include "files_window.h"

#include "application.h"
#include "listbox.h"
#include "menu.h"
#include "menuitem.h"
#include "textfield.h"

#include <QFile>

FolderItem fixture(const QString &name)
{
    return FolderItem(QStringLiteral(DURNIX_TEST_FIXTURES "/") + name);
}

QByteArray contentOf(const FolderItem &f)
{
    QFile file(f.AbsolutePath());
    // An empty file gives empty bytes, which keeps it apart from one that cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

FolderItem FilesWindowTest::temporaryFile(const QString &name) const
{
    return FolderItem(folder.filePath(name));
}

FolderItem FilesWindowTest::fileWith(const QString &name, const QByteArray &text) const
{
    QFile file(folder.filePath(name));
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return temporaryFile(name);
}

void FilesWindowTest::choose(const char *itemName)
{
    Application::EnableMenuItems();
    const MenuItem *item = Menu::instance()->Child(QString::fromLatin1(itemName));
    // A failure leaves this function only; the calling test goes on.
    ASSERT_TRUE(item && item->Enabled()) << itemName;
    Application::DispatchMenuCommand(*item);
}

bool FilesWindowTest::enabledItem(const char *itemName)
{
    Application::EnableMenuItems();
    return Menu::instance()->Child(QString::fromLatin1(itemName))->Enabled();
}

std::vector<double> FilesWindowTest::observedValues() const
{
    std::vector<double> values;
    for (int i = 1; i <= mt->state.numSpacings(); ++i)
        values.push_back(mt->state.observations(i).appResistivity);
    return values;
}

QStringList FilesWindowTest::columnOf(const Listbox *list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row)
        cells << list->Cell(row, column);
    return cells;
}
