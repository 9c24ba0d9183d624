#include "indexpane.h"

#include "helpbook.h"
#include "helpconfiguration.h"
#include "helptexts.h"
#include "listbox.h"
#include "pagoraglobals.h"
#include "textfield.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>

IndexPane::IndexPane(TextField &field, Listbox &list, const HelpConfiguration &configuration)
    : m_field(field), m_list(list), m_configuration(configuration)
{
}

bool IndexPane::ListIndex()
{
    QDomDocument indexml;
    m_list.DeleteAllRows();
    m_list.setColumnCount(1);
    switch (HelpBook::readXml(m_configuration.HelpFolder.Child(QStringLiteral("pgindex.xml")), indexml)) {
    case HelpBook::XmlRead::Parsed:
        break;
    case HelpBook::XmlRead::Missing:
        PagoraGlobals::PGError(HelpTexts::indexMissing);
        return false;
    case HelpBook::XmlRead::Malformed:
        PagoraGlobals::PGError(HelpTexts::indexMalformed);
        return false;
    }
    for (QDomNode node = indexml.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement topic = node.toElement();
        if (topic.isNull() || topic.tagName().compare(QLatin1String("topic"), Qt::CaseInsensitive) != 0)
            continue;
        m_list.AddRow(topic.attribute(QStringLiteral("name")));
        const int row = m_list.ListCount() - 1;
        m_list.setCell(row, kindColumn, QStringLiteral("topic"));
        m_list.setCell(row, sourceColumn, topic.attribute(QStringLiteral("source")));
    }
    return true;
}

void IndexPane::scrollToTyped()
{
    const QString typed = m_field.Text();
    for (int row = 0; row < m_list.ListCount(); ++row) {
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
