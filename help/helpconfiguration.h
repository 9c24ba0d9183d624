#pragma once

#include "folderitem.h"

#include <QString>

#include <memory>

class Picture;

// The help viewer's configuration: what the engine sets in its constructor and hands to every
// new help window, which keeps a copy of its own, so that a later change of the engine's
// reaches only the next window.
struct HelpConfiguration
{
    std::shared_ptr<Picture> IconCategory;     // a closed chapter of the contents; the Contents tab
    std::shared_ptr<Picture> IconCategoryOpen; // an open chapter
    std::shared_ptr<Picture> IconPage;         // a page of the contents and a search hit
    FolderItem HelpFolder;                     // the root of the help book
    QString PrintSettings;                     // the page setup that the last print left
    QString FontName;                          // the side pane's font, when it is installed
    QString AltFont;                           // its font when FontName is not installed
    bool UseVirtualVolume = false;             // the book comes packed into a single file
    bool UseFullTextSearch = false;            // a search reads the pages' text too
    bool ShowSearchHighlights = false;         // a page opened from a search shows its hits marked
    bool ShowPrintButton = false;              // the navigation bar offers Print
    int FontSize = 0;                          // the size of the side pane's text
};
