// The main window offscreen, driven as a user would: its titles and hidden controls at start,
// a dropped application run through the whole chain, the log window and the log saved as RTF,
// the information sheet, and what stays disabled while a run is in progress.

#include "scriptedpanels.h"

#include "fakeapplication.h"
#include "packagemaker.h"
#include "patcherbench.h"

#include "applicationwindow.h"
#include "informationsheet.h"
#include "logswindow.h"
#include "permissionsolver.h"
#include "richtextdocument.h"
#include "rtfreader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::PatcherBench;
using testing::ScriptedPanels;

constexpr Qt::DropActions kFileManagerActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// Alerts answered from a script, with something to do while each one is shown (the run is in
// progress then).
class WatchingPrompter final : public Prompter {
public:
    // The alert is recorded and whileAsked run before an answer is taken, so the callback can
    // inspect the alert in asked and still change answers. With no answers left the result is 0,
    // the same as choosing the first button.
    int ask(const Alert &alert) override
    {
        asked.push_back(alert);
        if (whileAsked)
            whileAsked();
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }

    QList<int> answers;
    std::vector<Alert> asked;
    std::function<void()> whileAsked;
};

// Drags urls onto view and drops them there, as a file manager would.
void drop(QWidget *view, const QList<QUrl> &urls, Qt::DropActions actions = kFileManagerActions)
{
    // The data lives on the stack, which is enough because sendEvent returns only after the view
    // has handled the event. A view that does not accept the enter event gets no drop, as in a
    // real drag, so a refused drag ends here without any sign to the caller.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = view->rect().center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &dropped);
}

// One Sefrin window over a private folder: the two-patch package in its resources, the
// fixture's application in "Applications", panels and alerts answered from scripts.
class WindowBench {
public:
    // The services are built from bench and prompter, which must therefore be declared before
    // them. A package that cannot be written does not stop the construction: it only leaves
    // written false, and a test that needs the package has to check that first.
    explicit WindowBench(PackageSpec spec = twoPatchChain())
        : services{bench.fileSystem, bench.processes, bench.console, prompter, bench.strings,
                   bench.runFolder,  bench.sleeper,   bench.resources(), bench.path(QStringLiteral("home")),
                   bench.stateFolder()}
    {
        spec.prebindingTool = QStringLiteral(SEFRIN_PREBINDING_TOOL);
        written = writePackage(spec, bench.resources()).has_value();
    }

    // The window as the program starts it: read the package, show, finish launching.
    ApplicationWindow &start()
    {
        // The order is that of a launch: the package is read before the window is shown, and
        // interrupted runs are finished before the launch ends. A failure to read the package is
        // kept in started but its message is dropped, so a test of the message builds its own
        // window.
        window = std::make_unique<ApplicationWindow>(services, solver, panels, QStringList{QStringLiteral("en")});
        QString error;
        started = window->awakeFromNib(error);
        window->show();
        window->finishInterruptedRuns();
        window->applicationDidFinishLaunching();
        return *window;
    }

    QString install(const FakeApplication &app) { return writeApplication(app, bench.path(QStringLiteral("Applications"))); }

    // The window started with installed in "Applications" (its path in application) and the
    // description sheet of the launch closed.
    ApplicationWindow &startWith(const FakeApplication &installed)
    {
        // The application is in place before the window starts. The local reference named started
        // hides the bool member of that name, so a test that wants to know whether the package was
        // read must look at the member through the bench.
        application = install(installed);
        ApplicationWindow &started = start();
        started.informationsWindow()->closeInfos();
        return started;
    }

    // Drops path on the window's drop target and waits for the run it starts to end.
    bool dropAndWait(const QString &path)
    {
        // qWaitFor checks its condition before it waits, so a drop that starts nothing returns
        // true at once. False means that the run was still going when the default five seconds ran
        // out. True says only that no run is in progress, not that one succeeded; the tests check
        // the outcome themselves.
        drop(window->dragView(), {QUrl::fromLocalFile(path)});
        return QTest::qWaitFor([this] { return !window->isRunInProgress(); });
    }

