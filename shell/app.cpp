#include "app.h"

#include "aboutwindow.h"
#include "prefswindow.h"

#include "closecheck.h"
#include "filekinds.h"
#include "filetypes.h"
#include "findmodelwindow.h"
#include "folderitem.h"
#include "menubar.h"
#include "menuitem.h"
#include "modeltable.h"
#include "pagoraengine.h"
#include "pagoraglobals.h"
#include "printjob.h"
#include "system.h"
#include "utilities.h"
#include "windowfile.h"

namespace {

// The publisher's page with news of updates.
const QString updatePageAddress = QStringLiteral("https://durnix.example.org/updates");

// Where the guide's first page lies in the help folder.
const QString guideFolder = QStringLiteral("005-Durnix");
const QString guidePage = QStringLiteral("001-Introduction.htm");

void setEnabled(MenuBar *bar, const char *name, bool enabled)
{
    if (MenuItem *item = bar ? bar->Child(QString::fromLatin1(name)) : nullptr)
        item->setEnabled(enabled);
}

} // namespace

App::App()
{
    // The close check that writes the preferences is the model window's own.
    CloseCheck::setSavePrefsAtQuit([] {
        if (ModelTable *mt = Utilities::findModelWindow())
            PrefsWindow::instance(*mt)->savePrefs();
    });
}

App::~App()
{
    CloseCheck::setSavePrefsAtQuit({});
}

App *App::instance()
{
    return static_cast<App *>(Application::instance());
}

void App::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FilePageSetup"), &App::FilePageSetup_Action);
    AddMenuHandler(QStringLiteral("FileOpenModel"), &App::FileOpenModel_Action);
    AddMenuHandler(QStringLiteral("AppleDurnix"), &App::AppleDurnix_Action);
    AddMenuHandler(QStringLiteral("EditPreferences"), &App::EditPreferences_Action);
    AddMenuHandler(QStringLiteral("HelpGuide"), &App::HelpGuide_Action);
    AddMenuHandler(QStringLiteral("HelpUpdatesweb"), &App::HelpUpdatesweb_Action);
}

void App::Event_Open()
{
    PagoraGlobals::Pagora = std::make_unique<PagoraEngine>();
    PagoraGlobals::PHelpWidth = 600;
    PagoraGlobals::PHelpHeight = 350;
    PagoraGlobals::PHelpTop = 80;
    PagoraGlobals::PHelpLeft = 50;
    Utilities::SetFonts();
}

void App::Event_EnableMenuItems()
{
    MenuBar *bar = menuBar();
    setEnabled(bar, "HelpGuide", PagoraEngine::locateHelpFolder().Exists());
    setEnabled(bar, "FilePageSetup", true);
    setEnabled(bar, "FileOpenModel", true);
    setEnabled(bar, "AppleDurnix", true);
    setEnabled(bar, "EditPreferences", true);
    setEnabled(bar, "FileQuit", true);
}

bool App::FilePageSetup_Action()
{
    PrintJob::PageSetup();
    return false;
}

bool App::FileOpenModel_Action()
{
    const FolderItem f = GetOpenFolderItem(FileTypes::pTextPlain());
    if (f.isNull())
        return false;
    const std::int32_t kinds = Utilities::fileType(f);
    if (kinds < 0) {
        MsgBox(WindowFile::readError);
        return true;
    }
    const bool model = kinds & Utilities::fileKindModel;
    const bool data = kinds & Utilities::fileKindData;
    if (!model && !data) {
        MsgBox(QStringLiteral("File was missing needed parts for defining data or model"));
        return true;
    }
    // The model window furthest back takes the file; a new one, which holds nothing of the
    // user's, when none is open.
    const QList<ModelTable *> windows = Utilities::modelWindows();
    ModelTable *receiver = windows.isEmpty() ? ModelTable::instance() : windows.last();
    const ModelTable::AskToSave ask = windows.isEmpty() ? ModelTable::AskToSave::Never
                                                        : ModelTable::AskToSave::IfUnsaved;
    // A rejected model of a file of model and data has told why and left the window as it
    // was: the window that was to receive them closes, with its usual questions.
    if (receiver->OpenFile(f, {model, data}, ask) == ModelTable::Opened::ModelRefused && data)
        receiver->Close();
    return false;
}

bool App::AppleDurnix_Action()
{
    AboutWindow::instance()->ShowModal();
    return true;
}

bool App::EditPreferences_Action()
{
    PrefsWindow::instance(*ModelTable::instance())->Show();
    return true;
}

bool App::HelpGuide_Action()
{
    PagoraEngine *engine = PagoraGlobals::Pagora.get();
    const FolderItem folder = engine ? engine->configuration().HelpFolder.Child(guideFolder) : FolderItem();
    if (!engine || !engine->configuration().HelpFolder.Exists() || !folder.Exists()) {
        MsgBox(QStringLiteral("Help files not found in help folder with Brelmo"));
        return false;
    }
    engine->Run(folder.Child(guidePage));
    return true;
}

bool App::HelpUpdatesweb_Action()
{
    ShowURL(updatePageAddress);
    return false;
}
