#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class FolderItem;

// A text file read line by line. The whole file is read when it is opened (UTF-8); CR, LF and
// CRLF all end a line, and a last line without a line end is still a line. A file larger than
// maximumBytes is not a text file of this program and is not read.
class TextInputStream
{
public:
    static constexpr qint64 maximumBytes = 16 * 1024 * 1024;

    // The stream of the file, or none when it cannot be read or is too large.
    static std::unique_ptr<TextInputStream> Open(const FolderItem &file);
    // A stream over text held in memory.
    explicit TextInputStream(const QString &text);

    QString ReadLine();  // the next line without its line end; empty at the end
    QString ReadAll();   // the rest of the text
    bool isEOF() const;  // no line left to read
    void Close();

private:
    QString m_text;
    qsizetype m_position = 0;
};
