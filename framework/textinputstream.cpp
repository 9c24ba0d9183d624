#include "textinputstream.h"

#include "folderitem.h"

#include <QFile>

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem &file)
{
    QFile f(file.AbsolutePath());
    if (file.isNull() || file.Directory() || !f.open(QIODevice::ReadOnly) || f.size() > maximumBytes)
        return nullptr;
    const QByteArray bytes = f.read(maximumBytes + 1);
    if (bytes.size() > maximumBytes)
        return nullptr; // grew while being read
    if (f.error() != QFileDevice::NoError)
        return nullptr;
    return std::make_unique<TextInputStream>(QString::fromUtf8(bytes));
}

TextInputStream::TextInputStream(const QString &text)
    : m_text(text)
{
}

QString TextInputStream::ReadLine()
{
    qsizetype end = m_position;
    while (end < m_text.size() && m_text.at(end) != u'\n' && m_text.at(end) != u'\r')
        ++end;
    const QString line = m_text.mid(m_position, end - m_position);
    if (end < m_text.size() && m_text.at(end) == u'\r' && end + 1 < m_text.size()
        && m_text.at(end + 1) == u'\n')
        ++end;
    m_position = qMin(end + 1, m_text.size());
    return line;
}

QString TextInputStream::ReadAll()
{
    const QString rest = m_text.mid(m_position);
    m_position = m_text.size();
    return rest;
}

bool TextInputStream::isEOF() const
{
    return m_position >= m_text.size();
}

void TextInputStream::Close()
{
    m_position = m_text.size();
}