    // The order of these members matters. The services are initialised from bench and prompter,
    // and the window, which is given services, solver and panels, comes after them all, so it is
    // destroyed before anything it was handed.
    PatcherBench bench;
    WatchingPrompter prompter;
    PlatformServices services;
    ScriptedPanels panels;
    DirectPermissionSolver solver;
    std::unique_ptr<ApplicationWindow> window;
    // Set by startWith only; it stays empty when a test calls start or install directly.
    QString application;
    bool written = false;
    bool started = false;
};

// The colour is read from the label's palette, so this sees a colour set there and not one written
// into the text as markup.
QColor statusColour(const ApplicationWindow &window)
{
    return window.pathField()->palette().color(QPalette::WindowText);
}

// The foreground of the block of document whose text is text; invalid when none has it.
QColor colourOfLine(const QTextDocument &document, const QString &text)
{
    // The whole line must match, and the first such block decides. Only its first fragment is
    // looked at, so a line that changes colour further on is judged by its beginning. The invalid
    // colour returned when nothing matches differs from any real one, so a comparison with an
    // expected colour fails.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block.begin().fragment().charFormat().foreground().color();
    }
    return QColor();
}

TEST(ApplicationWindow, StartsTitledFromThePackageWithSeeLogsHidden)
{
    struct Case {
        const char *name;
        bool displayMenu;
    } const cases[] = {
        {"the package shows its description at launch", true},
        {"the package does not", false},
    };
    // Each case gets its own bench and folder, so nothing from one launch reaches the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PackageSpec spec = twoPatchChain();
        spec.displayMenu = c.displayMenu;
        WindowBench run(spec);
        ASSERT_TRUE(run.written);
        // The select button's title is never looked up; the other texts are.
        run.bench.strings = StringsTable::parse("\"Select Fake\" = \"Choose it\";\n\"See Logs\" = \"Journal\";\n");
        // The table has to be replaced before the start, because the titles are checked as they
        // stand right after it, with no later refresh.
        ApplicationWindow &window = run.start();
        ASSERT_TRUE(run.started);

        EXPECT_EQ(window.windowTitle(), QStringLiteral("Fake Updater"));
        EXPECT_EQ(window.nameAppSelect()->text(), QStringLiteral("Select Fake"));
        // The button must be at least as wide as its title in its own font, since the title comes
        // from the package and its length is not known beforehand.
        EXPECT_GE(window.nameAppSelect()->width(), window.nameAppSelect()->fontMetrics().horizontalAdvance(QStringLiteral("Select Fake")));
        EXPECT_EQ(window.seeLogButton()->text(), QStringLiteral("Journal"));
        EXPECT_TRUE(window.seeLogButton()->isHidden());
        EXPECT_TRUE(window.progressView()->isHidden());
        EXPECT_TRUE(window.pathField()->text().isEmpty());
        EXPECT_FALSE(window.patchAgainAction()->isEnabled()); // nothing chosen yet
        EXPECT_EQ(window.informationsWindow()->isVisible(), c.displayMenu);
    }
}

TEST(ApplicationWindow, RefusesToStartWithoutItsPackage)
{
    WindowBench run;
    QFile::remove(run.bench.resources() + QStringLiteral("/main.plist"));
    QString error;
    // The window is built by hand because start would show it even after a failure and would not
    // hand back the error. The bench has written a full package by now, so the removed main.plist
    // is the only thing that can be named.
    ApplicationWindow window(run.services, run.solver, run.panels, {});
    EXPECT_FALSE(window.awakeFromNib(error));
    EXPECT_TRUE(error.contains(QStringLiteral("main.plist"))) << error.toStdString();
}

