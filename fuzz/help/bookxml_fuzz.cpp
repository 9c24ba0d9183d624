// The book's two XML files, the contents and the index, as the help window reads and walks
// them: the input up to its first NUL byte is pgtoc.xml, the rest pgindex.xml. The window
// opens on them or refuses them with its messages; when it opens, the contents tree is opened
// to every chapter, walked to a page of each source, searched, and every index entry chosen.
// The tree shows the chapters and pages of the contents as the file holds them, and the index
// its topics.

#include "fuzzapplication.h"
#include "fuzzcheck.h"

#include "bevelbutton.h"
#include "bookdocument.h"
#include "canvas.h"
#include "folderitem.h"
#include "helpbook.h"
#include "listbox.h"
#include "pagoraviewer.h"
#include "textfield.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

namespace {

void write(const QTemporaryDir &folder, const char *name, const char *bytes, std::size_t size)
{
    QFile file(folder.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes, qint64(size)) != qint64(size))
        std::abort();
}

// The rows that opening every chapter shows: the chapters and pages below each chapter, at
// any depth, and nothing below an element of another name.
int treeRows(const BookDocument::Element &chapter)
{
    int rows = 0;
    for (BookDocument::Element e = chapter.firstChild(); !e.isNull(); e = e.nextSibling()) {
        if (HelpBook::isNamed(e, "chapter"))
            rows += 1 + treeRows(e);
        else if (HelpBook::isNamed(e, "page"))
            ++rows;
    }
    return rows;
}

int topics(const BookDocument &index)
{
    int count = 0;
    for (BookDocument::Element e = index.documentElement().firstChild(); !e.isNull(); e = e.nextSibling())
        count += HelpBook::isNamed(e, "topic") ? 1 : 0;
    return count;
}

// Every element lies at most the allowed depth below the root.
bool withinDepth(const BookDocument &document)
{
    for (qsizetype i = 0; i < document.elementCount(); ++i) {
        int depth = 1;
        for (BookDocument::Element above = document.element(i).parent(); !above.isNull(); above = above.parent())
            ++depth;
        if (depth > BookDocument::maximumDepth)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QTemporaryDir folder;
    const char *bytes = reinterpret_cast<const char *>(data);
    const auto *nul = static_cast<const char *>(std::memchr(bytes, 0, size));
    const std::size_t tocSize = nul ? std::size_t(nul - bytes) : size;
    write(folder, "pgtoc.xml", bytes, tocSize);
    write(folder, "pgindex.xml", nul ? nul + 1 : bytes + size, nul ? size - tocSize - 1 : 0);
    const FolderItem helpFolder(folder.path());

    BookDocument contents, index;
    const bool contentsRead = contents.read(helpFolder.Child(QStringLiteral("pgtoc.xml"))) == BookDocument::Read::Parsed;
    const bool indexRead = index.read(helpFolder.Child(QStringLiteral("pgindex.xml"))) == BookDocument::Read::Parsed;
    check(withinDepth(contents) && withinDepth(index));

    PagoraViewer viewer;
    viewer.configuration.HelpFolder = helpFolder;
    viewer.configuration.UseFullTextSearch = true;
    viewer.CustomizeHelp();
    check(viewer.StartError == !(contentsRead && indexRead));
    if (viewer.StartError)
        return 0;
    check(viewer.controls().IndexList->ListCount() == topics(index));

    viewer.OpenPage(FolderItem());
    viewer.BtnExpand_MouseDown(viewer.controls().BtnExpand, 1, 1);
    check(viewer.controls().HelpList->ListCount() == treeRows(contents.documentElement()));
    for (qsizetype i = 0; i < contents.elementCount(); ++i) {
        const BookDocument::Element page = contents.element(i);
        if (HelpBook::isSearchedPage(page) && HelpBook::formOf(page.source().toString()) == HelpBook::SourceForm::PagePath)
            viewer.LoadHistoryTopic(QString(), HelpBook::followPagePath(helpFolder, page.source().toString()).item);
    }
    viewer.controls().SearchField->setText(QStringLiteral("e"));
    viewer.controls().SearchBtn->Push();
    for (int row = 0; row < viewer.controls().IndexList->ListCount(); ++row)
        viewer.controls().IndexList->setListIndex(row);
    return 0;
}
