#pragma once

#include <QString>

#include <memory>

class FolderItem;
class QSaveFile;

// A text file written line by line (UTF-8, lines end in "\n"). The text goes to a temporary
// file that Close renames over the old one, so a failed write leaves the old file intact.
// Destroying a stream that was not closed closes it.
class TextOutputStream
{
public:
    // The stream of a new file, or none when it cannot be created.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem &file);
    ~TextOutputStream();

    void Write(const QString &text);
    void WriteLine(const QString &line);
    // Commits the file; false when anything could not be written (errorString says why).
    bool Close();
    QString errorString() const;

private:
    explicit TextOutputStream(std::unique_ptr<QSaveFile> file);

    std::unique_ptr<QSaveFile> m_file;
    bool m_closed = false;
    QString m_error;
};
