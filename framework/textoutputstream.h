#pragma once

#include "folderitem.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A text file written line by line (UTF-8, lines end in "\n"). The text is collected and
// written by Close through saveFile, atomically: a failed write leaves the old file as it
// was. Destroying a stream that was not closed closes it.
class TextOutputStream
{
public:
    // The stream of a new file, or none when no file can be made there (no such folder, or
    // a folder of that name).
    static std::unique_ptr<TextOutputStream> Create(const FolderItem &file);
    ~TextOutputStream();

    void Write(const QString &text);
    void WriteLine(const QString &line);
    // Writes the file; false when it could not be written whole (errorString says why).
    bool Close();
    QString errorString() const { return m_error; }

private:
    explicit TextOutputStream(const FolderItem &file);

    const FolderItem m_file;
    QByteArray m_text;
    bool m_closed = false;
    QString m_error;
};
