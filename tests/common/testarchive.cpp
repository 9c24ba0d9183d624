/*
 * Builds tar and zip archives in memory. write() gives libarchive a QByteArray as its output,
 * feeds the entries through addEntry() in the order given and returns the bytes once the writer is
 * closed. tarHeaderDeclaring() fills a single 512-byte header by hand instead, so the size it
 * declares needs no data behind it.
 */
#include "testarchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdlib>
#include <memory>
#include <sys/sysmacros.h>

namespace TestArchive {

namespace {

// libarchive's write callback. Returning the full size tells the library that nothing is left over
// to be written again.
la_ssize_t append(archive *, void *bytes, const void *data, size_t size)
{
    static_cast<QByteArray *>(bytes)->append(static_cast<const char *>(data), qsizetype(size));
    return la_ssize_t(size);
}

void addEntry(archive *writer, const Entry &entry)
{
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> header(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(header.get(), entry.path.constData());
    archive_entry_set_perm(header.get(), 0644);
    switch (entry.type) {
    case Entry::Type::File:
        archive_entry_set_filetype(header.get(), AE_IFREG);
        archive_entry_set_size(header.get(), entry.data.size());
        break;
    case Entry::Type::Folder:
        archive_entry_set_filetype(header.get(), AE_IFDIR);
        archive_entry_set_perm(header.get(), 0755);
        break;
    case Entry::Type::Symlink:
        archive_entry_set_filetype(header.get(), AE_IFLNK);
        archive_entry_set_symlink(header.get(), entry.target.constData());
        break;
    case Entry::Type::Hardlink:
        archive_entry_set_filetype(header.get(), AE_IFREG);
        archive_entry_set_hardlink(header.get(), entry.target.constData());
        break;
    case Entry::Type::CharDevice:
        archive_entry_set_filetype(header.get(), AE_IFCHR);
        archive_entry_set_rdev(header.get(), makedev(1, 3));
        break;
    case Entry::Type::Fifo:
        archive_entry_set_filetype(header.get(), AE_IFIFO);
        break;
    }
    // A mere warning stops the test program too, so no test goes on with an incomplete archive.
    if (archive_write_header(writer, header.get()) != ARCHIVE_OK)
        std::abort();
    if (!entry.data.isEmpty() && archive_write_data(writer, entry.data.constData(), size_t(entry.data.size())) != entry.data.size())
        std::abort();
}

} // namespace

QByteArray write(Format format, const std::vector<Entry> &entries)
{
    QByteArray bytes;
    archive *writer = archive_write_new();
    if (format == Format::Tar)
        archive_write_set_format_pax_restricted(writer);
    else
        archive_write_set_format_zip(writer);
    // Without this the last block would be padded to the full block size.
    archive_write_set_bytes_in_last_block(writer, 1);
    archive_write_open(writer, &bytes, nullptr, append, nullptr);
    for (const Entry &entry : entries)
        addEntry(writer, entry);
    // Closing still sends buffered data and the archive's end through append(), so bytes is
    // complete only after it.
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

QByteArray tarHeaderDeclaring(const QByteArray &path, qint64 size)
{
    QByteArray header(512, '\0');
    const auto field = [&header](int offset, const QByteArray &value) { header.replace(offset, value.size(), value); };
    // The name field has 100 bytes; 99 leave a zero at its end.
    field(0, path.left(99));
    field(100, "0000644");
    field(108, "0000000");
    field(116, "0000000");
    // Octal, as tar wants it: 1000 becomes "00000001750".
    field(124, QByteArray::number(size, 8).rightJustified(11, '0'));
    field(136, "00000000000");
    field(156, "0");
    // The literal is split so that \0 does not swallow the two digits as one octal escape; the
    // length keeps the inner zero.
    field(257, QByteArray("ustar\0" "00", 8));
    // The checksum: the sum of the header's bytes with its own field taken as blanks.
    field(148, "        ");
    int sum = 0;
    // Where char is signed, bytes above 127 would otherwise count as negative.
    for (const char byte : header)
        sum += static_cast<unsigned char>(byte);
    // Six digits suffice: 512 bytes of 255 sum to 130560, octal 377000.
    field(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return header;
}

} // namespace TestArchive
