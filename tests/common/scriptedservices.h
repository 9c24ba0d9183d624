#pragma once

#include "folderitem.h"
#include "messagedialog.h"
#include "services.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <memory>

// Services for tests: every dialog is answered at once from a script, everything shown or
// asked is recorded, and nothing ever blocks. A dialog that the script does not answer is
// cancelled and counted in unanswered.
class ScriptedServices : public Services
{
public:
    // A page setup or print dialog's answer: confirmed with a setup string, or cancelled.
    struct SetupAnswer
    {
        bool confirmed = false;
        QString setupString; // for a print: empty keeps the setup's string
    };
    static SetupAnswer confirmed(const QString &setupString = {}) { return {true, setupString}; }
    static SetupAnswer cancelled() { return {}; }

    // Scripted answers, taken front first.
    std::deque<Answer> messageAnswers;
    std::deque<FolderItem> openAnswers;      // null items cancel
    std::deque<FolderItem> saveAnswers;      // null items cancel
    std::deque<SetupAnswer> pageSetupAnswers;
    std::deque<SetupAnswer> printAnswers;    // a confirmed print hands out a RecordingGraphics
    std::deque<FolderItem> exportAnswers;    // the file a picture export writes, null cancels
    std::deque<int> popUpAnswers;            // the item chosen in a pop-up menu, -1 none
    int printPageWidth = 2400;               // the size of the recorded printer pages
    int printPageHeight = 3150;
    QString printPdfFile;                    // set: a confirmed print writes this PDF file on
                                             // a real printer (at the dialog's highest
                                             // resolution) instead of recording its pages

    // What the program showed and asked.
    QStringList messages;                    // MsgBox texts
    QList<MessageDialog> dialogs;            // message dialogs as shown
    QStringList openTypes;                   // file-type names of open dialogs
    QStringList saveRequests;                // "type name|proposed name" of save dialogs
    QList<std::shared_ptr<QStringList>> printJobs; // the recordings of confirmed prints
    QStringList modalWindows;                // titles of windows shown modally
    QList<QStringList> popUpMenus;           // the items of each pop-up menu, a checked one
                                             // marked "[x] " before its text, the others "[ ] "
    QStringList urls;
    bool urlsOpen = true;                    // whether a program takes the addresses shown
    int beeps = 0;
    int unanswered = 0;

    // The machine as the test wants it.
    QString clipboard;
    QImage clipboardImage;
    qint64 ticks = 0;
    QDateTime now = QDateTime(QDate(2024, 2, 5), QTime(9, 3, 7)); // day 36 of the year
    int doubleClickTicks = 30;
    Qt::KeyboardModifiers modifiers;
    QStringList fonts = {QStringLiteral("DejaVu Sans")};
    QRect screenArea = QRect(0, 22, 1024, 746);
    QString applicationDir;

    void MsgBox(const QString &message) override;
    Answer ShowMessageDialog(const MessageDialog &dialog) override;
    FolderItem GetOpenFolderItem(const FileType &type) override;
    FolderItem GetSaveFolderItem(const FileType &type, const QString &proposedName) override;
    bool PageSetupDialog(PrinterSetup &setup) override;
    std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup &setup) override;
    FolderItem GetExportFolderItem() override;
    void ShowModal(Window &window) override;
    MenuItem *PopUpMenu(MenuItem &menu) override;

    void Beep() override { ++beeps; }
    bool ShowURL(const QString &url) override
    {
        urls << url;
        return urlsOpen;
    }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    QImage clipboardPicture() override { return clipboardImage; }
    void setClipboardPicture(const QImage &picture) override { clipboardImage = picture; }

    qint64 Ticks() override { return ticks; }
    QDateTime Now() override { return now; }
    int DoubleClickTicks() override { return doubleClickTicks; }
    Qt::KeyboardModifiers keyboardModifiers() override { return modifiers; }

    QStringList installedFonts() override { return fonts; }
    QRect availableScreenArea() override { return screenArea; }
    QString applicationFolder() override { return applicationDir; }
};

// Installs fresh scripted services for a test's lifetime and puts the previous ones back.
class ScopedScriptedServices
{
public:
    ScopedScriptedServices();
    ~ScopedScriptedServices();
    ScopedScriptedServices(const ScopedScriptedServices &) = delete;
    ScopedScriptedServices &operator=(const ScopedScriptedServices &) = delete;

    ScriptedServices &operator*() const { return *m_services; }
    ScriptedServices *operator->() const { return m_services; }

private:
    ScriptedServices *m_services;
    std::unique_ptr<Services> m_previous;
};
