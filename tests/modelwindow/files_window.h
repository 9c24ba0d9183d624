#pragma once

// A model window opened for one test, with scripted services and a temporary folder: the
// window is driven through its menu commands, controls and files as a user would.

#include "folderitem.h"
#include "modeltable.h"
#include "scriptedservices.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

// A file of the fixtures folder, and the bytes a file holds ("<missing>" when it cannot be read).
FolderItem fixture(const QString &name);
QByteArray contentOf(const FolderItem &f);

class FilesWindowTest : public ::testing::Test {
protected:
    // A file in the test's temporary folder.
    FolderItem temporaryFile(const QString &name) const;
    // A file that holds text, in the temporary folder.
    FolderItem fileWith(const QString &name, const QByteArray &text) const;
    // Brings the menus up to date and chooses the item, as a click on it would.
    static void choose(const char *itemName);
    // Whether the item is enabled once the menus are brought up to date.
    static bool enabledItem(const char *itemName);
    // The observed values as the window holds them (1..numSpacings, none: -1).
    std::vector<double> observedValues() const;
    // The column's cells of the table, from the top row.
    static QStringList columnOf(const Listbox *list, int column);

    ScopedScriptedServices s;
    QTemporaryDir folder;
    std::unique_ptr<ModelTable> mt = std::make_unique<ModelTable>();
};
