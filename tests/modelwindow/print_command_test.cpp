/*
 * Runs the print command on a model window with scripted dialog answers and compares its result,
 * the stored page settings, the answers used up and the first two lines of the recorded page. A
 * cancelled dialog must leave the settings as they were and produce no print job. The answers are
 * queued before the command, since the dialogs are answered while it runs.
 */
#include "close_session.h"

#include "printjob.h"
#include "utilities.h"

#include <gtest/gtest.h>

namespace {

using SetupAnswer = ScriptedServices::SetupAnswer;

// File > Print: the page setup comes first while the run has none, then the print dialog; the
// page is printed at the setup's resolution (72 when it names none).
TEST(PrintCommand, PageSetupOncePrintDialogEachTime)
{
    struct Case {
        const char *name;
        QString pageSettings;            // PrintJob::PageSettings before the command
        std::vector<SetupAnswer> pageSetup;
        SetupAnswer print;
        bool printed;
        QString pageSettingsAfter;
        QStringList head;                // where the resolution puts the title and the next line
    };
    // The recorded page is 2400 pixels wide.
    const QStringList at300 = {
        "DrawString 'Model Table' 1008,70 wrap 0 font System 58.33333333 bold #000000",
        "DrawString '19 Soundings spaced 6.00 to a decade' 62,140 wrap 0 font System 50 #000000"};
    // The 14 and 12 point letters scale with dpi / 72, so at 300 they are 58.33 and 50 pixels. The
    // centred title moves too: 11 characters of 0.6 x 14 are 92.4 wide, and (2400 - 92.4) / 2
    // gives 1154.
    const QStringList at72 = {
        "DrawString 'Model Table' 1154,17 wrap 0 font System 14 bold #000000",
        "DrawString '19 Soundings spaced 6.00 to a decade' 15,34 wrap 0 font System 12 #000000"};
    const Case cases[] = {
        {"first print asks for the page", "", {ScriptedServices::confirmed("resolution=300")},
         ScriptedServices::confirmed(), true, "resolution=300", at300},
        {"stored page setup is used", "resolution=300", {}, ScriptedServices::confirmed(), true, "resolution=300", at300},
        {"no resolution named", "paper=A4", {}, ScriptedServices::confirmed(), true, "paper=A4", at72},
        {"page setup cancelled", "", {ScriptedServices::cancelled()}, ScriptedServices::confirmed(), false, "", {}},
        {"print cancelled", "resolution=300", {}, ScriptedServices::cancelled(), false, "resolution=300", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        Utilities::SetFonts();
        // PageSettings is static and outlives the session, so each case has to set its own start.
        PrintJob::PageSettings = c.pageSettings;
        session.services().pageSetupAnswers.assign(c.pageSetup.begin(), c.pageSetup.end());
        session.services().printAnswers = {c.print};

        EXPECT_EQ(session.mt().FilePrint_Action(), c.printed);
        EXPECT_EQ(PrintJob::PageSettings, c.pageSettingsAfter);
        EXPECT_TRUE(session.services().pageSetupAnswers.empty());
        EXPECT_EQ(session.services().unanswered, 0);
        // The test for an empty list comes first because front() needs an element.
        const bool printDialogShown = c.pageSetup.empty() || c.pageSetup.front().confirmed;
        // An answer left in the queue means the print dialog never came, as after a cancelled page
        // setup.
        EXPECT_EQ(session.services().printAnswers.empty(), printDialogShown);
        ASSERT_EQ(session.services().printJobs.size(), c.printed ? 1 : 0);
        if (c.printed) {
            const QStringList &page = *session.services().printJobs.front();
            EXPECT_EQ(page.mid(0, 2), c.head);
        }
    }
}

} // namespace
