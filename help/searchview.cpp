/*
 * Runs searches over the contents and keeps their results in the list rows themselves, so there is
 * no separate result store to hold in step. Both ways in, the typed search and the one opened from
 * outside, clear the list and the status line, then let SearchTOC fill the rows. chosenHit and
 * firstHit later read the source and the query back from the hidden cells. The typed search
 * reports an empty result itself, while the outside one leaves that to its caller through the
 * matched flag.
 */
#include "searchview.h"

#include "booksearch.h"
#include "contentstree.h"
#include "helpbook.h"
#include "helpconfiguration.h"
#include "helptexts.h"
#include "label.h"
#include "listbox.h"
#include "messagedialog.h"
#include "pagetext.h"
#include "pagoraglobals.h"
#include "system.h"
#include "textfield.h"

namespace {

// Only the empty text and one or two spaces are no search.
bool isBlank(const QString &query)
{
    return query.isEmpty() || query == QLatin1String(" ") || query == QLatin1String("  ");
}

} // namespace

SearchView::SearchView(TextField &field, Listbox &hits, Label &status, const ContentsTree &contents,
                       const HelpConfiguration &configuration)
    : m_field(field), m_hits(hits), m_status(status), m_contents(contents), m_configuration(configuration)
{
}

void SearchView::StartSearch()
{
    // Cleared before the query is looked at, so a refused query or the credits phrase also leaves
    // no hits of an earlier search behind.
    m_hits.DeleteAllRows();
    m_status.setText(QString());
    const QString query = m_field.Text();
    if (isBlank(query)) {
        m_hits.SetFocus();
        PagoraGlobals::PGError(HelpTexts::noKeyword);
        return;
    }
    // Only the typed text is lowered, so the phrase constant has to be in lower case to match;
    // extra spaces around it make it an ordinary query.
    if (query.toLower() == HelpTexts::creditsPhrase) {
        m_hits.SetFocus();
        ShowCredits();
        return;
    }
    SearchTOC(query);
    if (m_hits.ListCount() == 0)
        tellNoMatches();
    // The next query can be typed over this one.
    m_field.SetFocus();
    m_field.setSelStart(0);
    m_field.setSelLength(int(query.size()));
}

SearchView::Opening SearchView::OpenSearch(const QString &text)
{
    m_hits.DeleteAllRows();
    m_status.setText(QString());
    if (isBlank(text)) {
        m_field.setText(QString());
        return {};
    }
    m_field.setText(text);
    SearchTOC(text);
    // The default Opening has matched false, which sets a search without hits apart from a first
    // hit that merely leads to the home page.
    if (m_hits.ListCount() == 0)
        return {};
    return firstHit(text);
}

void SearchView::tellNoMatches()
{
    Beep();
    m_status.setText(HelpTexts::noMatches);
}

// The selected row's text must not be empty; the cells read are those of the row given.
std::optional<SearchView::Hit> SearchView::chosenHit(int row) const
{
    if (m_hits.Cell(m_hits.ListIndex(), 0).isEmpty())
        return std::nullopt;
    return Hit{m_hits.Cell(row, sourceColumn), m_hits.Cell(row, queryColumn)};
}

QString SearchView::SearchHighlight(const QString &query, const FolderItem &page) const
{
    const std::optional<QString> html = HelpBook::pageText(m_configuration.HelpFolder, page);
    return html ? PageText::highlighted(*html, query) : QString();
}

void SearchView::SearchTOC(const QString &query)
{
    BookSearch search(m_configuration.HelpFolder, query);
    for (const BookSearch::Hit &hit : search.SearchTOC(m_contents.tocxml(), m_configuration.UseFullTextSearch)) {
        m_hits.AddRow(hit.name);
        // The new row is taken to be the last one: with three rows in the list it is row 2. The
        // cells below must go to that same row.
        const int row = m_hits.ListCount() - 1;
        m_hits.setRowPicture(row, m_configuration.IconPage);
        m_hits.setCell(row, sourceColumn, hit.source);
        // Kept per row because the field's text may have changed by the time the hit is opened and
        // marked.
        m_hits.setCell(row, queryColumn, query);
    }
}

// The first hit's page, unselected; an anchor, an address or a page that is missing gives the
// home page. A search never opens a browser by itself.
SearchView::Opening SearchView::firstHit(const QString &query) const
{
    const QString source = m_hits.Cell(0, sourceColumn);
    switch (HelpBook::formOf(source)) {
    case HelpBook::SourceForm::PagePath:
        // A path whose file does not exist leaves the switch and ends at the return below, like an
        // anchor or an address.
        if (const FolderItem page = HelpBook::followPagePath(m_configuration.HelpFolder, source).item; page.Exists())
            return {page, query, QString(), true};
        break;
    case HelpBook::SourceForm::ScriptLink:
        return {FolderItem(), QString(), source, true};
    case HelpBook::SourceForm::Anchor:
    case HelpBook::SourceForm::ExternalAddress:
    case HelpBook::SourceForm::OtherAddress:
        break;
    }
    // The page is null but matched stays true: the list does hold hits, so the caller must not
    // report an empty search.
    return {FolderItem(), QString(), QString(), true};
}

void SearchView::ShowCredits()
{
    MessageDialog dialog;
    dialog.Icon = MessageDialog::IconQuestion;
    dialog.Message = HelpTexts::creditsMessage;
    dialog.Explanation = HelpTexts::creditsLine;
    dialog.ActionButton.Caption = HelpTexts::creditsButton;
    dialog.ActionButton.Visible = true;
    dialog.CancelButton.Visible = true;
    Beep();
    // The result is compared by address with the dialog's own button, so cancelling opens nothing.
    if (dialog.ShowModal() == &dialog.ActionButton)
        ShowURL(HelpTexts::makerPage);
}
