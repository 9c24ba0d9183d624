/*
 * Fills a list from the topic elements directly under the root of pgindex.xml. ListIndex stores
 * each topic's kind and source in the row's hidden cells. chosenTopic later reads them back, so
 * both must agree on the columns, while scrollToTyped looks at column 0 alone.
 */
#include "indexpane.h"

#include "bookdocument.h"
#include "helpbook.h"
#include "helpconfiguration.h"
#include "helptexts.h"
#include "listbox.h"
#include "pagoraglobals.h"
#include "textfield.h"

IndexPane::IndexPane(TextField &field, Listbox &list, const HelpConfiguration &configuration)
    : m_field(field), m_list(list), m_configuration(configuration)
{
}

bool IndexPane::ListIndex()
{
    BookDocument indexml;
    // Cleared before the read, so a missing or malformed file leaves the list empty instead of
    // showing old rows.
    m_list.DeleteAllRows();
    m_list.setColumnCount(1);
    switch (indexml.read(m_configuration.HelpFolder.Child(QStringLiteral("pgindex.xml")))) {
    case BookDocument::Read::Parsed:
        break;
    case BookDocument::Read::Missing:
        PagoraGlobals::PGError(HelpTexts::indexMissing);
        return false;
    case BookDocument::Read::Malformed:
        PagoraGlobals::PGError(HelpTexts::indexMalformed);
        return false;
    }
    for (BookDocument::Element topic = indexml.documentElement().firstChild(); !topic.isNull();
         topic = topic.nextSibling()) {
        if (!HelpBook::isNamed(topic, "topic"))
            continue;
        m_list.AddRow(topic.name().toString());
        // The new row is taken to be the last one: with three rows listed it is row 2.
        const int row = m_list.ListCount() - 1;
        m_list.setCell(row, kindColumn, QStringLiteral("topic"));
        m_list.setCell(row, sourceColumn, topic.source().toString());
    }
    return true;
}

void IndexPane::scrollToTyped()
{
    const QString typed = m_field.Text();
    for (int row = 0; row < m_list.ListCount(); ++row) {
        // An empty field is a prefix of every entry, so it scrolls a filled list to row 0.
        if (m_list.Cell(row, 0).startsWith(typed, Qt::CaseInsensitive)) {
            m_list.setScrollPosition(row);
            return;
        }
    }
}

// The selected row's text must not be empty; the cells read are those of the row given.
std::optional<QString> IndexPane::chosenTopic(int row) const
{
    if (m_list.Cell(m_list.ListIndex(), 0).isEmpty()
        || !HelpBook::sameText(m_list.Cell(row, kindColumn), QStringLiteral("topic")))
        return std::nullopt;
    return m_list.Cell(row, sourceColumn);
}