TEST(ApplicationWindow, ADroppedApplicationRunsTheWholeChain)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    ApplicationWindow &window = run.startWith(twoPatchChain().patches[0].from);
    const QString app = run.application;

    ASSERT_TRUE(run.dropAndWait(app));

    const QString folder = run.bench.path(QStringLiteral("Applications"));
    // The expected files are those of the second patch's target, and the folder carries the final
    // name. Together with the vanished first path, this shows that the run went through both
    // patches and did not stop at the version in between.
    EXPECT_EQ(readApplication(folder + QStringLiteral("/Fake 1.2.app"))->files.size(),
              twoPatchChain().patches[1].to.files.size());
    EXPECT_FALSE(QFileInfo::exists(app));
    // The message names the application as it was dropped, Fake 1.1.app, although the folder is
    // called Fake 1.2.app by then.
    EXPECT_EQ(window.pathField()->text(), QStringLiteral("Fake 1.1.app has been successfully patched"));
    EXPECT_EQ(statusColour(window), qColorOf(LogColors::kSuccess));
    EXPECT_EQ(window.acceptedMarkField()->text(), QStringLiteral("\u2714"));
    EXPECT_EQ(window.acceptedMarkField()->palette().color(QPalette::WindowText), qColorOf(LogColors::kSuccess));
    EXPECT_FALSE(window.seeLogButton()->isHidden());
    EXPECT_TRUE(window.progressView()->isHidden());
    EXPECT_EQ(window.progressView()->value(), window.progressView()->maximum());
    EXPECT_TRUE(run.prompter.asked.empty());
    // Ready for the next run.
    EXPECT_TRUE(window.dragView()->isEnabled());
    EXPECT_TRUE(window.nameAppSelect()->isEnabled());
    EXPECT_TRUE(window.patchAgainAction()->isEnabled());
    // The controller keeps the path that was dropped even though nothing lies there any more;
    // patching again starts from this path.
    EXPECT_EQ(window.controller().pathOfApp, app);

    // See Logs shows the log as it is now, line by line, in its colours.
    QTest::mouseClick(window.seeLogButton(), Qt::LeftButton);
    const QTextDocument &shown = *window.logsWindow()->logView()->document();
    EXPECT_TRUE(window.logsWindow()->isVisible());
    // One block per log line: a line break added after the last line would give an extra empty
    // block and fail here.
    EXPECT_EQ(shown.blockCount(), qsizetype(window.controller().errorStr.lines().size()));
    EXPECT_EQ(colourOfLine(shown, QStringLiteral("Examining File : /Contents/Info.plist  -> OK")),
              qColorOf(LogColors::kBlack));
    QTest::mouseClick(window.logsWindow()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.logsWindow()->isVisible());
}

TEST(ApplicationWindow, AMismatchShowsTheLogWhichSavesAsRtfWithItsRedLines)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    ApplicationWindow &window = run.startWith(alteredFirstVersion());
    const QString app = run.application;
    run.prompter.answers = {2}; // "See Logs"

    ASSERT_TRUE(run.dropAndWait(app));

    // The altered file leads to a single alert, and its scripted answer 2 opens the log window
    // without a click on See Logs.
    ASSERT_EQ(run.prompter.asked.size(), 1u);
    EXPECT_EQ(run.prompter.asked.front().title, QStringLiteral("Some of the files won't be patched !"));
    const QString mismatch = QStringLiteral("Examining File : /Contents/Resources/readme.txt  -> SHA1 Error");
    ASSERT_TRUE(window.logsWindow()->isVisible());
    EXPECT_EQ(colourOfLine(*window.logsWindow()->logView()->document(), mismatch), qColorOf(LogColors::kRed));
    EXPECT_FALSE(window.seeLogButton()->isHidden());

    // The answer for the save panel is set only now, after the run, so that the click on the save
    // button is what uses it.
    const QString saved = run.bench.path(QStringLiteral("home/Logs.rtf"));
    run.panels.answers = {saved};
    QTest::mouseClick(window.logsWindow()->saveButton(), Qt::LeftButton);

    EXPECT_EQ(run.panels.saveFolders, QStringList{run.services.home});
    EXPECT_EQ(run.panels.proposedNames, QStringList{QStringLiteral("Logs.rtf")});
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<RichDocument> document = readRtf(file.readAll());
    ASSERT_TRUE(document);
    const std::vector<LogLine> &log = window.controller().errorStr.lines();
    // The sizes must agree before the loop, which uses one index for both lists. This is an
    // assertion and not an expectation because a longer document would make the loop read past the
    // end of the log.
    ASSERT_EQ(document->paragraphs.size(), qsizetype(log.size()));
    int redLines = 0;
    for (qsizetype i = 0; i < document->paragraphs.size(); ++i) {
        const RichParagraph &paragraph = document->paragraphs[i];
        SCOPED_TRACE(paragraph.text().toStdString());
        EXPECT_EQ(paragraph.text(), log[size_t(i)].text);
        // Every paragraph is compared with its log line in text and colour: red for the mismatch,
        // black for all others. Counting the red ones also catches a mismatch line that is absent
        // or written twice, which the comparison alone would let through.
        const bool red = paragraph.text() == mismatch;
        redLines += red;
        ASSERT_FALSE(paragraph.runs.isEmpty());
        EXPECT_EQ(paragraph.runs.first().style.color, red ? LogColors::kRed : LogColors::kBlack);
    }
    EXPECT_EQ(redLines, 1);
}

