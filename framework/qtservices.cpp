/*
 * Carries out the framework's services with Qt: dialogs, printing, modal windows, menus,
 * clipboard, time and system queries. Dialogs attach to the front window, and file dialogs return
 * their choice through chosenFile(). For printing, printerFor() turns a setup string into a
 * printer, the dialog edits that printer, and setupStringOf() writes the result back once the user
 * accepts. The accepted printer of a print job then moves into the PrinterGraphics that draws on
 * it.
 */
#include "qtservices.h"

#include "filetype.h"
#include "folderitem.h"
#include "menuitem.h"
#include "messagedialog.h"
#include "printergraphics.h"
#include "picture.h"
#include "printersetup.h"
#include "window.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

// The unit in which Ticks() and DoubleClickTicks() both count, so their results can be compared.
constexpr int ticksPerSecond = 60;

// Looked up anew for each dialog; with no window open the dialog simply has no parent.
QWidget *dialogParent()
{
    Window *front = FrontWindow();
    return front ? front->widget() : nullptr;
}

QString nameFilter(const FileType &type)
{
    return type.Name + QLatin1String(" (") + type.namePatterns().join(u' ') + u')';
}

// An open dialog shows the type's files first, and every file on request: a file saved under a
// name without the type's extension can still be opened.
QString openDialogFilters(const FileType &type)
{
    return nameFilter(type) + QLatin1String(";;All files (*)");
}

QMessageBox::Icon messageIcon(int icon)
{
    switch (icon) {
    case MessageDialog::IconCaution:
        return QMessageBox::Warning;
    case MessageDialog::IconStop:
        return QMessageBox::Critical;
    case MessageDialog::IconQuestion:
        return QMessageBox::Question;
    // A plain note and any unknown number get the information icon.
    default:
        return QMessageBox::Information;
    }
}

