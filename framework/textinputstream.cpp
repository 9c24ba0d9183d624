#include "textinputstream.h"

#include "folderitem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's first limit bytes, or fewer when it is shorter; false when it cannot be opened
// or read, or is no regular file. Opening does not block: a named pipe without a writer would
// otherwise hold the window until one comes.
bool readRegularFile(const FolderItem &file, qint64 limit, QByteArray &bytes)
{
    if (file.isNull())
        return false;
    const int fd = ::open(file.NativePath().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info;
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bytes.clear();
    while (read && bytes.size() < limit) {
        char buffer[64 * 1024];
        const qint64 wanted = qMin<qint64>(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        bytes.append(buffer, got);
    }
    ::close(fd);
    return read;
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem &file)
{
    QByteArray bytes;
    if (!readRegularFile(file, maximumBytes + 1, bytes) || bytes.size() > maximumBytes)
        return nullptr;
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(bytes)));
}

std::unique_ptr<TextInputStream> TextInputStream::OpenHead(const FolderItem &file, qint64 headBytes)
{
    QByteArray bytes;
    if (!readRegularFile(file, headBytes + 1, bytes))
        return nullptr;
    if (bytes.size() > headBytes) {
        // The file goes on: its last line within the head may be cut short.
        const qsizetype lastEnd = qMax(bytes.lastIndexOf('\n', headBytes - 1),
                                       bytes.lastIndexOf('\r', headBytes - 1));
        bytes.truncate(lastEnd + 1);
    }
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(bytes)));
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
