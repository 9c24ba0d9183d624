#include "helpbook.h"

#include "htmlview.h"
#include "textinputstream.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>


namespace HelpBook {

namespace {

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
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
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
    const QString text = address.mid(from, end < 0 ? -1 : end - from);
    return decodeSpacesAndAmpersands(text).replace(u'\'', u'"');
}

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
    const QString folder = QFileInfo(helpFolder.AbsolutePath()).canonicalFilePath();
    const QString canonical = QFileInfo(item.AbsolutePath()).canonicalFilePath();
    return !helpFolder.isNull() && !item.isNull() && !pathBelow(folder, canonical).isEmpty();
}

std::optional<QString> pageText(const FolderItem &helpFolder, const FolderItem &page)
{
    const HtmlView::FileKind kind = HtmlView::kindOf(page.Name());
    if ((kind != HtmlView::FileKind::Text && kind != HtmlView::FileKind::Html)
        || !liesInside(helpFolder, page))
        return std::nullopt;
    const std::unique_ptr<TextInputStream> stream = TextInputStream::Open(page);
    if (!stream)
        return std::nullopt;
    return HtmlView::pageText(kind, stream->ReadAllBytes());
}

QString relativePath(const FolderItem &helpFolder, const FolderItem &page)
{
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

bool isNamed(const QDomElement &element, const char *name)
{
    return sameText(element.tagName(), QLatin1String(name));
}

// The source is compared as an attribute, never built into a query: any character of a file
// name is just a character here.
QDomElement firstPageWithSource(const QDomDocument &contents, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return QDomElement();
    const QString source = QStringLiteral("source");
    const QDomNodeList pages = contents.elementsByTagName(QStringLiteral("page"));
    for (int i = 0; i < pages.size(); ++i) {
        const QDomElement page = pages.at(i).toElement();
        if (page.hasAttribute(source) && page.attribute(source) == relativePath)
            return page;
    }
    return QDomElement();
}

std::optional<QStringList> namePath(const QDomElement &entry)
{
    const QString name = QStringLiteral("name");
    QStringList names{entry.attribute(name)};
    for (QDomElement above = entry.parentNode().toElement(); !above.isNull();
         above = above.parentNode().toElement()) {
        if (isNamed(above, "helpbook"))
            return names;
        names.prepend(above.attribute(name));
    }
    return std::nullopt;
}

XmlRead readXml(const FolderItem &file, QDomDocument &document)
{
    document = QDomDocument();
    const std::unique_ptr<TextInputStream> input = TextInputStream::Open(file);
    if (!input)
        return XmlRead::Missing;
    if (!document.setContent(input->ReadAllBytes())) {
        document = QDomDocument();
        return XmlRead::Malformed;
    }
    return XmlRead::Parsed;
}

} // namespace HelpBook
