/*
 * Passes dialogs, sound, printing, clocks and fonts on to the object that services() returns, so
 * callers depend on these free functions alone. Failures to open an address or save a picture are
 * turned into messages here. The bevel colours come from the application palette instead, and RGB
 * is computed in place.
 */
#include "system.h"

#include "drawing.h"
#include "folderitem.h"
#include "graphics.h"
#include "messagedialog.h"
#include "savedfile.h"
#include "services.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

#include <algorithm>

void MsgBox(const QString &message)
{
    services().MsgBox(message);
}

void Beep()
{
    services().Beep();
}

void ShowURL(const QString &url)
{
    if (services().ShowURL(url))
        return;
    MessageDialog dialog;
    dialog.Icon = MessageDialog::IconCaution;
    dialog.Message = QStringLiteral("No program on this computer could open this address.");
    dialog.Explanation = url;
    dialog.SelectableText = true;
    dialog.ShowModal();
}

FolderItem GetOpenFolderItem(const FileType &type)
{
    return services().GetOpenFolderItem(type);
}

FolderItem GetSaveFolderItem(const FileType &type, const QString &proposedName)
{
    return services().GetSaveFolderItem(type, proposedName);
}

std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup &setup)
{
    return services().OpenPrinterDialog(setup);
}

bool ExportPicture(const Drawing &picture)
{
    const FolderItem file = services().GetExportFolderItem();
    // A null item ends the export without a message; a failed save is reported before false is
    // returned.
    if (file.isNull())
        return false;
    QString reason;
    if (picture.Save(file, &reason))
        return true;
    MsgBox(couldNotSaveMessage(file, reason));
    return false;
}

qint64 Ticks()
{
    return services().Ticks();
}

QDateTime Now()
{
    return services().Now();
}

int FontCount()
{
    return int(services().installedFonts().size());
}

QString Font(int index)
{
    const QStringList fonts = services().installedFonts();
    // With three fonts, 0 to 2 give a name, while -1 and 3 give an empty string.
    return index >= 0 && index < fonts.size() ? fonts.at(index) : QString();
}

QColor LightBevelColor()
{
    return QApplication::palette().color(QPalette::Light);
}

QColor DarkBevelColor()
{
    return QApplication::palette().color(QPalette::Dark);
}

QColor RGB(int red, int green, int blue)
{
    // QColor turns invalid when a channel is out of range, so each is clamped first: (300, -5,
    // 128) becomes (255, 0, 128).
    return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}
