/*
 * Checks the model window's geometry, opening contents and lookup through the live controls. One
 * table of expected values drives the first test; the later ones resize the window, read the state
 * of a fresh one, and close it to see the accessor make another. Each test builds its own
 * ModelTableUser, which opens a ModelTable, so no test depends on what an earlier one did to its
 * window.
 */
#include "modeltableuser.h"

#include "imagewell.h"
#include "label.h"
#include "listbox.h"
#include "popupmenu.h"
#include "unixbutton.h"
#include "textfield.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// What the user reads on a control: a label's or field's text, a button's caption, a list's
// headings or a popup's items, joined by "|".
QString shownText(RectControl *control)
{
    if (auto *label = dynamic_cast<Label *>(control))
        return label->Text();
    if (auto *field = dynamic_cast<TextField *>(control))
        return field->Text();
    if (auto *button = dynamic_cast<PushButton *>(control))
        return button->Caption();
    // Reached only when the control is no label, field or button. A control that is neither list
    // nor popup leaves the parts empty and yields an empty string, which is what the CautionBox
    // row expects.
    QStringList parts;
    if (auto *list = dynamic_cast<Listbox *>(control))
        for (int column = 0; column < list->ColumnCount(); ++column)
            parts << list->Heading(column);
    if (auto *popup = dynamic_cast<PopupMenu *>(control))
        for (int row = 0; row < popup->ListCount(); ++row)
            parts << popup->List(row);
    return parts.join(u'|');
}

// The expected state of one control. A control locked at two opposite edges stretches with the
// window, while one locked only at the right moves with that edge.
struct Control {
    const char *name;
    int left, top, width, height;
    bool lockLeft, lockTop, lockRight, lockBottom;
    int tabIndex;
    bool enabled, visible;
    const char *text; // after the window has opened
};

// The order of the rows does not matter, since each control is found by its name. Tab indexes are
// not unique: the five push buttons share 0 with StaticText1.
const Control controls[] = {
    {"StaticText1", 20, 14, 159, 20, true, true, false, false, 0, true, true, "Number of spacings:"},
    {"EditNumSpacing", 150, 13, 80, 22, true, true, false, false, 1, true, true, "19"},
    {"StaticText2", 20, 38, 130, 20, true, true, false, false, 2, true, true, "First spacing (m):"},
    {"EditFirstSpacing", 150, 37, 80, 22, true, true, false, false, 3, true, true, "1"},
    {"StaticText3", 20, 63, 159, 20, true, true, false, false, 4, true, true, "Spacings/decade:"},
    {"EditGeophoneSpace", 150, 62, 80, 22, true, true, false, false, 5, false, true, "6"},
    {"ListBox1", 9, 95, 498, 100, true, true, true, false, 6, true, true, "Layer|Thickness (m)|Resistivity (ohm-m)"},
    {"AddLayerButton", 20, 207, 107, 20, true, true, false, false, 0, true, true, "Add Layer"},
    {"DeleteLayerButton", 177, 207, 137, 20, true, true, false, false, 0, false, true, "Delete Layer"},
    // The open handler's rebuild has renamed the first heading.
    {"TimesListBox", 9, 303, 498, 121, true, true, true, true, 7, true, true, "Spacing Distance (m)|Observed (ohm-m)|Calculated (ohm-m)"},
    {"CalcButton", 20, 239, 164, 20, true, true, false, false, 0, true, true, "Calculate from model"},
    {"CautionBox", 427, 13, 75, 75, false, true, true, false, 8, true, false, ""},
    {"FromPlotButton", 202, 239, 118, 20, true, true, false, false, 0, true, true, "Invert Data"},
    // The first forward run has written the status line and the EM31 line.
    {"StatusText", 242, 38, 173, 45, true, true, true, false, 9, true, true, "Model shown produced times and curves\nRMS: 0"},
    {"ArrayPopup", 242, 14, 163, 20, true, true, false, false, 10, true, true, "Wenner|Schlumberger"},
    {"FixValueButton", 336, 207, 69, 20, true, true, false, false, 0, false, true, "Fix"},
    {"EM31text", 9, 271, 305, 20, true, true, false, false, 11, true, true, "EM31 style apparent conductivity: 10.0 mS/m"},
};

} // namespace