// The log opens where it can be read from the start: at the top, at the start of lines longer
// than the window is wide, and wholly on the screen, wherever the main window stands and
// wherever the log window was left.
TEST(ApplicationWindow, TheLogOpensAtTheStartOfItsLinesWhollyOnScreen)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    ApplicationWindow &window = run.startWith(twoPatchChain().patches[0].from);
    // The piece has 26 characters, so twelve of them make a path of 312, far wider than the view.
    // Sixty such lines are there to make the log tall as well, so that the vertical position means
    // something too.
    const QString longPath = QStringLiteral("/a folder with a long name").repeated(12);
    for (int i = 0; i < 60; ++i)
        window.controller().errorStr.append(QStringLiteral("Data of file : %1/%2 -> patched").arg(longPath).arg(i),
                                            TextColour::Black);
    const QRect screen = window.screen()->availableGeometry();
    // QRect::bottomRight is the last pixel inside the rectangle, hence the extra 1. On a screen
    // whose x runs from 0 to 799, a window 300 wide goes to 799 - 300 + 1 = 500 and covers 500 to
    // 799, flush with the edge. A log window opened at an offset from it would run off the screen.
    window.move(screen.bottomRight() - QPoint(window.frameGeometry().width(), window.frameGeometry().height()) + QPoint(1, 1));
    LogsWindow &logs = *window.logsWindow();
    QTextEdit &view = *logs.logView();
    // The checks wait until the window is exposed, because its frame and scroll ranges are not
    // settled before. A horizontal maximum above 0 comes first: without it a value of 0 would
    // prove nothing. A failed assertion leaves only this lambda, and the test goes on.
    const auto readFromTheStartOnScreen = [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&logs));
        EXPECT_TRUE(screen.contains(logs.frameGeometry())) << logs.frameGeometry().x() << "," << logs.frameGeometry().y();
        EXPECT_GT(view.horizontalScrollBar()->maximum(), 0); // the lines are wider than the view
        EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    };

    window.seeLogs();
    {
        SCOPED_TRACE("opened over the window at the corner of the screen");
        readFromTheStartOnScreen();
    }

    // Left partly below the screen, scrolled to the end, and closed.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    // Moving the cursor to the end also scrolls the view down to it, so both scroll bars are away
    // from their start when the window is closed.
    view.moveCursor(QTextCursor::End);
    // The top is 40 pixels above the lower edge, so most of the window hangs below the screen.
    // Opening it again has to move it up while its left edge, 10 pixels in, stays where it was
    // left.
    logs.move(screen.left() + 10, screen.bottom() - 40);
    QTest::mouseClick(logs.closeButton(), Qt::LeftButton);
    window.seeLogs();
    {
        SCOPED_TRACE("opened again where it was left");
        readFromTheStartOnScreen();
        EXPECT_EQ(logs.frameGeometry().left(), screen.left() + 10);
    }
}

