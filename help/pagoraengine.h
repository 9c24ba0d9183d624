#pragma once

#include "folderitem.h"

#include <QString>

// The help engine: the help configuration of the program and the one way into the help
// window. Run opens a help window on a page of the help folder.
class PagoraEngine
{
public:
    // Sets the configuration and the help window's first size and place.
    PagoraEngine();

    // Closes every help window and opens a new one on page, placed and sized from the
    // PagoraGlobals geometry; a help folder that does not exist opens nothing.
    void Run(const FolderItem &page);

    // The root of the help pages, as locateHelpFolder gave it.
    FolderItem HelpFolder;

    // The folder "Help" beside the application, else the folder "Help" beside the
    // application's folder (which need not exist).
    static FolderItem locateHelpFolder();

protected:
    QString FontName;
    QString AltFont;
    int FontSize = 0;
    QString HomePage;
    QString HelpTitle;
    bool UseVirtualVolume = false;
    bool AutoSet = false;
    bool UseFullTextSearch = false;
    bool ShowSearchHighlights = false;
    bool ShowPrintButton = false;
};
