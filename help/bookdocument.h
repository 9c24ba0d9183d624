#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

class FolderItem;

// One of the help book's XML files, the contents (pgtoc.xml) or the index (pgindex.xml), as the
// viewer reads it: every element in document order, with its name, the element above it and
// the four attributes that the viewer ever reads (name, source, key, desc). Text, comments
// and every other attribute are dropped, and all the texts kept share one buffer, so that the
// document of a large book takes about the memory of its file. A file nested deeper than
// maximumDepth elements is no help book file; neither is one that is not well-formed XML.
class BookDocument
{
public:
    // Elements below the root, counted with the root: no contents or index nests this deep.
    static constexpr int maximumDepth = 100;

    // How reading a file went.
    enum class Read {
        Parsed,    // the document holds the file
        Missing,   // no such file (or none could be formed), or it cannot be read
        Malformed, // not well-formed XML, or nested too deeply; the document is left empty
    };

    // One element of a document, or none (null); valid while its document is.
    class Element
    {
    public:
        Element() = default;

        bool isNull() const { return !m_document; }
        // The name as written in the file (a prefix included).
        QStringView tagName() const;
        // The attributes read, the empty text when the element has none of that name.
        QStringView name() const;
        QStringView source() const;
        QStringView key() const;
        QStringView desc() const;

        Element parent() const;
        Element firstChild() const;
        Element nextSibling() const;

        bool operator==(const Element &other) const = default;

    private:
        friend class BookDocument;
        Element(const BookDocument *document, qsizetype index) : m_document(document), m_index(index) {}

        const BookDocument *m_document = nullptr;
        qsizetype m_index = 0;
    };

    Read read(const FolderItem &file);

    // The root; null for an empty document.
    Element documentElement() const { return element(0); }
    // Every element in document order, the root first.
    qsizetype elementCount() const { return m_elements.size(); }
    Element element(qsizetype index) const;

private:
    // A stretch of the shared text.
    struct Text
    {
        qint32 start = 0;
        qint32 length = 0;
    };
    static constexpr qint32 none = -1;
    struct Node
    {
        qint32 parent = none;
        qint32 firstChild = none;
        qint32 nextSibling = none;
        Text tagName, name, source, key, desc;
    };

    Read parse(const QByteArray &bytes);
    Text kept(QStringView text);
    QStringView text(Text stretch) const { return QStringView(m_text).mid(stretch.start, stretch.length); }
    const Node &node(qsizetype index) const { return m_elements.at(index); }
    Element elementAt(qint32 index) const { return index == none ? Element() : Element(this, index); }

    QList<Node> m_elements;
    QString m_text;
};

Q_DECLARE_METATYPE(BookDocument::Element)
