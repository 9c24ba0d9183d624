#pragma once

#include "folderitem.h"
#include "helpconfiguration.h"

#include <QString>

#include <functional>
#include <memory>

class PagoraViewer;
class QTemporaryDir;
class VolumeItem;

// The help engine: the program's help configuration and its one way into the help window.
// Run closes the help windows that are open and opens a new one on a page of the help folder;
// the new window gets its own copy of the configuration, so a later change reaches only the
// next window. The configuration is fixed by the constructor.
//
// The help book may also come packed into one file, a virtual volume, which the engine unpacks
// into a new private folder that goes when the engine goes, at the program's end. This
// program reads the book as a folder.
class PagoraEngine
{
public:
    // Sets the configuration and the help window's first size and place; the help book is the
    // folder "Help".
    PagoraEngine();

    // Closes every help window, then opens a new one on page (null: the home page), moved to
    // the PagoraGlobals geometry. When a start check fails, the new window closes unshown.
    void Run(const FolderItem &page);
    // The same, but the new window opens on a search for the text and shows its first hit.
    void Run(const QString &text);
    // Receives the script text of a script link. Scripts do not run in this program: the text
    // goes nowhere, neither to a shell nor to an interpreter.
    virtual void RunScript(const QString &script);
    // Closes every help window, then unpacks the single-file help book of that name, found as
    // the help folder is, into a new private folder in the system's temporary folder, which
    // becomes the help folder. Each failure shows its error dialog; the folder keeps what was
    // copied before it.
    void VVInitialize(const QString &fileName);
    // Copies an item of the volume, a file or a whole folder, to destination; each item that
    // cannot be copied shows its error dialog, and the items after it are still copied.
    void VVExtract(const VolumeItem &source, const FolderItem &destination);
    virtual ~PagoraEngine();

    // The configuration that each new help window gets; its HelpFolder is the root of the
    // help book, as locateHelpFolder or VVInitialize gave it.
    const HelpConfiguration &configuration() const { return m_configuration; }

    // The folder "Help" beside the application, else the folder "Help" beside the
    // application's folder (which need not exist).
    static FolderItem locateHelpFolder();

protected:
    // As the program's engine, but with useVirtualVolume the help book is the single-file book
    // "PagoraGuide.vv", unpacked by VVInitialize.
    explicit PagoraEngine(bool useVirtualVolume);

    HelpConfiguration m_configuration;
    // The name of the home page in the help folder, and the help windows' title.
    QString HomePage;
    QString HelpTitle;
    // True: a new help window keeps the place and size that it is given when it opens.
    bool AutoSet = false;

private:
    // The item of that name beside the application, else beside the application's folder.
    static FolderItem besideApplication(const QString &name);
    // Run's steps around the window's first page or search.
    void openViewer(const std::function<void(PagoraViewer &)> &openFirst);
    static void closeHelpWindows();
    // Hands the configuration to a new help window.
    void configure(PagoraViewer &viewer) const;

    // The folder that VVInitialize unpacked the help book into.
    std::unique_ptr<QTemporaryDir> m_unpackedBook;
};
