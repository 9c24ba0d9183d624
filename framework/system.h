#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <memory>

class Drawing;
class FileType;
class FolderItem;
class Graphics;
class PrinterSetup;

// The framework's global operations; the modal and external ones go through services().

// The line end of the program's texts.
inline const QString EndOfLine = QStringLiteral("\n");

void MsgBox(const QString &message);
void Beep();
// Opens the address with the desktop's program for it (the web browser, the mail program);
// when no program can, says so in a message that shows the address to be copied.
void ShowURL(const QString &url);

FolderItem GetOpenFolderItem(const FileType &type);
FolderItem GetSaveFolderItem(const FileType &type, const QString &proposedName);
// The print dialog for setup: the first page's graphics, or none when cancelled.
std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup &setup);
// Asks for a file and writes the picture there (SVG or PNG by the name that the user gives);
// false when cancelled or not written.
bool ExportPicture(const Drawing &picture);

// The tick clock: sixtieths of a second since the program started.
qint64 Ticks();
// The local date and time.
QDateTime Now();

// The installed font families, counted from 0.
int FontCount();
QString Font(int index);

// The system's colours for the light and the dark edge of a raised control.
QColor LightBevelColor();
QColor DarkBevelColor();
// The colour of red, green and blue from 0 to 255; a channel outside is taken at its bound.
QColor RGB(int red, int green, int blue);
