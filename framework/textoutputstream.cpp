#include "textoutputstream.h"

#include "folderitem.h"

#include <QSaveFile>

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem &file)
{
    if (file.isNull() || file.Directory())
        return nullptr;
    auto saveFile = std::make_unique<QSaveFile>(file.AbsolutePath());
    if (!saveFile->open(QIODevice::WriteOnly))
        return nullptr;
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(saveFile)));
}

TextOutputStream::TextOutputStream(std::unique_ptr<QSaveFile> file)
    : m_file(std::move(file))
{
}

TextOutputStream::~TextOutputStream()
{
    Close();
}

void TextOutputStream::Write(const QString &text)
{
    if (!m_closed)
        m_file->write(text.toUtf8());
}

void TextOutputStream::WriteLine(const QString &line)
{
    Write(line + u'\n');
}

bool TextOutputStream::Close()
{
    if (m_closed)
        return m_error.isEmpty();
    m_closed = true;
    if (!m_file->commit())
        m_error = m_file->errorString().isEmpty() ? QStringLiteral("write failed")
                                                  : m_file->errorString();
    return m_error.isEmpty();
}

QString TextOutputStream::errorString() const
{
    return m_error;
}
