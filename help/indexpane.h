#pragma once

#include <QString>

#include <optional>

struct HelpConfiguration;
class Listbox;
class TextField;

// The index pane: the entries of the index file (pgindex.xml) in IndexList, in the file's
// order, and the field above it that scrolls the list to what is typed. A row shows a topic's
// name and keeps "topic" in its kind column and the topic's source, as written, in its source
// column. The list is read once, when the window is set up.
class IndexPane
{
public:
    // The hidden cells of a row, beside the name that shows in column 0.
    static constexpr int kindColumn = 2;   // "topic"
    static constexpr int sourceColumn = 3; // the topic's source

    IndexPane(TextField &field, Listbox &list, const HelpConfiguration &configuration);

    // Lists the topics of the index file; false, after its message, when it cannot be read.
    bool ListIndex();
    // Scrolls the list to the first entry that begins with the text typed, letter case
    // ignored, without choosing it; the list stays where it is when none does.
    void scrollToTyped();
    // The source of the topic that row shows, when a row with a name is selected.
    std::optional<QString> chosenTopic(int row) const;

private:
    TextField &m_field;
    Listbox &m_list;
    const HelpConfiguration &m_configuration;
};