// The local file a dialog chose, or a null item. The path is taken from the address's own
// bytes, so that a name that is not UTF-8 names its file.
FolderItem chosenFile(const QUrl &url)
{
    // A cancelled dialog returns an empty address, which is not a local file and so also ends
    // here.
    if (!url.isLocalFile())
        return {};
    // The fully encoded path is plain ASCII, so toLatin1() loses nothing, and decoding then
    // restores the raw bytes: %E9 becomes the single byte E9.
    return FolderItem::fromNativePath(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// The setup string of a printer: its page layout and resolution.
QString setupStringOf(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // Gives for instance "page=A4;orientation=portrait;margins=10,10,10,10;resolution=600". arg()
    // writes numbers with a decimal point in every locale, so the commas only separate margins.
    // Keys, units and margin order must match what applySetupString() reads.
    return QStringLiteral("page=%1;orientation=%2;margins=%3,%4,%5,%6;resolution=%7")
        .arg(layout.pageSize().key())
        .arg(layout.orientation() == QPageLayout::Landscape ? QLatin1String("landscape")
                                                             : QLatin1String("portrait"))
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(printer.resolution());
}

// The locale that names the user's paper: LC_PAPER, unless LC_ALL overrides it, else the
// locale of the rest.
QLocale paperLocale()
{
    // A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("LC_ALL") && !qEnvironmentVariableIsEmpty("LC_PAPER"))
        return QLocale(qEnvironmentVariable("LC_PAPER"));
    return QLocale();
}

// The paper that a page setup starts from: the default printer's, or without one (a PDF
// file) the usual paper of the user's locale: Letter in the United States and Canada, A4
// elsewhere.
QPageSize defaultPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Without a default printer the printer info is null, and a printer may also report no valid
    // size; both fall through to the locale.
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    const QLocale::Territory territory = paperLocale().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

// Applies a setup string to a printer; what the setup does not name stays as the printer has
// it.
void applySetupString(const PrinterSetup &setup, QPrinter &printer)
{
    const QString page = setup.setupValue(QStringLiteral("page"));
    // Finds the size by comparing keys one by one. An empty or unknown key leaves the printer's
    // paper as it is.
    for (int id = 0; id < QPageSize::LastPageSize && !page.isEmpty(); ++id) {
        const QPageSize size{QPageSize::PageSizeId(id)};
        if (size.key() == page) {
            printer.setPageSize(size);
            break;
        }
    }
    if (setup.setupValue(QStringLiteral("orientation")) == QLatin1String("landscape"))
        printer.setPageOrientation(QPageLayout::Landscape);
    // Margins are checked against the page layout in force, so paper and orientation have to be
    // set before them.
    const QStringList margins = setup.setupValue(QStringLiteral("margins")).split(u',');
    // A missing entry splits into one empty string, not four parts, and leaves the margins alone.
    if (margins.size() == 4)
        printer.setPageMargins(QMarginsF(margins[0].toDouble(), margins[1].toDouble(),
                                         margins[2].toDouble(), margins[3].toDouble()),
                               QPageLayout::Millimeter);
}

// A printer on the default paper with the setup applied.
std::unique_ptr<QPrinter> printerFor(const PrinterSetup &setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The default paper goes in first, so that a page named in the setup replaces it.
    printer->setPageSize(defaultPaper());
    applySetupString(setup, *printer);
    return printer;
}

} // namespace

QtServices::QtServices()
{
    // Ticks() counts from this moment.
    m_clock.start();
}

void QtServices::MsgBox(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

Services::Answer QtServices::ShowMessageDialog(const MessageDialog &dialog)
{
    QMessageBox box(messageIcon(dialog.Icon), QApplication::applicationDisplayName(),
                    dialog.Message, QMessageBox::NoButton, dialogParent());
    // Setting this text creates its label, so it has to happen before the loop below looks for
    // labels to make selectable.
    box.setInformativeText(dialog.Explanation);
    if (dialog.SelectableText)
        for (QLabel *label : box.findChildren<QLabel *>())
            label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *action = box.addButton(dialog.ActionButton.Caption, QMessageBox::AcceptRole);
    // A hidden button is not added at all, and its pointer stays null for the tests below.
    QPushButton *alternate = dialog.AlternateActionButton.Visible
        ? box.addButton(dialog.AlternateActionButton.Caption, QMessageBox::DestructiveRole)
        : nullptr;
    QPushButton *cancel = dialog.CancelButton.Visible
        ? box.addButton(dialog.CancelButton.Caption, QMessageBox::RejectRole)
        : nullptr;
    // Return presses the action button; Escape or closing the box counts as the cancel button when
    // there is one.
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == action)
        return Answer::Action;
    // clickedButton() can be null, and without the first test it would then equal a missing
    // alternate button.
    if (alternate && box.clickedButton() == alternate)
        return Answer::Alternate;
    // Anything but the other two buttons is an answer of Cancel.
    return Answer::Cancel;
}

FolderItem QtServices::GetOpenFolderItem(const FileType &type)
{
    return chosenFile(QFileDialog::getOpenFileUrl(dialogParent(), QString(), QUrl(),
                                                  openDialogFilters(type)));
}

FolderItem QtServices::GetSaveFolderItem(const FileType &type, const QString &proposedName)
{
    // Wrapping the proposed name in a file address makes the dialog offer it as the name to save
    // under.
    return chosenFile(QFileDialog::getSaveFileUrl(dialogParent(), QString(),
                                                  QUrl::fromLocalFile(proposedName), nameFilter(type)));
}

bool QtServices::PageSetupDialog(PrinterSetup &setup)
{
    // The dialog works on this temporary printer, so cancelling leaves the setup untouched.
    const std::unique_ptr<QPrinter> printer = printerFor(setup);
    QPageSetupDialog dialog(printer.get(), dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setup.SetupString = setupStringOf(*printer);
    return true;
}

std::unique_ptr<Graphics> QtServices::OpenPrinterDialog(PrinterSetup &setup)
{
    std::unique_ptr<QPrinter> printer = printerFor(setup);
    // A limit of 72 brings a 1200 dpi printer down to 72, while a printer already below the limit
    // keeps its own value. The limit is applied before PrinterGraphics is made, because that reads
    // the page's pixel size once, in its constructor.
    if (setup.MaxHorizontalResolution > 0)
        printer->setResolution(std::min(printer->resolution(), setup.MaxHorizontalResolution));
    QPrintDialog dialog(printer.get(), dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    setup.SetupString = setupStringOf(*printer);
    // The graphics takes over the printer, and the caller ends the print job by destroying it.
    return std::make_unique<PrinterGraphics>(std::move(printer));
}

// Only asks for the place; nothing is written here.
FolderItem QtServices::GetExportFolderItem()
{
    return chosenFile(QFileDialog::getSaveFileUrl(dialogParent(), QString(),
                                                  QUrl::fromLocalFile(QStringLiteral("picture.png")),
                                                  QStringLiteral("PNG image (*.png);;SVG image (*.svg)")));
}

void QtServices::ShowModal(Window &window)
{
    QEventLoop loop;
    // Closing the window ends the loop, and with it this call. Until then the nested loop keeps
    // events flowing while the caller waits.
    QObject::connect(&window, &Window::closed, &loop, &QEventLoop::quit);
    // Qt applies a new modality only when the window is shown: a window that opened visible is
    // hidden first.
    window.widget()->hide();
    window.widget()->setWindowModality(Qt::ApplicationModal);
    window.Show();
    loop.exec();
}

MenuItem *QtServices::PopUpMenu(MenuItem &menu)
{
    // exec() blocks until the menu closes and returns null when nothing was chosen, which also
    // skips the loop. Otherwise the chosen QAction is matched by address to the menu's item that
    // holds it.
    const QAction *chosen = menu.menu()->exec(QCursor::pos());
    for (int i = 0; chosen && i < menu.Count(); ++i)
        if (menu.Item(i)->action() == chosen)
            return menu.Item(i);
    return nullptr;
}

void QtServices::Beep()
{
    QApplication::beep();
}

bool QtServices::ShowURL(const QString &url)
{
    // True means that the system accepted the request, not that the page loaded.
    return QDesktopServices::openUrl(QUrl(url));
}

QString QtServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtServices::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QImage QtServices::clipboardPicture()
{
    // The image is null when the clipboard holds no picture.
    return QGuiApplication::clipboard()->image();
}

void QtServices::setClipboardPicture(const QImage &picture)
{
    QGuiApplication::clipboard()->setImage(picture);
}

qint64 QtServices::Ticks()
{
    // Multiplying first keeps short times: 50 ms gives 50 * 60 / 1000 = 3 ticks, where dividing
    // first would give 0.
    return m_clock.elapsed() * ticksPerSecond / 1000;
}

QDateTime QtServices::Now()
{
    return QDateTime::currentDateTime();
}

int QtServices::DoubleClickTicks()
{
    // An interval of 400 ms becomes 24 ticks.
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() * ticksPerSecond / 1000;
}

Qt::KeyboardModifiers QtServices::keyboardModifiers()
{
    // Asks the window system for the keys held right now; the state kept from the last event could
    // be out of date.
    return QGuiApplication::queryKeyboardModifiers();
}

QStringList QtServices::installedFonts()
{
    return QFontDatabase::families();
}

QRect QtServices::availableScreenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is empty.
    return screen ? screen->availableGeometry() : QRect();
}

QString QtServices::applicationFolder()
{
    return QCoreApplication::applicationDirPath();
}
