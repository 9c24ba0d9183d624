// File > Open...: the chosen file is recognised and handed to the model window.

#include "app.h"
#include "filekinds.h"
#include "findmodelwindow.h"
#include "folderitem.h"
#include "listbox.h"
#include "menu.h"
#include "menuitem.h"
#include "modeltable.h"
#include "scriptedservices.h"
#include "textfield.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

// Only composes the path; whether the file exists is not checked here. DURNIX_TEST_FIXTURES must
// be a string literal, because it is joined with the slash at compile time.
FolderItem fixture(const QString &name)
{
    return FolderItem(QStringLiteral(DURNIX_TEST_FIXTURES "/") + name);
}

// These texts are compared with the recorded messages character for character, including the two
// spaces before "Sorry" in the next one.
const QString missingParts = QStringLiteral("File was missing needed parts for defining data or model");
const QString readError = QStringLiteral("Error reading this file.  Sorry.");
const QString ignoredSounding = QStringLiteral("A sounding line with an index outside 1 to 19 was ignored");

// What a model window shows of the model and the data that a file may bring.
struct Shown {
    QString title;
    int layers;
    int numSpacings;
    double firstSpacing;
    // The array type as a plain int, so that the value can be written to a stream.
    int whichArray;

    bool operator==(const Shown &) const = default;
};

// The initialisers follow the order of the fields in Shown; a field added there needs its value at
// the same place here.
Shown shownBy(const ModelTable &mt)
{
    return {mt.Title(), mt.state.layers.upperBound(), mt.state.numSpacings(), mt.state.firstSpacing(),
            int(mt.state.whichArray)};
}

// GoogleTest finds this operator through the type's namespace and prints a failed comparison as
// readable values instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << s.title.toStdString() << ", " << s.layers << " layers, " << s.numSpacings
               << " soundings from " << s.firstSpacing << " m, array " << s.whichArray;
}

class FileOpen : public ::testing::Test {
protected:
    // Deletes the windows a test leaves behind, such as one the application opened itself, so that
    // the next test starts with none. The body runs before the members are destroyed, so app and
    // the services still exist while the windows go.
    ~FileOpen() override
    {
        for (ModelTable *window : Utilities::modelWindows())
            delete window;
    }

    // Declared before app, so the scripted services are in place when the application is
    // constructed and outlive it.
    ScopedScriptedServices s;
    App app;
};

// What a new model window shows. A case expecting this value proves that the file changed none of
// these five things.
const Shown untouched{"Model Table", 1, 19, 1, 0};

} // namespace

TEST_F(FileOpen, HandsEachKindToTheModelWindow)
{
    struct Case {
        const char *file;
        // True goes with the two messages that reject a file outright. False does not prove that
        // something was read: the sounding-zero file returns false, yet gives a message and leaves
        // the window untouched.
        bool result;
        QStringList messages;
        Shown shown;
    } const cases[] = {
        {"filetype_model.txt", false, {}, {"filetype_model.txt", 2, 19, 1, 0}},
        {"filetype_data.txt", false, {}, {"filetype_data.txt", 1, 3, 1, 1}},
        {"filetype_modelanddata.txt", false, {}, {"filetype_modelanddata.txt", 2, 3, 2, 0}},
        {"filetype_model_cr.txt", false, {}, {"filetype_model_cr.txt", 2, 19, 1, 0}},
        {"filetype_data_crlf.txt", false, {}, {"filetype_data_crlf.txt", 1, 3, 1, 0}},
        {"filetype_geophonemodel.txt", true, {missingParts}, untouched},
        {"filetype_geophonedata.txt", true, {missingParts}, untouched},
        {"filetype_separationdata.txt", true, {missingParts}, untouched},
        {"filetype_separationmodel.txt", true, {missingParts}, untouched},
        {"filetype_none.txt", true, {missingParts}, untouched},
        {"filetype_data_novalues.txt", true, {missingParts}, untouched}, // data saved without a value
        {"filetype_empty.txt", true, {missingParts}, untouched},
        {"filetype_data_soundingzero.txt", false, {ignoredSounding}, untouched}, // one box, no more
        {"filetype_missing.txt", true, {readError}, untouched},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // A new set for each case, so that the recorded types and messages are those of this case
        // alone.
        ScopedScriptedServices answers;
        // The window exists before the file is opened and is destroyed before the answers, being
        // declared after them.
        std::unique_ptr<ModelTable> mt(ModelTable::instance());
        answers->openAnswers.push_back(fixture(QString::fromLatin1(c.file)));
        answers->messageAnswers = {Services::Answer::Alternate}; // the default model unsaved: Don't Save
        EXPECT_EQ(app.FileOpenModel_Action(), c.result);
        // One entry means that the dialog was asked for once, and for plain text files.
        EXPECT_EQ(answers->openTypes, QStringList{"text/plain"});
        EXPECT_EQ(answers->messages, c.messages);
        // The file went into the window already open; no second one was made.
        EXPECT_EQ(Utilities::modelWindows(), QList<ModelTable *>{mt.get()});
        EXPECT_EQ(shownBy(*mt), c.shown);
    }
}

