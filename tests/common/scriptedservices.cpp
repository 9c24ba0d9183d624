/*
 * Answers dialogs from queues that a test fills beforehand, and records what was asked so the test
 * can check it later. A dialog with an empty queue counts as unanswered and takes its cancelling
 * result, so a forgotten answer shows up in the count instead of blocking the run.
 * ScopedScriptedServices installs such an object and puts the earlier services back at its end.
 */
#include "scriptedservices.h"

#include "filetype.h"
#include "menuitem.h"
#include "picture.h"
#include "printergraphics.h"
#include "printersetup.h"
#include "recordinggraphics.h"
#include "window.h"

#include <QAction>
#include <QPrinter>

#include <optional>

namespace {

// An empty queue gives no value, and each caller turns that into its own form of cancelling:
// Answer::Cancel, a default FolderItem or -1.
template<class T> std::optional<T> take(std::deque<T> &answers, int &unanswered)
{
    if (answers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

// A setup answer; an unscripted dialog is cancelled.
ScriptedServices::SetupAnswer takeSetup(std::deque<ScriptedServices::SetupAnswer> &answers,
                                        int &unanswered)
{
    if (answers.empty()) {
        ++unanswered;
        return ScriptedServices::cancelled();
    }
    ScriptedServices::SetupAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

void ScriptedServices::MsgBox(const QString &message)
{
    messages << message;
}

Services::Answer ScriptedServices::ShowMessageDialog(const MessageDialog &dialog)
{
    dialogs << dialog;
    return take(messageAnswers, unanswered).value_or(Answer::Cancel);
}

FolderItem ScriptedServices::GetOpenFolderItem(const FileType &type)
{
    openTypes << type.Name;
    return take(openAnswers, unanswered).value_or(FolderItem());
}

FolderItem ScriptedServices::GetSaveFolderItem(const FileType &type, const QString &proposedName)
{
    saveRequests << type.Name + u'|' + proposedName;
    return take(saveAnswers, unanswered).value_or(FolderItem());
}

// A confirmed answer replaces the setup string even when it is empty, whereas a print keeps the
// old string in that case.
bool ScriptedServices::PageSetupDialog(PrinterSetup &setup)
{
    const SetupAnswer answer = takeSetup(pageSetupAnswers, unanswered);
    if (answer.confirmed)
        setup.SetupString = answer.setupString;
    return answer.confirmed;
}

// A cancelled print returns null and leaves the setup untouched. A confirmed one updates the setup
// first, then returns either a PDF printer or a recording.
std::unique_ptr<Graphics> ScriptedServices::OpenPrinterDialog(PrinterSetup &setup)
{
    const SetupAnswer answer = takeSetup(printAnswers, unanswered);
    if (!answer.confirmed)
        return nullptr;
    if (!answer.setupString.isEmpty())
        setup.SetupString = answer.setupString;
    if (!printPdfFile.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printPdfFile);
        // Without a positive limit the printer keeps the resolution it got from HighResolution
        // mode.
        if (setup.MaxHorizontalResolution > 0)
            printer->setResolution(setup.MaxHorizontalResolution);
        return std::make_unique<PrinterGraphics>(std::move(printer));
    }
    auto log = std::make_shared<QStringList>();
    // The list keeps its own share of the log, so a test can read the pages after the program has
    // released the graphics. PDF prints add no entry here.
    printJobs << log;
    return std::make_unique<RecordingGraphics>(printPageWidth, printPageHeight, log);
}

FolderItem ScriptedServices::GetExportFolderItem()
{
    return take(exportAnswers, unanswered).value_or(FolderItem());
}

// Returns as soon as the window is shown, so the caller carries on while it is still open.
void ScriptedServices::ShowModal(Window &window)
{
    modalWindows << window.Title();
    window.Show();
}

// The items are recorded before the choice is triggered, so the list shows their check marks as
// they were when the menu opened.
MenuItem *ScriptedServices::PopUpMenu(MenuItem &menu)
{
    QStringList items;
    for (int i = 0; i < menu.Count(); ++i)
        items << (menu.Item(i)->Checked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + menu.Item(i)->Text();
    popUpMenus << items;
    MenuItem *chosen = menu.Item(take(popUpAnswers, unanswered).value_or(-1));
    if (chosen)
        chosen->action()->trigger();
    return chosen;
}

ScopedScriptedServices::ScopedScriptedServices()
{
    auto services = std::make_unique<ScriptedServices>();
    // The plain pointer is taken before ownership moves to installServices; it gives access only
    // while these services stay installed.
    m_services = services.get();
    m_previous = installServices(std::move(services));
}

// Nested scopes must end in reverse order, since each one puts back what it found.
ScopedScriptedServices::~ScopedScriptedServices()
{
    installServices(std::move(m_previous));
}