// The rows hold only at the opening size of 522 by 449, because locked controls follow the
// window's edges. ListBox1, for example, ends at 9 + 498 = 507, 15 short of the right edge.
TEST(ModelTableLayout, ControlsStandWhereTheWindowPutsThem)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    EXPECT_EQ(mt.Title(), "Model Table");
    EXPECT_EQ(mt.Width(), 522);
    EXPECT_EQ(mt.Height(), 449);
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        // Looking up by the common base class lets one loop handle all kinds of control. The
        // assertion then ends the test on a wrong name, before the null pointer is used below.
        RectControl *control = mt.findControl<RectControl>(c.name);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->Left(), c.left);
        EXPECT_EQ(control->Top(), c.top);
        EXPECT_EQ(control->Width(), c.width);
        EXPECT_EQ(control->Height(), c.height);
        EXPECT_EQ(control->LockLeft(), c.lockLeft);
        EXPECT_EQ(control->LockTop(), c.lockTop);
        EXPECT_EQ(control->LockRight(), c.lockRight);
        EXPECT_EQ(control->LockBottom(), c.lockBottom);
        EXPECT_EQ(control->TabIndex(), c.tabIndex);
        EXPECT_EQ(control->Enabled(), c.enabled);
        EXPECT_EQ(control->Visible(), c.visible);
        EXPECT_EQ(shownText(control), QString::fromUtf8(c.text));
        if (!dynamic_cast<ImageWell *>(control)) {
            EXPECT_EQ(control->TextFont(), "System");
            EXPECT_EQ(control->TextSize(), 12);
        }
    }
}

TEST(ModelTableLayout, EnlargingGrowsTheTablesAndKeepsTheCautionBoxAtTheRightEdge)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    // Both sides grow by 100. Locked left and right, the tables go from 498 to 598 and StatusText
    // from 173 to 273; locked only at the right, CautionBox moves from 427 to 527. TimesListBox is
    // also locked at the bottom and grows from 121 to 221, while ListBox1 keeps its height of 100.
    mt.setWidth(622);
    mt.setHeight(549);
    QApplication::processEvents();
    EXPECT_EQ(mt.TimesListBox()->Width(), 598);
    EXPECT_EQ(mt.TimesListBox()->Height(), 221);
    EXPECT_EQ(mt.TimesListBox()->Top(), 303);
    EXPECT_EQ(mt.ListBox1()->Width(), 598);
    EXPECT_EQ(mt.ListBox1()->Height(), 100);
    EXPECT_EQ(mt.StatusText()->Width(), 273);
    EXPECT_EQ(mt.CautionBox()->Left(), 527);
    EXPECT_EQ(mt.CalcButton()->Left(), 20);
    EXPECT_EQ(mt.EM31text()->Top(), 271);
}

TEST(ModelTableLayout, TheWindowIsNeverSmallerThan400By360)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    // Both values lie below the minimum, so width and height must each be raised on their own.
    mt.setWidth(200);
    mt.setHeight(100);
    QApplication::processEvents();
    EXPECT_EQ(mt.Width(), 400);
    EXPECT_EQ(mt.Height(), 360);
}

TEST(ModelTableLayout, ANewWindowHasOneHalfSpaceAndNineteenEmptyObservations)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    // Layers and observations count from 1, so the upper bound is also their number; rows and
    // columns of the list boxes count from 0. Layer 1 is therefore row 0.
    ASSERT_EQ(mt.state.layers.upperBound(), 1);
    EXPECT_EQ(mt.state.layers(1).resistivity, 100);
    EXPECT_EQ(mt.ListBox1()->Cell(0, 0), "1");
    EXPECT_EQ(mt.ListBox1()->Cell(0, 1), "Infinity");
    EXPECT_EQ(mt.state.observations.upperBound(), 19);
    EXPECT_EQ(mt.TimesListBox()->ListCount(), 19);
    EXPECT_EQ(mt.TimesListBox()->Cell(0, 1), "");
    EXPECT_FALSE(mt.numType);
    // A new window counts as modified before anything is typed.
    EXPECT_TRUE(mt.isModified());
}

TEST(ModelTableAccessor, FindsTheOpenWindowAndCreatesOneOnlyWhenNoneIsOpen)
{
    ModelTableUser user;
    EXPECT_EQ(ModelTable::instance(), &user.window());
    user.window().Hide();
    EXPECT_EQ(ModelTable::instance(), &user.window()); // hidden, not shown again
    EXPECT_FALSE(user.window().Visible());
    // The answer has to be queued before Close, which asks its question during the call.
    user.services().messageAnswers.push_back(Services::Answer::Alternate);  // "Don't Save"
    user.window().Close();
    // Destroys the closed window now. Until then the old object would still exist, and the next
    // call could not show that a new one is created.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<ModelTable> created = ModelTable::instance();
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->Visible());
    user.services().messageAnswers.push_back(Services::Answer::Alternate);
    // The fixture closes only the window it opened itself, so this second one is closed here; its
    // deletion is delivered by the fixture's destructor.
    created->Close();
}
