#pragma once

#include "bookdocument.h"
#include "folderitem.h"

#include <memory>

class Listbox;
class Picture;

// The contents pane's tree over the contents file (pgtoc.xml): its chapters and pages in a
// hierarchical list, built lazily, the top level when the tree is built and a chapter's rows
// when the chapter opens. Built for a page, the tree opens along the path of names that leads
// to the page and selects its row. A chapter row keeps its element in the tag of column 1 and
// "chapter" in column 2; a page row keeps "page" in column 2 and its source, as written, in
// column 3. Problems show in the help viewer's error dialog.
class ContentsTree
{
public:
    // The pictures of a closed chapter, an open chapter and a page, as the window holds them.
    struct Icons
    {
        const std::shared_ptr<Picture> &closed;
        const std::shared_ptr<Picture> &open;
        const std::shared_ptr<Picture> &page;
    };

    ContentsTree(Listbox *list, const FolderItem &helpFolder, Icons icons);

    // Reads the contents file of the help folder; false, after its message, when it cannot.
    bool LoadTOC();
    const BookDocument &tocxml() const { return m_tocxml; }

    // Builds the tree anew, every chapter closed, and opens it to the page. The help folder
    // itself, or a page that the contents do not list, leaves no row selected.
    void ListTOC(const FolderItem &page);
    // A chapter row opens or has closed.
    void ExpandRow(int row);
    void CollapseRow(int row);
    // Opens every chapter at every depth, or closes the top level's.
    void setEveryChapterOpen(bool open);

private:
    int ListTOCFolder(const BookDocument::Element &chapter);
    void addTocRow(const BookDocument::Element &entry);
    void SelectListTopic(const FolderItem &page);
    void SelectListDig(const QString &name);

    Listbox *const m_list;
    const FolderItem &m_helpFolder;
    const Icons m_icons;
    BookDocument m_tocxml;
    // The range of rows in which the walk to a page looks for the next name.
    int FirstRow = 0;
    int RowsAdded = 0;
};
