#include "contentstree.h"

#include "helpbook.h"
#include "helpconfiguration.h"
#include "helptexts.h"
#include "listbox.h"
#include "pagoraglobals.h"

#include <QVariant>

using PagoraGlobals::PGError;

ContentsTree::ContentsTree(Listbox &list, const HelpConfiguration &configuration)
    : m_list(list), m_configuration(configuration)
{
}

bool ContentsTree::LoadTOC()
{
    switch (m_tocxml.read(m_configuration.HelpFolder.Child(QStringLiteral("pgtoc.xml")))) {
    case BookDocument::Read::Parsed:
        return true;
    case BookDocument::Read::Missing:
        PGError(HelpTexts::tocMissing);
        break;
    case BookDocument::Read::Malformed:
        PGError(HelpTexts::tocMalformed);
        break;
    }
    return false;
}

void ContentsTree::ListTOC(const FolderItem &page)
{
    m_list.DeleteAllRows();
    m_list.setColumnCount(1);
    const BookDocument::Element root = m_tocxml.documentElement();
    if (root.isNull()) {
        PGError(HelpTexts::tocMissing);
        return;
    }
    ListTOCFolder(root);
    SelectListTopic(page);
}

void ContentsTree::ExpandRow(int row)
{
    m_list.setRowPicture(row, m_configuration.IconCategoryOpen);
    const QVariant tag = m_list.CellTag(row, elementColumn);
    if (!tag.isValid())
        return;
    if (tag.metaType() != QMetaType::fromType<BookDocument::Element>()) {
        PGError(HelpTexts::chapterUnreadable);
        return;
    }
    RowsAdded = ListTOCFolder(tag.value<BookDocument::Element>());
}

// The rows below the chapter went with it; opening it again lists them anew.
void ContentsTree::CollapseRow(int row)
{
    m_list.setRowPicture(row, m_configuration.IconCategory);
}

bool ContentsTree::toggleChapter(int row)
{
    if (row < 0 || !m_list.RowIsFolder(row))
        return false;
    m_list.setExpanded(row, !m_list.Expanded(row));
    return true;
}

// Opening visits the chapters that each opening adds right below it too, so every chapter at
// every depth opens; closing the top-level chapters takes the rest with them.
void ContentsTree::setEveryChapterOpen(bool open)
{
    for (int row = 0; row < m_list.ListCount(); ++row)
        if (isOfKind(row, "chapter"))
            m_list.setExpanded(row, open);
}

// While a chapter opens, the list puts the rows added right below it.
int ContentsTree::ListTOCFolder(const BookDocument::Element &chapter)
{
    int added = 0;
    for (BookDocument::Element entry = chapter.firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        if (HelpBook::isNamed(entry, "chapter") || HelpBook::isNamed(entry, "page")) {
            addTocRow(entry);
            ++added;
        }
    }
    return added;
}

// A chapter is a closed folder row that keeps its element; a page keeps its source as written.
void ContentsTree::addTocRow(const BookDocument::Element &entry)
{
    const QString name = entry.name().toString();
    if (HelpBook::isNamed(entry, "chapter")) {
        m_list.AddFolder(name);
        const int row = m_list.LastIndex();
        m_list.setRowPicture(row, m_configuration.IconCategory);
        m_list.setCellTag(row, elementColumn, QVariant::fromValue(entry));
        m_list.setCell(row, kindColumn, QStringLiteral("chapter"));
    } else {
        m_list.AddRow(name);
        const int row = m_list.LastIndex();
        m_list.setRowPicture(row, m_configuration.IconPage);
        m_list.setCell(row, kindColumn, QStringLiteral("page"));
        m_list.setCell(row, sourceColumn, entry.source().toString());
    }
}

// The walk starts on the freshly built top level, with every chapter closed.
void ContentsTree::SelectListTopic(const FolderItem &page)
{
    FirstRow = 0;
    RowsAdded = m_list.ListCount() - 1;
    const BookDocument::Element entry =
        HelpBook::firstPageWithSource(m_tocxml, HelpBook::relativePath(m_configuration.HelpFolder, page));
    if (entry.isNull())
        return;
    const std::optional<QStringList> names = HelpBook::namePath(entry);
    if (!names) {
        PGError(HelpTexts::tocMissing);
        return;
    }
    for (const QString &name : *names)
        SelectListDig(name);
}

// One step of the walk: a chapter of that name in the range opens, and its rows become the
// range; a page of that name is selected, which opens nothing. No match leaves the range.
void ContentsTree::SelectListDig(const QString &name)
{
    for (int row = FirstRow; row <= RowsAdded; ++row) {
        if (!HelpBook::sameText(m_list.Cell(row, 0), name))
            continue;
        if (isOfKind(row, "chapter")) {
            m_list.setExpanded(row, true);
            FirstRow = row + 1;
            RowsAdded = row + RowsAdded;
            return;
        }
        if (isOfKind(row, "page")) {
            m_list.setListIndex(row);
            return;
        }
    }
}

// The selected row's text must not be empty; the cells read are those of the row given.
std::optional<QString> ContentsTree::chosenPage(int row) const
{
    if (m_list.Cell(m_list.ListIndex(), 0).isEmpty() || !isOfKind(row, "page"))
        return std::nullopt;
    return m_list.Cell(row, sourceColumn);
}

bool ContentsTree::isOfKind(int row, const char *kind) const
{
    return HelpBook::sameText(m_list.Cell(row, kindColumn), QString::fromLatin1(kind));
}
