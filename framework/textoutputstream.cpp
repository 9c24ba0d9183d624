/*
 * Text gathers in memory as UTF-8 and reaches the disk in a single saveFile call, made by the
 * first Close or else by the destructor.
 */
#include "textoutputstream.h"

#include "savedfile.h"

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem &file)
{
    if (file.isNull() || file.Directory() || !file.Parent().Directory())
        return nullptr;
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(file));
}

TextOutputStream::TextOutputStream(const FolderItem &file)
    : m_file(file)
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
        // Set before saving, so a second Close saves nothing and repeats the first result.
        m_closed = true;
        saveFile(m_file, m_text, &m_error);
    }
    return m_error.isEmpty();
}