// Like a sheet, the information sheet stands centred over the main window: when it opens, and
// when the window moves under it (the window system places the main window only once it is
// shown, after the sheet of the launch has opened).
TEST(ApplicationWindow, TheInformationSheetStaysCentredOverTheWindow)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    ApplicationWindow &window = run.start(); // the package shows its description at launch
    InformationSheet &sheet = *window.informationsWindow();
    ASSERT_TRUE(sheet.isVisible());
    // Moves reach the windows as events from the window system, so the centres may agree only a
    // little later. The wait gives false when they never do.
    const auto centredOverTheWindow = [&] {
        return QTest::qWaitFor([&] { return sheet.frameGeometry().center() == window.frameGeometry().center(); });
    };
    EXPECT_TRUE(centredOverTheWindow());

    window.move(window.pos() + QPoint(70, 40));
    EXPECT_TRUE(centredOverTheWindow());

    QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
    // The window moves while the sheet is closed, so the sheet cannot have followed it. It has to
    // be centred anew when it opens.
    window.move(window.pos() + QPoint(-50, 30));
    window.seeInfos();
    EXPECT_TRUE(centredOverTheWindow());
}

TEST(ApplicationWindow, SavingTheLogReplacesTheFileWholeOrSaysWhyNot)
{
    struct Case {
        const char *name;
        std::optional<QString> chosen; // relative to the bench's folder; nullopt: Cancel
        bool existedBefore;
        bool saved;
    } const cases[] = {
        {"Cancel", std::nullopt, false, false},
        {"a new file", QStringLiteral("home/Logs.rtf"), false, true},
        {"an existing file is replaced", QStringLiteral("home/old.rtf"), true, true},
        {"a folder that does not exist", QStringLiteral("home/missing/Logs.rtf"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowBench run;
        ApplicationWindow &window = run.start();
        // The line holds what RTF must escape: braces, a backslash and a letter outside ASCII. The
        // text after the drive is chosen with care, since an unescaped \line would be read as a
        // line break command.
        window.controller().errorStr.append(QStringLiteral("a {braced} C:\\line caf\u00e9"), TextColour::Red);
        const QString path = c.chosen ? run.bench.path(*c.chosen) : QString();
        // The old contents are long so that a save which only wrote over the beginning would leave
        // some of them behind.
        if (c.existedBefore)
            run.bench.write(*c.chosen, "old contents that are longer than the log itself, by far, by far");
        // Without an answer the scripted panel acts as if it had been cancelled.
        if (c.chosen)
            run.panels.answers = {path};

        window.saveLogs();

        if (c.saved) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray rtf = file.readAll();
            // The raw bytes are checked as well as the text read back, so that a writer and a
            // reader sharing the same mistake cannot hide it. The accented letter is U+00E9, which
            // is 233 in decimal, followed by a question mark for readers that do not know the
            // escape.
            EXPECT_TRUE(rtf.contains("a \\{braced\\} C:\\\\line caf\\u233?")) << rtf.toStdString();
            const std::optional<RichDocument> document = readRtf(rtf);
            ASSERT_TRUE(document);
            EXPECT_EQ(document->paragraphs.value(0).text(), QStringLiteral("a {braced} C:\\line caf\u00e9"));
            EXPECT_TRUE(run.prompter.asked.empty());
        } else if (c.chosen) {
            // A failed save leaves no file at the path and raises one critical alert whose message
            // begins with that path. Cancelling, below, raises none.
            EXPECT_FALSE(QFileInfo::exists(path));
            ASSERT_EQ(run.prompter.asked.size(), 1u);
            EXPECT_EQ(run.prompter.asked.front().style, AlertStyle::Critical);
            EXPECT_TRUE(run.prompter.asked.front().message.startsWith(path));
        } else {
            EXPECT_TRUE(run.prompter.asked.empty());
        }
    }
}

TEST(ApplicationWindow, NothingStartsAnotherRunWhileOneIsInProgress)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    // This copy is an unaltered first version, so a run started on it by mistake could really
    // patch it and would show in its files.
    const QString other = writeApplication(twoPatchChain().patches[0].from, run.bench.path(QStringLiteral("Other")));
    ApplicationWindow &window = run.startWith(alteredFirstVersion());
    const QString app = run.application;
    struct Enabled {
        // All four start as true, so the expectations below fail if the alert is never shown and
        // nothing is recorded.
        bool dragView, select, openFile, patchAgain;
    } during{true, true, true, true};
    // This runs inside ask, with the first run still waiting for its answer. The states are read
    // before the attempts, so that these cannot influence them, and processEvents lets anything
    // the drop has queued start while the run is still in progress.
    run.prompter.whileAsked = [&] {
        during = {window.dragView()->isEnabled(), window.nameAppSelect()->isEnabled(),
                  window.openFileAction()->isEnabled(), window.patchAgainAction()->isEnabled()};
        // Every way of starting a run, tried while the mismatch alert waits.
        run.panels.answers = {other};
        drop(window.dragView(), {QUrl::fromLocalFile(other)});
        QCoreApplication::processEvents();
        window.openFile();
        window._patchLaunch();
    };
    run.prompter.answers = {0}; // "Cancel"

    ASSERT_TRUE(run.dropAndWait(app));

    EXPECT_FALSE(during.dragView);
    EXPECT_FALSE(during.select);
    EXPECT_FALSE(during.openFile);
    EXPECT_FALSE(during.patchAgain);
    EXPECT_EQ(run.prompter.asked.size(), 1u);
    // The attempt to open a file must stop before its panel appears, not merely ignore what was
    // chosen in it.
    EXPECT_TRUE(run.panels.openFolders.isEmpty());
    // The file belongs to the first version, so its presence shows that the other copy was left
    // alone.
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/Contents/Resources/old.txt")));
    EXPECT_EQ(window.controller().pathOfApp, app);
    EXPECT_TRUE(window.dragView()->isEnabled());
    EXPECT_TRUE(window.nameAppSelect()->isEnabled());
}

