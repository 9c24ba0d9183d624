#pragma once

#include "folderitem.h"

#include <QString>

#include <functional>
#include <memory>

class PagoraViewer;
class Picture;

// The help engine: the program's help configuration and its one way into the help window.
// Run closes the help windows that are open and opens a new one on a page of the help folder;
// the new window gets its own copy of the configuration, so a later change reaches only the
// next window. The configuration is fixed by the constructor.
class PagoraEngine
{
public:
    // Sets the configuration and the help window's first size and place.
    PagoraEngine();

    // Closes every help window, then opens a new one on page (null: the home page), moved to
    // the PagoraGlobals geometry. When a start check fails, the new window closes unshown.
    void Run(const FolderItem &page);
    // The same, but the new window opens on a search for the text and shows its first hit.
    void Run(const QString &text);
    // Receives the script text of a script link. Scripts do not run in this program: the text
    // goes nowhere, neither to a shell nor to an interpreter.
    virtual void RunScript(const QString &script);
    virtual ~PagoraEngine() = default;

    // The root of the help book, as locateHelpFolder gave it.
    FolderItem HelpFolder;

    // The folder "Help" beside the application, else the folder "Help" beside the
    // application's folder (which need not exist).
    static FolderItem locateHelpFolder();

protected:
    std::shared_ptr<Picture> IconCategory;
    std::shared_ptr<Picture> IconCategoryOpen;
    std::shared_ptr<Picture> IconPage;
    QString FontName;
    QString AltFont;
    QString PrintSettings;
    QString HomePage;
    QString HelpTitle;
    bool UseVirtualVolume = false;
    bool AutoSet = false;
    bool UseFullTextSearch = false;
    bool ShowSearchHighlights = false;
    bool ShowPrintButton = false;
    int FontSize = 0;

private:
    // Run's steps around the window's first page or search.
    void openViewer(const std::function<void(PagoraViewer &)> &openFirst);
    static void closeHelpWindows();
    // Hands the configuration to a new help window.
    void configure(PagoraViewer &viewer) const;
};
