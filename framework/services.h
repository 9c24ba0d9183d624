#pragma once

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

#include <memory>

class FileType;
class FolderItem;
class Graphics;
class MenuItem;
class MessageDialog;
class PrinterSetup;
class Window;

// Everything modal or external that the program asks of the desktop: message boxes, the
// three-button dialog, file, page-setup and print dialogs, modal windows, the beep, the web
// browser, the clipboard, the clock, the keyboard state, the installed fonts, the screen and
// the program's own folder. The program reaches them only through services(); the real
// implementation uses Qt, tests install a scripted one that answers at once and never blocks.
class Services
{
public:
    // The button that closed a message dialog.
    enum class Answer {
        Action,    // the default button
        Alternate, // the alternate button
        Cancel,    // the cancel button, Escape or the close box
    };

    virtual ~Services() = default;

    // Modal dialogs.
    virtual void MsgBox(const QString &message) = 0;
    virtual Answer ShowMessageDialog(const MessageDialog &dialog) = 0;
    // An open dialog filtered by the file type; a null item when cancelled.
    virtual FolderItem GetOpenFolderItem(const FileType &type) = 0;
    // A save dialog for the file type proposing the name; a null item when cancelled.
    virtual FolderItem GetSaveFolderItem(const FileType &type, const QString &proposedName) = 0;
    // Shows the page-setup dialog for setup; true and setup updated when confirmed.
    virtual bool PageSetupDialog(PrinterSetup &setup) = 0;
    // Shows the print dialog; the graphics of the first page, or none when cancelled. The
    // document is complete when the caller destroys the graphics.
    virtual std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup &setup) = 0;
    // A save dialog for a picture export (PNG, or SVG by the name's ".svg"); a null item when
    // cancelled.
    virtual FolderItem GetExportFolderItem() = 0;
    // Shows window modally and returns when it has closed.
    virtual void ShowModal(Window &window) = 0;
    // Pops the menu's items up at the mouse; the item chosen is triggered as a click on it
    // would, and returned. None when the menu closed without a choice.
    virtual MenuItem *PopUpMenu(MenuItem &menu) = 0;

    // The desktop.
    virtual void Beep() = 0;
    // Hands the address to the desktop's program for it; false when no program took it.
    virtual bool ShowURL(const QString &url) = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    virtual QImage clipboardPicture() = 0;
    virtual void setClipboardPicture(const QImage &picture) = 0;

    // Clock and input state.
    virtual qint64 Ticks() = 0;          // sixtieths of a second since the program started
    virtual QDateTime Now() = 0;         // the local date and time
    virtual int DoubleClickTicks() = 0;  // the desktop's double-click interval in ticks
    virtual Qt::KeyboardModifiers keyboardModifiers() = 0;

    // Machine facts.
    virtual QStringList installedFonts() = 0;
    virtual QRect availableScreenArea() = 0; // main screen without panels, in pixels
    virtual QString applicationFolder() = 0; // the folder that holds the executable
};

// The services of the run: the Qt ones unless a test has installed others.
Services &services();
// Installs replacement services and returns the previous ones (none: the Qt ones come back).
std::unique_ptr<Services> installServices(std::unique_ptr<Services> replacement);