// A solver that has, at start-up, one file to give back, and does something meanwhile (the
// administrator's password is being asked for then).
class GivingBackSolver final : public PermissionSolver {
public:
    // Every file passes the check, so this solver never asks for a change of permissions on its
    // own account.
    bool verifyPermissionsForFiles(MainController &, const QString &) override { return true; }
    bool changePermissionsForFile(MainController &controller, const QString &path, const FileEntry &entry) override
    {
        return restoreEntryAttributes(controller.theFileManager(), path, entry);
    }
    // The callback is called without a test for null, so it must be set before the window finishes
    // interrupted runs; an empty std::function would throw. The 1 is the number of files given
    // back, which the status line shows.
    GivenBack giveBackAfterInterruptedRuns(const QStringList &) override
    {
        whileGivingBack();
        return {true, 1, {}};
    }

    std::function<void()> whileGivingBack;
};

TEST(ApplicationWindow, NothingStartsARunWhileTheStartFinishesWhatInterruptedRunsLeft)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    const QString app = run.install(twoPatchChain().patches[0].from);
    GivingBackSolver solver;
    // The window is built by hand because the bench's start would use the bench's own solver.
    // finishInterruptedRuns is then called separately, once the callback has been set.
    ApplicationWindow window(run.services, solver, run.panels, {QStringLiteral("en")});
    QString error;
    ASSERT_TRUE(window.awakeFromNib(error));
    window.show();
    // Starts as true so that a callback that never runs fails the test. Afterwards it is true if
    // even one of the three controls was enabled.
    bool startable = true;
    solver.whileGivingBack = [&] {
        startable = window.dragView()->isEnabled() || window.nameAppSelect()->isEnabled()
            || window.openFileAction()->isEnabled();
        // Every way of starting a run, and of closing the window, tried meanwhile.
        run.panels.answers = {app};
        drop(window.dragView(), {QUrl::fromLocalFile(app)});
        QCoreApplication::processEvents();
        window.openFile();
        // Closing must be refused while files are being given back; the window is expected to be
        // visible afterwards.
        window.close();
    };

    window.finishInterruptedRuns();

    EXPECT_FALSE(startable);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(run.panels.openFolders.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(app)); // never patched
    // The status line reports the solver's count, and See Logs appears although no application was
    // patched.
    EXPECT_EQ(window.pathField()->text(),
              QStringLiteral("Files that an interrupted run had handed to you have been given back: 1"));
    EXPECT_FALSE(window.seeLogButton()->isHidden());
    EXPECT_TRUE(window.dragView()->isEnabled());
    EXPECT_TRUE(window.nameAppSelect()->isEnabled());
}

