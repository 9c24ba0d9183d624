/*
 * Sorts source strings by form, turns page paths into items of the help folder and back, and
 * guards what is read from there. An entry's source goes through formOf; a page path then goes to
 * followPagePath, a script link to scriptText. In the other direction, relativePath turns a page
 * into the text that firstPageWithSource looks for, and namePath lists the names leading to that
 * entry. The functions keep no state between calls, and failure comes back as an empty or null
 * result, never as a message.
 */
#include "helpbook.h"

#include "htmlview.h"
#include "textinputstream.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>


namespace HelpBook {

namespace {

// Shared by isScriptLink and scriptText, so that both find the same mark.
const QString scriptMark = QStringLiteral("PGScript:");

bool beginsWith(const QString &text, const char *start)
{
    return text.startsWith(QLatin1String(start), Qt::CaseInsensitive);
}

bool isAddress(const QString &source)
{
    return (source.contains(QLatin1String("://")) || beginsWith(source, "mailto:"))
        && !source.contains(u' ');
}

// "%20" and "%26" are the only escapes of the book; nothing else is decoded.
QString decodeSpacesAndAmpersands(QString text)
{
    return text.replace(QLatin1String("%20"), QLatin1String(" "))
        .replace(QLatin1String("%26"), QLatin1String("&"));
}

// The path of item below folder, or empty when it does not lie there.
QString pathBelow(const QString &folder, const QString &item)
{
    // The closing slash keeps siblings apart: below "/book", "/book/a/b.html" gives "a/b.html",
    // while "/book2/x.html" and "/book" itself give nothing.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    // With an empty folder the prefix would be "/", which every absolute path begins with.
    return !folder.isEmpty() && item.startsWith(prefix) ? item.mid(prefix.size()) : QString();
}

} // namespace

SourceForm formOf(const QString &source)
{
    if (source.startsWith(u'#'))
        return SourceForm::Anchor;
    if (isAddress(source))
        return isExternalAddress(source) ? SourceForm::ExternalAddress : SourceForm::OtherAddress;
    if (isScriptLink(source))
        return SourceForm::ScriptLink;
    return SourceForm::PagePath;
}

bool isExternalAddress(const QString &address)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"), QStringLiteral("mailto")};
    // A text without a scheme yields an empty one, which is not in the list.
    return schemes.contains(QUrl(address).scheme(), Qt::CaseInsensitive);
}

bool isScriptLink(const QString &address)
{
    return address.contains(scriptMark, Qt::CaseInsensitive);
}

QString scriptText(const QString &address)
{
    const qsizetype start = address.indexOf(scriptMark, 0, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const qsizetype from = start + scriptMark.size();
    const qsizetype end = address.indexOf(scriptMark, from, Qt::CaseInsensitive);
    // A length of -1 takes the rest of the text. For example, "PGScript:say%20'hi'" gives say
    // "hi".
    const QString text = address.mid(from, end < 0 ? -1 : end - from);
    return decodeSpacesAndAmpersands(text).replace(u'\'', u'"');
}

// Stops at the first name that forms no item. For "a/b/c", failing at "a" gives brokeOff true (1 <
// 3), failing at "c" gives false (3 < 3).
PageLookup followPagePath(const FolderItem &helpFolder, const QString &source)
{
    const QStringList names = decodeSpacesAndAmpersands(source).split(u'/');
    FolderItem item = helpFolder;
    for (qsizetype i = 0; i < names.size(); ++i) {
        item = item.Child(names.at(i));
        if (item.isNull())
            return {FolderItem(), i + 1 < names.size()};
    }
    return {item, false};
}

bool liesInside(const FolderItem &helpFolder, const FolderItem &item)
{
    // A canonical path is empty for a file that does not exist, so a missing item or folder counts
    // as outside. The help folder itself does too.
    const QString folder = QFileInfo(helpFolder.AbsolutePath()).canonicalFilePath();
    const QString canonical = QFileInfo(item.AbsolutePath()).canonicalFilePath();
    return !helpFolder.isNull() && !item.isNull() && !pathBelow(folder, canonical).isEmpty();
}

std::optional<QByteArray> pageBytes(const FolderItem &helpFolder, const FolderItem &page)
{
    const HtmlView::FileKind kind = HtmlView::kindOf(page.Name());
    // The kind is judged by the name alone, so other files are turned away before any path is
    // resolved or opened.
    if ((kind != HtmlView::FileKind::Text && kind != HtmlView::FileKind::Html)
        || !liesInside(helpFolder, page))
        return std::nullopt;
    const std::unique_ptr<TextInputStream> stream = TextInputStream::Open(page);
    if (!stream)
        return std::nullopt;
    return stream->ReadAllBytes();
}

std::optional<QString> pageText(const FolderItem &helpFolder, const FolderItem &page)
{
    const std::optional<QByteArray> bytes = pageBytes(helpFolder, page);
    if (!bytes)
        return std::nullopt;
    return HtmlView::pageText(HtmlView::kindOf(page.Name()), *bytes);
}

QString relativePath(const FolderItem &helpFolder, const FolderItem &page)
{
    // The paths as written are tried first, so a link inside the folder keeps its own name rather
    // than its target's.
    const QString below = pathBelow(helpFolder.AbsolutePath(), page.AbsolutePath());
    if (!below.isEmpty() || page.isNull())
        return below;
    // The same place reached through a link.
    return pathBelow(QFileInfo(helpFolder.AbsolutePath()).canonicalFilePath(),
                     QFileInfo(page.AbsolutePath()).canonicalFilePath());
}

bool sameText(const QString &text, const QString &other)
{
    return text.compare(other, Qt::CaseInsensitive) == 0;
}

bool isNamed(const BookDocument::Element &element, const char *name)
{
    return element.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isSearchedPage(const BookDocument::Element &element)
{
    // Exact case, unlike isNamed: an element "Page" gets a row in the tree but is not found here.
    return element.tagName() == QLatin1String("page");
}

// The source is compared as an attribute, never built into a query: any character of a file
// name is just a character here. An empty source is no source.
BookDocument::Element firstPageWithSource(const BookDocument &contents, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return {};
    for (qsizetype i = 0; i < contents.elementCount(); ++i) {
        const BookDocument::Element page = contents.element(i);
        if (isSearchedPage(page) && page.source() == relativePath)
            return page;
    }
    return {};
}

std::optional<QStringList> namePath(const BookDocument::Element &entry)
{
    // Built from the entry upwards, each chapter put in front: page "Setup" in chapter "Start"
    // gives "Start", "Setup". The root's own name is left out, since it has no row in the tree.
    QStringList names{entry.name().toString()};
    for (BookDocument::Element above = entry.parent(); !above.isNull(); above = above.parent()) {
        if (isNamed(above, "helpbook"))
            return names;
        names.prepend(above.name().toString());
    }
    return std::nullopt;
}

} // namespace HelpBook
