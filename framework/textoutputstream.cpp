#include "textoutputstream.h"

#include "folderitem.h"
#include "savedtextfile.h"

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem &file)
{
    if (file.isNull() || file.Directory() || !file.Parent().Directory())
        return nullptr;
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(file.AbsolutePath()));
}

TextOutputStream::TextOutputStream(const QString &path)
    : m_path(path)
{
}

TextOutputStream::~TextOutputStream()
{
    Close();
}

void TextOutputStream::Write(const QString &text)
{
    if (!m_closed)
        m_text += text.toUtf8();
}

void TextOutputStream::WriteLine(const QString &line)
{
    Write(line + u'\n');
}

bool TextOutputStream::Close()
{
    if (!m_closed) {
        m_closed = true;
        if (!saveTextFile(m_path, m_text, &m_error) && m_error.isEmpty())
            m_error = QStringLiteral("the file could not be written");
    }
    return m_error.isEmpty();
}