TEST(ApplicationWindow, TheOpenPanelStartsARunInTheHomeFolder)
{
    WindowBench run;
    ASSERT_TRUE(run.written);
    ApplicationWindow &window = run.startWith(twoPatchChain().patches[0].from);
    const QString app = run.application;

    // No answer has been set, so the panel is cancelled: no status and no path may come of it. Its
    // folder is still recorded, which is why two home folders are expected after the second click.
    QTest::mouseClick(window.nameAppSelect(), Qt::LeftButton); // cancelled
    EXPECT_TRUE(window.pathField()->text().isEmpty());
    EXPECT_TRUE(window.controller().pathOfApp.isEmpty());

    run.panels.answers = {app};
    QTest::mouseClick(window.nameAppSelect(), Qt::LeftButton);
    EXPECT_EQ(run.panels.openFolders, QStringList({run.services.home, run.services.home}));
    // Nothing waits here, unlike after a drop, so the run must be over when the click returns.
    EXPECT_EQ(window.pathField()->text(), QStringLiteral("Fake 1.1.app has been successfully patched"));

    // Again on the same path keeps the log: nothing fits the patched application any more.
    const size_t lines = window.controller().errorStr.lines().size();
    window._patchLaunch();
    ASSERT_EQ(run.prompter.asked.size(), 1u);
    EXPECT_EQ(run.prompter.asked.front().title, QStringLiteral("You can't apply the Patch on this File !"));
    // The refusal neither clears the log of the successful run nor adds a line to it.
    EXPECT_EQ(window.controller().errorStr.lines().size(), lines);
}

TEST(ApplicationWindow, TheInformationSheetShowsThePackagesDescription)
{
    struct Case {
        const char *name;
        const char *place; // where Description.rtfd lies in the resources; empty: nowhere
    } const cases[] = {
        {"in the resources", "Description.rtfd"},
        {"in a localized folder only", "en.lproj/Description.rtfd"},
        {"missing", ""},
    };
    // Read once before the loop; the cases differ only in where these bytes are put.
    QFile fixture(QStringLiteral(DURNIX_TEST_FIXTURES "/Description.rtfd/TXT.rtf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray description = fixture.readAll();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PackageSpec spec = twoPatchChain();
        // The launch must not open the sheet by itself, so that its appearance below can only come
        // from seeInfos.
        spec.displayMenu = false;
        WindowBench run(spec);
        // The package's own description is removed first, so the only one left to find is the one
        // the case puts in place. This happens before the start, as in an installed package.
        QDir(run.bench.resources() + QStringLiteral("/Description.rtfd")).removeRecursively();
        if (*c.place)
            run.bench.write(QStringLiteral("Resources/%1/TXT.rtf").arg(QLatin1String(c.place)), description);
        ApplicationWindow &window = run.start();
        InformationSheet &sheet = *window.informationsWindow();
        EXPECT_FALSE(sheet.isVisible());

        window.seeInfos();

        ASSERT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
        EXPECT_TRUE(sheet.infoView()->isReadOnly());
        const QTextDocument &shown = *sheet.infoView()->document();
        if (*c.place) {
            EXPECT_EQ(shown.begin().text(), QStringLiteral("Durnix 1.1 update"));
            EXPECT_TRUE(shown.begin().begin().fragment().charFormat().font().bold());
            EXPECT_EQ(colourOfLine(shown, QStringLiteral("Quit Durnix before updating.")), QColor(196, 26, 22));
            // Accented letters, the euro sign, a dash and curly quotes must come through the RTF
            // reader as single characters.
            EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("Caf\u00e9 \u20ac5 \u2013 \u201cquoted\u201d")));
        } else {
            EXPECT_TRUE(shown.isEmpty());
            // A missing description still opens the sheet, only empty. Launch and opening together
            // write exactly one line to the console.
            EXPECT_EQ(run.bench.console.lines.size(), 1u);
        }
        QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), 1);
    }
}

} // namespace
} // namespace sefrin
