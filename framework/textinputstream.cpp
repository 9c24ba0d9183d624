#include "textinputstream.h"

#include "folderitem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's first limit bytes, or fewer when it is shorter, read straight into bytes; false
// when it cannot be read or is no regular file. The descriptor is closed.
bool readRegularFile(int fd, qint64 limit, QByteArray &bytes)
{
    if (fd < 0)
        return false;
    struct stat info;
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Room for the whole file and one byte more, which tells that it ends there.
    bytes.resize(read ? qMin<qint64>(limit, info.st_size + 1) : 0);
    qsizetype size = 0;
    while (read && size < limit) {
        if (size == bytes.size())
            bytes.resize(qMin<qint64>(limit, qMax<qint64>(2 * size, 64 * 1024)));
        const ssize_t got = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        size += got;
        // As long as it was when it was opened: the next read would find its end.
        if (size == info.st_size && size < limit)
            break;
    }
    bytes.truncate(size);
    ::close(fd);
    return read;
}

int openForReading(const FolderItem &file)
{
    return file.isNull() ? -1 : ::open(file.NativePath().constData(), O_RDONLY | TextInputStream::openFlags());
}

} // namespace

int TextInputStream::openFlags()
{
    return O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
}

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem &file)
{
    QByteArray bytes;
    if (!ReadDescriptor(openForReading(file), bytes))
        return nullptr;
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(bytes)));
}

std::unique_ptr<TextInputStream> TextInputStream::OpenHead(const FolderItem &file, qint64 headBytes)
{
    QByteArray bytes;
    if (!readRegularFile(openForReading(file), headBytes + 1, bytes))
        return nullptr;
    if (bytes.size() > headBytes) {
        // The file goes on: its last line within the head may be cut short.
        const qsizetype lastEnd = qMax(bytes.lastIndexOf('\n', headBytes - 1),
                                       bytes.lastIndexOf('\r', headBytes - 1));
        bytes.truncate(lastEnd + 1);
    }
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(bytes)));
}

bool TextInputStream::ReadDescriptor(int descriptor, QByteArray &bytes)
{
    if (readRegularFile(descriptor, maximumBytes + 1, bytes) && bytes.size() <= maximumBytes)
        return true;
    bytes.truncate(0);
    return false;
}

TextInputStream::TextInputStream(const QString &text)
    : m_bytes(text.toUtf8())
{
}

TextInputStream::TextInputStream(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

QString TextInputStream::ReadLine()
{
    return QString::fromUtf8(ReadLineBytes());
}

QByteArrayView TextInputStream::ReadLineBytes()
{
    qsizetype end = m_position;
    while (end < m_bytes.size() && m_bytes.at(end) != '\n' && m_bytes.at(end) != '\r')
        ++end;
    const QByteArrayView line(m_bytes.constData() + m_position, end - m_position);
    if (end < m_bytes.size() && m_bytes.at(end) == '\r' && end + 1 < m_bytes.size()
        && m_bytes.at(end + 1) == '\n')
        ++end;
    m_position = qMin(end + 1, m_bytes.size());
    return line;
}

QString TextInputStream::ReadAll()
{
    return QString::fromUtf8(ReadAllBytes());
}

QByteArray TextInputStream::ReadAllBytes()
{
    const QByteArray rest = m_bytes.mid(m_position);
    m_position = m_bytes.size();
    return rest;
}

bool TextInputStream::isEOF() const
{
    return m_position >= m_bytes.size();
}

void TextInputStream::Close()
{
    m_position = m_bytes.size();
}
