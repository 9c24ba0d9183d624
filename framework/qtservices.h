/*
 * Declares the Services implementation that services() creates on its first use when no other is
 * installed. Callers hold it through the base class, so each override keeps the contract written
 * there, such as a null item for a cancelled file dialog. Its one piece of state is the timer.
 */
#pragma once

#include "services.h"

#include <QElapsedTimer>

// The services of the real program: Qt's dialogs, clipboard, clock and desktop.
class QtServices : public Services
{
public:
    QtServices();

    void MsgBox(const QString &message) override;
    Answer ShowMessageDialog(const MessageDialog &dialog) override;
    FolderItem GetOpenFolderItem(const FileType &type) override;
    FolderItem GetSaveFolderItem(const FileType &type, const QString &proposedName) override;
    bool PageSetupDialog(PrinterSetup &setup) override;
    std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup &setup) override;
    FolderItem GetExportFolderItem() override;
    void ShowModal(Window &window) override;
    MenuItem *PopUpMenu(MenuItem &menu) override;

    void Beep() override;
    bool ShowURL(const QString &url) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    QImage clipboardPicture() override;
    void setClipboardPicture(const QImage &picture) override;

    qint64 Ticks() override;
    QDateTime Now() override;
    int DoubleClickTicks() override;
    Qt::KeyboardModifiers keyboardModifiers() override;

    QStringList installedFonts() override;
    QRect availableScreenArea() override;
    QString applicationFolder() override;

private:
    // A QElapsedTimer is invalid until it is started and counts in milliseconds, while Ticks()
    // answers in sixtieths of a second: 1000 ms are 60 ticks.
    QElapsedTimer m_clock;
};
