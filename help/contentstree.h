#pragma once

#include "bookdocument.h"
#include "folderitem.h"

#include <QString>

#include <optional>

struct HelpConfiguration;
class Listbox;

// The contents pane's tree over the contents file (pgtoc.xml): its chapters and pages in a
// hierarchical list, built lazily, the top level when the tree is built and a chapter's rows
// when the chapter opens. Built for a page, the tree opens along the path of names that leads
// to the page and selects its row. A chapter row keeps its element in the tag of its element
// column and "chapter" in its kind column; a page row keeps "page" there and its source, as
// written, in its source column. The pictures and the help folder are the window's
// configuration. Problems show in the help viewer's error dialog.
class ContentsTree
{
public:
    // The hidden cells of a row, beside the name that shows in column 0.
    static constexpr int elementColumn = 1; // its tag: a chapter's element
    static constexpr int kindColumn = 2;    // "chapter" or "page"
    static constexpr int sourceColumn = 3;  // a page's source

    ContentsTree(Listbox &list, const HelpConfiguration &configuration);

    // Reads the contents file of the help folder; false, after its message, when it cannot.
    bool LoadTOC();
    const BookDocument &tocxml() const { return m_tocxml; }

    // Builds the tree anew, every chapter closed, and opens it to the page. The help folder
    // itself, or a page that the contents do not list, leaves no row selected.
    void ListTOC(const FolderItem &page);
    // A chapter row opens or has closed.
    void ExpandRow(int row);
    void CollapseRow(int row);
    // Opens a closed chapter row, closes an open one; false for any other row.
    bool toggleChapter(int row);
    // Opens every chapter at every depth, or closes the top level's.
    void setEveryChapterOpen(bool open);
    // The source of the page that row shows, when a row with a name is selected; a chapter
    // has none.
    std::optional<QString> chosenPage(int row) const;

private:
    int ListTOCFolder(const BookDocument::Element &chapter);
    void addTocRow(const BookDocument::Element &entry);
    void SelectListTopic(const FolderItem &page);
    void SelectListDig(const QString &name);
    bool isOfKind(int row, const char *kind) const;

    Listbox &m_list;
    const HelpConfiguration &m_configuration;
    BookDocument m_tocxml;
    // The range of rows in which the walk to a page looks for the next name.
    int FirstRow = 0;
    int RowsAdded = 0;
};
