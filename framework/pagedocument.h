#pragma once

#include "pagefiles.h"

#include <QFont>
#include <QStringView>
#include <QTextDocument>
#include <QUrl>

// A page of an HTML view laid out as a document. It reads the images and style sheets of its
// page itself (PageFiles), each once, and a style sheet with only the rules that can style
// the page (StyleSheetRules), so that a page can be laid out on any thread and then be given
// to the view.
class PageDocument : public QTextDocument
{
public:
    PageDocument(const PageFiles &files, const QUrl &page, const QFont &font);

    // Lays out the page's HTML.
    void setPage(const QString &html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const PageFiles m_files;
    const QUrl m_page;
    QStringView m_laidOut; // while it is laid out
};
