#include "close_session.h"

#include "pagoraviewer.h"
#include "prefsfile.h"
#include "prefswindow.h"
#include "textfield.h"
#include "unixbutton.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Answer = Services::Answer;
constexpr Answer kSave = Answer::Action;
constexpr Answer kDontSave = Answer::Alternate;
constexpr Answer kCancelQuit = Answer::Cancel;

enum class Outcome {
    Hidden, // the window hides, the program runs on
    Stays,  // the window stays shown, the program runs on
    Ended,  // every window closed
};

const QStringList kModel = {"model"};
const QStringList kModelData = {"model", "data"};

TEST(CloseCheck, DecisionTable)
{
    struct Case {
        const char *name;
        bool quitting;       // File > Quit rather than closing the model window
        bool plotOpen;       // another window keeps the program running
        bool changed;
        bool dataChanged;
        std::vector<Answer> answers;
        Outcome outcome;
        QStringList asked;
        bool prefsWritten;
    };
    const Case cases[] = {
        {"close, others remain", false, true, true, true, {}, Outcome::Hidden, {}, false},
        {"close last, nothing unsaved", false, false, false, false, {}, Outcome::Ended, {}, true},
        {"close last, cancel at the model", false, false, true, true, {kCancelQuit}, Outcome::Stays, kModel, false},
        {"close last, cancel at the data", false, false, true, true, {kDontSave, kCancelQuit}, Outcome::Stays, kModelData, false},
        {"close last, don't save either", false, false, true, true, {kDontSave, kDontSave}, Outcome::Ended, kModelData, true},
        {"close last, data only", false, false, false, true, {kDontSave}, Outcome::Ended, {"data"}, true},
        {"quit, nothing unsaved", true, false, false, false, {}, Outcome::Ended, {}, true},
        {"quit with the plot open, nothing unsaved", true, true, false, false, {}, Outcome::Ended, {}, true},
        {"quit, cancel", true, true, true, false, {kCancelQuit}, Outcome::Stays, kModel, false},
        {"quit, don't save either", true, true, true, true, {kDontSave, kDontSave}, Outcome::Ended, kModelData, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        if (c.plotOpen)
            session.openPlotWindow();
        session.mt().state.changed = c.changed;
        session.mt().state.dataChanged = c.dataChanged;
        session.services().messageAnswers.assign(c.answers.begin(), c.answers.end());

        if (c.quitting)
            session.app().Quit();
        else
            session.mt().Close();
        session.runQueued();

        EXPECT_EQ(session.questions(), c.asked);
        EXPECT_EQ(session.services().unanswered, 0);
        EXPECT_EQ(session.ended(), c.outcome == Outcome::Ended);
        if (c.outcome != Outcome::Ended) {
            ASSERT_TRUE(session.modelWindowOpen());
            EXPECT_EQ(session.mt().Visible(), c.outcome == Outcome::Stays);
            EXPECT_EQ(session.mt().state.changed, c.changed);  // nothing was saved
        }
        EXPECT_EQ(session.prefsDialogsShown(), c.prefsWritten ? 1 : 0);
        EXPECT_EQ(!session.prefsText().isEmpty(), c.prefsWritten);
    }
}

TEST(CloseCheck, PromptTexts)
{
    CloseSession session;
    session.mt().state.dataChanged = true;
    session.services().messageAnswers = {kCancelQuit, kCancelQuit};
    session.mt().Close();
    session.app().Quit();
    ASSERT_EQ(session.services().dialogs.size(), 2);
    const MessageDialog &model = session.services().dialogs[0];
    EXPECT_EQ(model.Icon, MessageDialog::IconCaution);
    EXPECT_EQ(model.Message, "Do you want to save changes to the model before closing?");
    EXPECT_EQ(model.Explanation, "If you don't save, your changes will be lost. ");
    EXPECT_EQ(model.ActionButton.Caption, "Save");
    EXPECT_EQ(model.AlternateActionButton.Caption, "Don't Save");
    EXPECT_TRUE(model.AlternateActionButton.Visible);
    EXPECT_EQ(model.CancelButton.Caption, "Cancel Quit");  // also when only closing
    EXPECT_TRUE(model.CancelButton.Visible);
    EXPECT_EQ(session.services().dialogs[1].Message, "Do you want to save changes to the model before closing?");
}

TEST(CloseCheck, HiddenWindowKeepsItsStateAndShowsAgain)
{
    CloseSession session;
    session.openPlotWindow();
    ASSERT_TRUE(engine::setGeometry(session.mt().state, {.firstSpacing = 2.5}));
    session.mt().Close();
    ASSERT_FALSE(session.mt().Visible());
    session.mt().Show();
    EXPECT_TRUE(session.mt().Visible());
    EXPECT_EQ(session.mt().state.firstSpacing(), 2.5);
    EXPECT_TRUE(session.mt().state.changed);
    EXPECT_TRUE(session.mt().myPlotWindow);
    EXPECT_TRUE(session.questions().isEmpty());
}

TEST(CloseCheck, HelpWindowAloneDoesNotKeepTheProgramRunning)
{
    struct Case { const char *name; bool plotOpen; Outcome outcome; QStringList asked; };
    const Case cases[] = {
        {"help window only", false, Outcome::Ended, kModel},
        {"help and plot windows", true, Outcome::Hidden, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        session.openHelpWindow();
        if (c.plotOpen)
            session.openPlotWindow();
        session.services().messageAnswers = {kDontSave};
        session.mt().Close();
        session.runQueued();
        EXPECT_EQ(session.questions(), c.asked);
        EXPECT_EQ(session.ended(), c.outcome == Outcome::Ended);  // the help window goes with it
        if (c.outcome == Outcome::Hidden) {
            EXPECT_FALSE(session.mt().Visible());
        }
    }
}

TEST(CloseCheck, QuitWhileHiddenStillAsks)
{
    CloseSession session;
    session.openPlotWindow();
    session.mt().state.dataChanged = true;
    session.mt().Close();
    ASSERT_TRUE(session.questions().isEmpty());
    session.services().messageAnswers = {kDontSave, kDontSave};
    session.app().Quit();
    EXPECT_EQ(session.questions(), kModelData);
    EXPECT_TRUE(session.ended());
    EXPECT_EQ(session.prefsDialogsShown(), 1);
}

// The plot window is the last one beside the hidden model window: closing it ends the program,
// after the model window's questions, or with "Cancel Quit" leaves it running: hidden beside
// the help window, shown again when it would leave nothing on screen.
TEST(CloseCheck, LastOtherWindowClosing)
{
    struct Case { const char *name; bool helpOpen; Answer answer; bool ends; };
    const Case cases[] = {
        {"don't save", false, kDontSave, true},
        {"cancel quit", false, kCancelQuit, false},
        {"help window left, don't save", true, kDontSave, true},
        {"help window left, cancel quit", true, kCancelQuit, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        if (c.helpOpen)
            session.openHelpWindow();
        Window *plot = session.openPlotWindow();
        session.mt().Close();
        ASSERT_FALSE(session.mt().Visible());
        session.services().messageAnswers = {c.answer};
        plot->Close();
        session.runQueued();
        EXPECT_EQ(session.questions(), kModel);
        EXPECT_EQ(session.ended(), c.ends);
        EXPECT_EQ(session.prefsDialogsShown(), c.ends ? 1 : 0);
        if (!c.ends) {
            ASSERT_TRUE(session.modelWindowOpen());
            EXPECT_EQ(session.mt().Visible(), !c.helpOpen);
            EXPECT_EQ(WindowCount(), c.helpOpen ? 2 : 1);
        }
    }
}

// The end of the program that a close asks for comes once that close has returned: no question
// is asked and no window closes under the handlers of a close that is still running.
TEST(CloseCheck, TheEndComesOnceTheCloseThatAskedForItHasReturned)
{
    struct Case { const char *name; bool closeThePlot; Answer answer; bool ends; };
    const Case cases[] = {
        {"the plot beside the hidden model window, don't save", true, kDontSave, true},
        {"the plot beside the hidden model window, cancel quit", true, kCancelQuit, false},
        {"the last window, the model window, don't save", false, kDontSave, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        Window *plot = c.closeThePlot ? session.openPlotWindow() : nullptr;
        if (plot)
            session.mt().Close();
        session.services().messageAnswers = {c.answer};

        if (plot) {
            plot->Close();
            EXPECT_TRUE(plot->isClosed());
            EXPECT_TRUE(session.questions().isEmpty());
        } else {
            session.mt().Close();
            EXPECT_EQ(session.questions(), kModel); // its own check asks, then the end waits
            EXPECT_TRUE(session.modelWindowOpen());
        }
        EXPECT_FALSE(session.ended());
        EXPECT_EQ(session.prefsDialogsShown(), 0);

        session.runQueued();
        EXPECT_EQ(session.questions(), kModel);
        EXPECT_EQ(session.ended(), c.ends);
        EXPECT_EQ(session.prefsDialogsShown(), c.ends ? 1 : 0);
    }
}

// The ninth line holds the open plot window's bounds, or those it left behind.
TEST(CloseCheck, PreferencesAtQuitHoldThePlotBounds)
{
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "plot closed before" : "plot open");
        CloseSession session;
        Window *plot = session.openPlotWindow();
        plot->setTop(120);
        plot->setLeft(140);
        plot->setHeight(300);
        plot->setWidth(500);
        const QByteArray line = QByteArray("plotWindow,") + QByteArray::number(plot->Top()) + ","
                                + QByteArray::number(plot->Left()) + ",300,500\n";
        if (closeFirst)
            plot->Close();
        session.mt().state.changed = false;
        session.app().Quit();
        EXPECT_TRUE(session.prefsText().endsWith(line)) << session.prefsText().toStdString();
    }
}

} // namespace

namespace {

// "Save" shows the save dialog; a cancelled dialog or a file that cannot be written asks the
// same question again, a written file goes on to the next question.
TEST(CloseCheck, SaveAnswers)
{
    struct Case {
        const char *name;
        std::vector<Answer> answers;
        std::vector<const char *> files;  // save dialog answers: a name in the folder, "" cancels,
                                          // "gone/" names a folder that does not exist
        QStringList asked;
        bool ends;
        bool modelSaved;
        bool dataSaved;
        bool failureShown;  // the failed save named its file in a message
    };
    const Case cases[] = {
        {"save both", {kSave, kSave}, {"model.txt", "data.txt"}, kModelData, true, true, true, false},
        {"save the model, cancel at the data", {kSave, kCancelQuit}, {"model.txt"}, kModelData, false, true, false, false},
        {"save dialog cancelled asks again", {kSave, kDontSave, kDontSave}, {""}, {"model", "model", "data"}, true, false, false, false},
        {"failed model save asks again", {kSave, kDontSave, kDontSave}, {"gone/model.txt"}, {"model", "model", "data"}, true, false, false, true},
        {"failed data save asks again", {kDontSave, kSave, kCancelQuit}, {"gone/data.txt"}, {"model", "data", "data"}, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        session.mt().state.dataChanged = true;
        const QString folder = session.config().path();
        session.services().messageAnswers.assign(c.answers.begin(), c.answers.end());
        for (const char *file : c.files)
            session.services().saveAnswers.push_back(*file ? FolderItem(folder + '/' + file) : FolderItem());

        session.mt().Close();
        session.runQueued();

        EXPECT_EQ(session.questions(), c.asked);
        EXPECT_EQ(session.services().unanswered, 0);
        EXPECT_EQ(session.ended(), c.ends);
        EXPECT_EQ(session.services().messages.size(), c.failureShown ? 1 : 0);
        EXPECT_EQ(QFile::exists(folder + "/model.txt"), c.modelSaved);
        EXPECT_EQ(QFile::exists(folder + "/data.txt"), c.dataSaved);
        if (!c.ends) {
            EXPECT_EQ(session.mt().state.changed, !c.modelSaved);
            EXPECT_TRUE(session.mt().state.dataChanged);
        }
        const QStringList proposed = session.services().saveRequests;
        for (const QString &request : proposed)
            EXPECT_TRUE(request == "application/text|myDurnixModel" || request == "application/text|myDurnixData");
    }
}

} // namespace

namespace {

// The dialog's save at quit closes the dialog, and its close asks the model window whether the
// program ends: that must neither ask the questions again nor write the file twice.
TEST(CloseCheck, PreferencesDialogAtTheEnd)
{
    struct Case { const char *name; bool quit; int dialogsShown; };
    const Case cases[] = {
        {"quit with the dialog open", true, 1},
        {"OK in the dialog, the hidden model window left alone", false, 2},  // OK's save, then the quit's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        Window *plot = session.openPlotWindow();
        session.mt().Close();
        PrefsWindow *prefs = PrefsWindow::instance(session.mt());
        prefs->IterationEditField()->setText("44");
        plot->Close();  // nothing asked yet: the dialog keeps the program running
        ASSERT_TRUE(session.questions().isEmpty());
        session.services().messageAnswers = {kDontSave};

        if (c.quit)
            session.app().Quit();
        else
            prefs->OKButton()->Push();
        session.runQueued();

        EXPECT_EQ(session.questions(), kModel);
        EXPECT_EQ(session.services().unanswered, 0);
        EXPECT_TRUE(session.ended());
        EXPECT_EQ(session.prefsDialogsShown(), c.dialogsShown);
        EXPECT_TRUE(session.prefsText().contains("Iterations,44\n"));
    }
}

} // namespace

namespace {

// Hidden beside a help window and the dialog: when the quit's save closes the dialog, the help
// window is the only other one left, yet the model window is not closed from inside its own
// close check; the quit closes it.
TEST(CloseCheck, DialogClosedByTheQuitLeavesTheModelWindowToTheQuit)
{
    CloseSession session;
    session.openHelpWindow();
    PrefsWindow *prefs = PrefsWindow::instance(session.mt());
    session.mt().Close();
    ASSERT_FALSE(session.mt().Visible());
    bool modelClosedWithTheDialog = true;
    QObject::connect(prefs, &Window::closed, [&] { modelClosedWithTheDialog = session.mt().isClosed(); });
    session.services().messageAnswers = {kDontSave};
    session.app().Quit();
    EXPECT_FALSE(modelClosedWithTheDialog);
    EXPECT_EQ(session.questions(), kModel);
    EXPECT_TRUE(session.ended());
}

} // namespace
