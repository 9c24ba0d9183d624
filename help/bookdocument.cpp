/*
 * Turns an XML file into a flat list of nodes that refer to one another by index, and hands out
 * Elements that walk it. Reading takes the file's bytes and makes one forward pass, appending a
 * node per start tag and its texts to the shared buffer. An Element holds just a document pointer
 * and an index, so each call looks its node up afresh, and reading again makes Elements given out
 * earlier unusable.
 */
#include "bookdocument.h"

#include "textinputstream.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <memory>

QStringView BookDocument::Element::tagName() const
{
    // A null Element has no document to look in, so it is answered here with an empty view; the
    // other accessors and the links do the same, which lets a caller chain steps past the last
    // element.
    return m_document ? m_document->text(m_document->node(m_index).tagName) : QStringView();
}

QStringView BookDocument::Element::name() const
{
    return m_document ? m_document->text(m_document->node(m_index).name) : QStringView();
}

QStringView BookDocument::Element::source() const
{
    return m_document ? m_document->text(m_document->node(m_index).source) : QStringView();
}

QStringView BookDocument::Element::key() const
{
    return m_document ? m_document->text(m_document->node(m_index).key) : QStringView();
}

QStringView BookDocument::Element::desc() const
{
    return m_document ? m_document->text(m_document->node(m_index).desc) : QStringView();
}

BookDocument::Element BookDocument::Element::parent() const
{
    return m_document ? m_document->elementAt(m_document->node(m_index).parent) : Element();
}

BookDocument::Element BookDocument::Element::firstChild() const
{
    return m_document ? m_document->elementAt(m_document->node(m_index).firstChild) : Element();
}

BookDocument::Element BookDocument::Element::nextSibling() const
{
    return m_document ? m_document->elementAt(m_document->node(m_index).nextSibling) : Element();
}

BookDocument::Read BookDocument::read(const FolderItem &file)
{
    m_elements.clear();
    m_text.clear();
    const std::unique_ptr<TextInputStream> input = TextInputStream::Open(file);
    if (!input)
        return Read::Missing;
    const Read result = parse(input->ReadAllBytes());
    // Parsing can stop with some elements already appended; they are dropped so that a refused
    // file leaves no partial tree.
    if (result != Read::Parsed) {
        m_elements = {};
        m_text = QString();
    }
    m_elements.squeeze();
    m_text.squeeze();
    return result;
}

BookDocument::Element BookDocument::element(qsizetype index) const
{
    // An index out of range gives a null Element, which is how the root of an empty document comes
    // out null.
    return index >= 0 && index < m_elements.size() ? Element(this, index) : Element();
}

// The elements go into the list as they open; each open element keeps its last child, to
// which the next one is linked.
BookDocument::Read BookDocument::parse(const QByteArray &bytes)
{
    struct Open
    {
        qint32 index;
        qint32 lastChild = none;
    };
    QList<Open> open;
    QXmlStreamReader reader(bytes);
    // Without namespace processing, a prefix that the file does not declare is no error, and names
    // keep it.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() == maximumDepth)
                return Read::Malformed;
            // Taken before the append, so it is the position this node is about to get.
            const auto index = qint32(m_elements.size());
            const QXmlStreamAttributes attributes = reader.attributes();
            Node node;
            node.parent = open.isEmpty() ? none : open.last().index;
            node.tagName = kept(reader.qualifiedName());
            node.name = kept(attributes.value(QLatin1String("name")));
            node.source = kept(attributes.value(QLatin1String("source")));
            node.key = kept(attributes.value(QLatin1String("key")));
            node.desc = kept(attributes.value(QLatin1String("desc")));
            // Only entities declared in the file itself make its texts longer than its bytes.
            if (m_text.size() > bytes.size())
                return Read::Malformed;
            m_elements.append(node);
            if (!open.isEmpty()) {
                // For a root 0 with children 1 and 2, element 1 becomes the root's firstChild,
                // then element 2 becomes the nextSibling of 1.
                Open &above = open.last();
                if (above.lastChild == none)
                    m_elements[above.index].firstChild = index;
                else
                    m_elements[above.lastChild].nextSibling = index;
                above.lastChild = index;
            }
            open.append(Open{index});
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        default:
            break;
        }
    }
    // The loop also ends at an error, so only this test tells a broken file from a complete one.
    return reader.hasError() ? Read::Malformed : Read::Parsed;
}

BookDocument::Text BookDocument::kept(QStringView text)
{
    if (text.isEmpty())
        return {};
    // The start is the buffer's length before the append: 3 characters added to 10 give start 10,
    // length 3.
    const Text stretch{qint32(m_text.size()), qint32(text.size())};
    m_text.append(text);
    return stretch;
}
