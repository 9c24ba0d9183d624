#pragma once

#include "bookdocument.h"
#include "folderitem.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the help book, the folder of pages that the help viewer reads and never writes:
// what the source of a contents, index or search entry leads to, the text of a script link,
// how a page path is followed from the help folder, the relative path by which the contents
// recognise the page shown and the path of names that leads there in the contents, and which
// files lie inside the book.
namespace HelpBook {

// What an entry's source is; the tests run in this order, letter case ignored.
enum class SourceForm {
    Anchor,          // begins with "#": choosing it does nothing
    ExternalAddress, // an address (it holds "://" or begins with "mailto:", and no space)
                     // whose scheme is http, https, ftp or mailto: for the system
    OtherAddress,    // such an address of any other scheme: choosing it does nothing
    ScriptLink,      // holds "PGScript:": its script text goes to the engine
    PagePath,        // anything else: a file below the help folder
};
SourceForm formOf(const QString &source);

// Whether an address that a page leads to goes to the system: its scheme is http, https, ftp
// or mailto.
bool isExternalAddress(const QString &address);
// Whether an address is a script link: it holds "PGScript:" anywhere.
bool isScriptLink(const QString &address);
// The script text of a script link: what follows the first "PGScript:" (up to a second one),
// with "%20" as a space, then "%26" as "&", then each ' as a double quote character.
QString scriptText(const QString &address);

// A page path followed from the help folder: "%20" read as a space, then "%26" as "&", then
// one child for each name between the "/". brokeOff: a name before the last formed no item.
struct PageLookup
{
    FolderItem item;
    bool brokeOff = false;
};
PageLookup followPagePath(const FolderItem &helpFolder, const QString &source);

// Whether the item lies inside the help folder, links followed: an item outside reads as
// missing everywhere in the viewer.
bool liesInside(const FolderItem &helpFolder, const FolderItem &item);
// The bytes of a text or HTML page of the book; none when the page lies outside the help
// folder, is of another kind, or cannot be read (no regular file, or too large). Reading
// never waits.
std::optional<QByteArray> pageBytes(const FolderItem &helpFolder, const FolderItem &page);
// The text of such a page, decoded as the help view shows it.
std::optional<QString> pageText(const FolderItem &helpFolder, const FolderItem &page);
// The path of a page from the help folder: names joined by "/", nothing escaped; empty for an
// item outside the folder.
QString relativePath(const FolderItem &helpFolder, const FolderItem &page);

// Whether two texts are the same, letter case ignored: the viewer's comparison of names and
// kinds.
bool sameText(const QString &text, const QString &other);
// Whether an element of the contents or the index has that name, letter case ignored
// ("chapter", "page", "topic").
bool isNamed(const BookDocument::Element &element, const char *name);
// Whether an element is a page that the search and the walk to the page shown find: its name
// is "page" exactly.
bool isSearchedPage(const BookDocument::Element &element);
// The first page element of the contents, at any depth and in document order, whose source
// is exactly the relative path; a null element when none is. An empty path, or a page without
// a source, matches nothing.
BookDocument::Element firstPageWithSource(const BookDocument &contents, const QString &relativePath);
// The names of a contents entry's chapters, from the outermost down, and its own name last;
// none when no element above it is the root helpbook.
std::optional<QStringList> namePath(const BookDocument::Element &entry);

} // namespace HelpBook
