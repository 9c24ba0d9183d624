#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class FolderItem;

// A text file read line by line. The file is read when it is opened (UTF-8); CR, LF and CRLF
// all end a line, and a last line without a line end is still a line. Only a regular file is
// read, and opening never waits (a named pipe or a device is no text file of this program). A
// file larger than maximumBytes is not a text file of this program and is not read.
class TextInputStream
{
public:
    static constexpr qint64 maximumBytes = 16 * 1024 * 1024;

    // The stream of the file, or none when it cannot be read, is no regular file or is too large.
    static std::unique_ptr<TextInputStream> Open(const FolderItem &file);
    // The stream of the first headBytes of the file, whatever its size: the lines that lie wholly
    // within them (a line cut at the end of the head is left out). None when the file cannot be
    // read or is no regular file.
    static std::unique_ptr<TextInputStream> OpenHead(const FolderItem &file, qint64 headBytes);
    // Reads the whole of a file opened for reading into bytes and closes it: false, with no
    // bytes, when it cannot be read, is no regular file or is too large. bytes keeps the room
    // that it has, so that files read one after the other into the same bytes take no new
    // memory each time.
    static bool ReadDescriptor(int descriptor, QByteArray &bytes);
    // The flags with which a text file is opened: for reading, and never waiting (a named pipe
    // without a writer would otherwise hold the window until one comes).
    static int openFlags();
    // A stream over text held in memory.
    explicit TextInputStream(const QString &text);

    QString ReadLine();  // the next line without its line end; empty at the end
    // The next line as the file's own bytes, valid until the stream goes.
    QByteArrayView ReadLineBytes();
    QString ReadAll();   // the rest of the text
    QByteArray ReadAllBytes(); // the rest as the file's own bytes
    bool isEOF() const;  // no line left to read
    void Close();

private:
    explicit TextInputStream(QByteArray bytes);

    QByteArray m_bytes;
    qsizetype m_position = 0;
};
