#pragma once

#include "folderitem.h"
#include "fuzzcheck.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The fuzzer's input as a file of the given name in a private folder, rewritten for each input,
// for the readers that read files.
class FuzzFile
{
public:
    explicit FuzzFile(const char *name);

    // Writes the input and returns its file.
    FolderItem holding(const std::uint8_t *data, std::size_t size) const;
    FolderItem folder() const;

private:
    QTemporaryDir m_folder;
    const QString m_name;
};
