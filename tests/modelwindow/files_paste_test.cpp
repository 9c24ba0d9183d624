// Edit > Paste Model Values: the calculated values become the observed data, after the
// question that protects unsaved data.

#include "files_window.h"

#include "listbox.h"
#include "textfield.h"
#include "messagedialog.h"

#include <QFile>

#include <vector>

namespace {

using Answer = Services::Answer;
// The names follow the button captions checked in TheQuestionAsShown: the action button saves, the
// alternate button overwrites and the cancel button gives up the paste.
const Answer SaveData = Answer::Action;
const Answer Overwrite = Answer::Alternate;
const Answer CancelPaste = Answer::Cancel;

} // namespace

class PasteModelValuesCommand : public FilesWindowTest {
protected:
    // Records both outcomes a test can end in, the data as opened and the data after a paste, as
    // numbers and as cell texts. This has to happen before any paste, because a paste replaces the
    // observed values.
    void SetUp() override
    {
        ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_count5.txt"))));
        m_observed = observedValues();
        for (int i = 1; i <= mt->state.numSpacings(); ++i)
            m_calculated.push_back(mt->state.sounding(i).appResistivity);
        m_observedCells = columnOf(mt->TimesListBox(), 1);
        // Soundings count from 1 and the vector from 0, hence i - 1. The cells are compared as
        // formatted text, which may carry fewer digits than the values.
        for (int i = 1; i <= mt->state.numSpacings(); ++i)
            m_calculatedCells << mt->formattedString(m_calculated[i - 1]);
    }

    std::vector<double> m_observed;
    std::vector<double> m_calculated;
    QStringList m_observedCells;
    QStringList m_calculatedCells;
};

TEST_F(PasteModelValuesCommand, EveryAnswerToTheQuestion)
{
    // The first place can be written; the second lies in /proc, where no file can be created even
    // by root, so saving there fails and brings a message.
    const FolderItem saved = temporaryFile(QStringLiteral("saved.txt"));
    const FolderItem readOnly(QStringLiteral("/proc/myDurnixData.txt"));
    struct Case {
        const char *name;
        bool unsaved;
        std::vector<Answer> answers;
        std::vector<FolderItem> places; // of the save dialogs; null cancels
        // A save that is cancelled or fails leads back to the question, so such a case counts two
        // questions and needs two answers.
        int questions;
        bool pasted;
        bool written;                   // the old data were written to saved.txt
        int messages;
    } const cases[] = {
        {"saved data: no question", false, {}, {}, 0, true, false, 0},
        {"Cancel Paste", true, {CancelPaste}, {}, 1, false, false, 0},
        {"Overwrite", true, {Overwrite}, {}, 1, true, false, 0},
        {"Save Data", true, {SaveData}, {saved}, 1, true, true, 0},
        {"Save Data, the dialog cancelled, then Cancel Paste", true, {SaveData, CancelPaste}, {FolderItem()}, 2,
         false, false, 0},
        {"Save Data, the dialog cancelled, then Save Data", true, {SaveData, SaveData}, {FolderItem(), saved}, 2,
         true, true, 0},
        {"Save Data that fails, then Overwrite", true, {SaveData, Overwrite}, {readOnly}, 2, true, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the fixture again undoes the paste and the change of title left by the previous
        // case.
        ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_count5.txt"))));
        // Without this, a file written by an earlier case would hide that the present one wrote
        // nothing.
        QFile::remove(saved.AbsolutePath());
        // Fresh services for each case, so that the dialogs and messages of one case are not
        // counted in the next.
        ScopedScriptedServices answers;
        answers->messageAnswers.assign(c.answers.begin(), c.answers.end());
        answers->saveAnswers.assign(c.places.begin(), c.places.end());
        // Set after OpenData and directly on the state, so the flag alone decides whether the
        // question comes up; the data themselves are the same in all cases.
        mt->state.dataChanged = c.unsaved;

        choose("EditPasteModelValues");

        EXPECT_EQ(answers->dialogs.size(), c.questions);
        EXPECT_EQ(answers->unanswered, 0);
        EXPECT_EQ(answers->messages.size(), c.messages);
        EXPECT_EQ(observedValues(), c.pasted ? m_calculated : m_observed);
        EXPECT_EQ(columnOf(mt->TimesListBox(), 1), c.pasted ? m_calculatedCells : m_observedCells);
        // Saving first does not leave the window unchanged: "Save Data" writes the old data, then
        // the paste makes new unsaved ones. A cancelled paste keeps the flag it started with.
        EXPECT_EQ(mt->state.dataChanged, c.pasted || c.unsaved);
        EXPECT_EQ(mt->isModified(), mt->state.dataChanged || mt->state.changed);
        // The file must hold the old values 50 and 70, which shows that saving comes before
        // pasting. Five soundings are announced but just the first and third have lines. With six
        // spacings in a decade starting at 1, the third lies at 10^(2/6) = 2.154435.
        EXPECT_EQ(contentOf(saved), c.written ? QByteArray::fromStdString(
                                                     "NumberSoundings,5\nfirstSpacing,1\nSpacingsInDecade,6\nArrayType,0\n"
                                                     "Sounding,1,1,50\nSounding,3,2.154435,70\n")
                                              : QByteArray("<missing>"));
        // The window takes the name of the saved file even though the paste that follows changes
        // the data again.
        EXPECT_EQ(mt->Title(), c.written ? "saved.txt" : "files_data_count5.txt");
        // Passes without a check in the cases that never reach a save dialog.
        for (const QString &request : answers->saveRequests)
            EXPECT_EQ(request, "application/text|myDurnixData");
    }
}

TEST_F(PasteModelValuesCommand, TheQuestionAsShown)
{
    mt->state.dataChanged = true;
    // The answer has to be queued before the command runs, because the question is answered while
    // the command is still under way.
    s->messageAnswers.push_back(CancelPaste);
    // Calls the handler directly instead of through the menu, to see its result: a cancelled paste
    // returns false.
    EXPECT_FALSE(mt->EditPasteModelValues_Action());
    ASSERT_EQ(s->dialogs.size(), 1);
    const MessageDialog &question = s->dialogs[0];
    EXPECT_EQ(question.Icon, MessageDialog::IconCaution);
    EXPECT_EQ(question.Message, "Do you want to save changes to the data before pasting model values");
    // The space at the end belongs to the expected text.
    EXPECT_EQ(question.Explanation, "If you don't save, your current data will be lost. ");
    EXPECT_EQ(question.ActionButton.Caption, "Save Data");
    EXPECT_EQ(question.CancelButton.Caption, "Cancel Paste");
    EXPECT_TRUE(question.CancelButton.Visible);
    EXPECT_EQ(question.AlternateActionButton.Caption, "Overwrite");
    EXPECT_TRUE(question.AlternateActionButton.Visible);
}

TEST_F(PasteModelValuesCommand, OnlyTheRowsPresentArePasted)
{
    // Rows count from 0, so this takes away the last of the five rows while the survey still has
    // five spacings. The paste has to follow the table's rows and not the number of spacings.
    mt->TimesListBox()->RemoveRow(4);
    choose("EditPasteModelValues");
    const std::vector<double> observed = observedValues();
    EXPECT_EQ(std::vector<double>(observed.begin(), observed.begin() + 4),
              std::vector<double>(m_calculated.begin(), m_calculated.begin() + 4));
    // The fifth value has no row any more and keeps what was observed, not the calculated value.
    EXPECT_EQ(observed[4], m_observed[4]);
}
