#pragma once

#include "folderitem.h"

#include <QString>

#include <optional>

class ContentsTree;
class Label;
class Listbox;
class TextField;
struct HelpConfiguration;

// The search pane: the search field, whose Return and the Find button start a search, and the
// list of hits, one row per page of the contents that the search found, in the contents'
// order, each with the page icon; a row keeps the page's source and the query that found it.
// A search that finds nothing says so on the status line. The view gives the window what to
// show: the hit chosen in the list, the first hit of a search opened from outside, and a page
// with every occurrence of the query marked.
class SearchView
{
public:
    // The hidden cells of a hit, beside the page's name that shows in column 0.
    static constexpr int sourceColumn = 1; // the page's source, as the contents write it
    static constexpr int queryColumn = 2;  // the query that found the page

    // A hit as its row keeps it.
    struct Hit
    {
        QString source;
        QString query;
    };
    // What a search opened from outside shows: a page with the query marked, or the home
    // page (null page) when the first hit is no page of the book; a first hit that is a script
    // link goes to the engine besides. Without a hit the window tells so once it shows.
    struct Opening
    {
        FolderItem page;
        QString query;
        QString scriptLink;
        bool matched = false;
    };

    SearchView(TextField &field, Listbox &hits, Label &status, const ContentsTree &contents,
               const HelpConfiguration &configuration);

    // Lists the hits for the field's text, which is then selected for the next query; a blank
    // query is refused with a message, the credits phrase opens the credits instead.
    void StartSearch();
    // Lists the hits for the text, shown in the field, and tells the first one's page.
    Opening OpenSearch(const QString &text);
    // A beep and the status line's word that nothing was found.
    void tellNoMatches();
    // The hit that row shows, when a row with a name is selected.
    std::optional<Hit> chosenHit(int row) const;
    // The page's HTML with every occurrence of the query marked; empty when the page cannot
    // be read or the query makes no pattern, and the page then shows as it is.
    QString SearchHighlight(const QString &query, const FolderItem &page) const;

private:
    void SearchTOC(const QString &query);
    Opening firstHit(const QString &query) const;
    void ShowCredits();

    TextField &m_field;
    Listbox &m_hits;
    Label &m_status;
    const ContentsTree &m_contents;
    const HelpConfiguration &m_configuration;
};