// A file of model and data whose model is refused: the data are not read, and the window that
// was to receive them closes as its close box would close it, with its save questions.
TEST_F(FileOpen, ARefusedModelPartClosesTheReceivingWindow)
{
    // The layer message is expected twice and then the one for the whole model. No message about
    // soundings follows, since the data part is not read.
    const QStringList refused = {"A layer line with a layer number outside 1 to 100 was ignored",
                                 "A layer line with a layer number outside 1 to 100 was ignored",
                                 "No layer could be read from this file"};
    struct Case {
        const char *name;
        Services::Answer answer; // to the question about the unsaved model
        bool closed;
    } const cases[] = {
        {"Don't Save", Services::Answer::Alternate, true},
        {"Cancel Quit", Services::Answer::Cancel, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices answers;
        // A QPointer turns null when the window is destroyed elsewhere, so the delete at the end
        // of the round cannot hit a window that has already gone.
        QPointer<ModelTable> mt = ModelTable::instance();
        answers->openAnswers.push_back(fixture(QStringLiteral("filetype_modelanddata_badlayers.txt")));
        answers->messageAnswers.push_back(c.answer);
        EXPECT_FALSE(app.FileOpenModel_Action());
        QCoreApplication::sendPostedEvents(); // the end of the program that the close asked for
        EXPECT_EQ(answers->messages, refused);
        // The save question is recorded among the dialogs, apart from the plain messages compared
        // above.
        ASSERT_EQ(answers->dialogs.size(), 1);
        EXPECT_EQ(answers->dialogs[0].Message, "Do you want to save changes to the model before closing?");
        // Closing does not destroy the window at once, so its state can still be asked for in both
        // cases.
        ASSERT_TRUE(mt);
        EXPECT_EQ(mt->isClosed(), c.closed);
        if (!c.closed) {
            EXPECT_EQ(shownBy(*mt), untouched);
        }
        // Deferred deletions have to be requested by their event type here, because no event loop
        // is running to carry them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Destroys the window if it is still there, as after Cancel Quit; deleting a null pointer
        // does nothing.
        delete mt.data();
    }
}

// Opening a pipe for reading normally waits for a writer, and this test has none. The file
// therefore has to be refused before such a wait, with the same message as an unreadable file.
TEST_F(FileOpen, ANamedPipeIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const FolderItem pipe(folder.filePath(QStringLiteral("pipe.txt")));
    ASSERT_EQ(mkfifo(pipe.NativePath().constData(), 0600), 0);
    std::unique_ptr<ModelTable> mt(ModelTable::instance());
    s->openAnswers.push_back(pipe);
    EXPECT_TRUE(app.FileOpenModel_Action());
    EXPECT_EQ(s->messages, QStringList{readError});
    EXPECT_EQ(shownBy(*mt), untouched);
}

TEST_F(FileOpen, CancelledDialogDoesNothing)
{
    EXPECT_FALSE(app.FileOpenModel_Action());
    EXPECT_TRUE(s->messages.isEmpty());
    // No answer was scripted for the open dialog; the request is counted as unanswered and acts as
    // a cancel.
    EXPECT_EQ(s->unanswered, 1);
    EXPECT_TRUE(Utilities::modelWindows().isEmpty());
}

TEST_F(FileOpen, OpensANewModelWindowWhenNoneIsOpen)
{
    s->openAnswers.push_back(fixture(QStringLiteral("filetype_modelanddata.txt")));
    EXPECT_FALSE(app.FileOpenModel_Action());
    const QList<ModelTable *> windows = Utilities::modelWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(shownBy(*windows[0]), (Shown{"filetype_modelanddata.txt", 2, 3, 2, 0}));
    // The cells show that the values reached both tables, written with three significant digits.
    EXPECT_EQ(windows[0]->ListBox1()->Cell(0, 1), "10.0");
    EXPECT_EQ(windows[0]->TimesListBox()->Cell(1, 1), "60.0");
}

TEST_F(FileOpen, TheModelWindowDeclinesAndTheApplicationOpens)
{
    // Without its handlers the application could not take the menu command dispatched below.
    app.AddMenuHandlers();
    std::unique_ptr<ModelTable> mt(ModelTable::instance());
    s->openAnswers.push_back(fixture(QStringLiteral("filetype_model.txt")));
    s->messageAnswers = {Services::Answer::Alternate}; // the default model unsaved: Don't Save
    // False from the window leaves the command to the application. The scripted file is still
    // waiting, and the title at the end shows that the dispatched command used it.
    EXPECT_FALSE(mt->FileOpenModel_Action());
    // Brings the items' enabled state up to date before it is checked.
    Application::EnableMenuItems();
    const MenuItem *open = Menu::instance()->Child(QStringLiteral("FileOpenModel"));
    ASSERT_TRUE(open->Enabled());
    Application::DispatchMenuCommand(*open);
    EXPECT_EQ(mt->Title(), "filetype_model.txt");
}

// The plain window is shown last, so the search has to pass over it by type. With no window at all
// the result is null.
TEST_F(FileOpen, FindModelWindowSkipsOtherWindows)
{
    EXPECT_EQ(Utilities::findModelWindow(), nullptr);
    std::unique_ptr<ModelTable> mt(ModelTable::instance());
    std::unique_ptr<Window> other = std::make_unique<Window>();
    other->Show();
    EXPECT_EQ(Utilities::findModelWindow(), mt.get());
}

// The list puts the window made last first. findModelWindow returns that first entry, whereas
// opening a file fills the last one, so the two must not be taken for the same choice.
TEST_F(FileOpen, TheModelWindowFurthestBackTakesTheFile)
{
    std::unique_ptr<ModelTable> back = std::make_unique<ModelTable>();
    std::unique_ptr<ModelTable> front = std::make_unique<ModelTable>();
    ASSERT_EQ(Utilities::modelWindows(), (QList<ModelTable *>{front.get(), back.get()}));
    EXPECT_EQ(Utilities::findModelWindow(), front.get());
    s->openAnswers.push_back(fixture(QStringLiteral("filetype_data.txt")));
    EXPECT_FALSE(app.FileOpenModel_Action());
    EXPECT_EQ(back->Title(), "filetype_data.txt");
    EXPECT_EQ(front->Title(), "Model Table");
}
