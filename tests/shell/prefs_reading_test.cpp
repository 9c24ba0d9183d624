/*
 * Opens a model window on various contents of the preferences file and checks the state, controls
 * and bounds that result. CloseSession takes the text of the file and hands out the window through
 * mt(); without a text the defaults apply. Each case pairs such a text with a check, and the loop
 * gives every case its own session, so no setting carries over. Several cases depend on the lines
 * taking effect one after another, in file order.
 */
#include "close_session.h"

#include "label.h"
#include "listbox.h"
#include "menuitem.h"
#include "popupmenu.h"
#include "textfield.h"


#include <gtest/gtest.h>

#include <functional>

namespace {

// The data table's place with the EM31 line shown, as the layout gives it.
constexpr int kTimesTop = 303;
// Top and height add up to 424, the bottom edge of the table. Hiding the EM31 line must keep that
// sum: the top rises by the height of the line and the table grows by as much.
constexpr int kTimesHeight = 121;

// Top, left, height, width: the same order as the numbers in a modelWindow line.
QList<int> boundsOf(const Window &window)
{
    return {window.Top(), window.Left(), window.Height(), window.Width()};
}

// The bounds a window reports once placed at these, whatever frame the platform adds.
QList<int> boundsPlacedAt(int top, int left, int height, int width)
{
    Window window;
    // The same minimum as the model window has, set before the size so that both windows are
    // limited alike.
    window.setMinimumSize(400, 360);
    window.setTop(top);
    window.setLeft(left);
    window.setHeight(height);
    window.setWidth(width);
    // The bounds are read only after showing, when the platform's frame can have shifted them.
    window.Show();
    return boundsOf(window);
}

TEST(PrefsReading, WithoutAFileTheWindowOpensWithTheDefaults)
{
    CloseSession session;
    const ModelTable &mt = session.mt();
    EXPECT_EQ(mt.state.significantDigits, 3);
    EXPECT_EQ(mt.state.numSpacings(), 19);
    EXPECT_EQ(mt.state.firstSpacing(), 1.0);
    EXPECT_EQ(mt.state.whichArray, engine::ArrayType::Wenner);
    EXPECT_TRUE(mt.ArrayWenner()->Checked());
    EXPECT_EQ(mt.state.distanceUnit, 1.0);
    EXPECT_EQ(mt.state.rmsCutoff, 2.0);
    EXPECT_EQ(mt.state.iterations, 20);
    EXPECT_EQ(mt.state.EM31CoilSep, 3.67);
    EXPECT_EQ(mt.state.layers.upperBound(), 1);
    EXPECT_EQ(mt.ListBox1()->Cell(0, 2), "100");
    EXPECT_TRUE(mt.EM31text()->Visible());
    EXPECT_TRUE(mt.StatusText()->Text().startsWith("Model shown produced times and curves"));
    // Four zeros mean that no bounds are stored for the plot window.
    EXPECT_EQ(mt.plotWinLimits, (WindowBounds{0, 0, 0, 0}));
    // The default model counts as unsaved from the start, and the loop below expects the same with
    // a preferences file.
    EXPECT_TRUE(mt.isModified());
}

// Screen of the scripted services: top 22, left 0, 1024 x 746; the model window cannot be made
// smaller than 400 x 360.
TEST(PrefsReading, EachStoredSettingIsApplied)
{
    using Check = std::function<void(const ModelTable &)>;
    // The check gets the finished window, after the whole file has been read.
    struct Case { const char *name; const char *file; Check check; };
    const Case cases[] = {
        {"schlumberger", "ArrayType,1\n", [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.whichArray, engine::ArrayType::Schlumberger);
             EXPECT_TRUE(mt.ArraySchlumberger()->Checked());
             EXPECT_EQ(mt.ArrayPopup()->ListIndex(), 1);
             EXPECT_TRUE(mt.StatusText()->Text().startsWith("Model shown produced times and curves"));
         }},
        {"array two is wenner", "ArrayType,2\n", [](const ModelTable &mt) {
             // An array number other than the known 1 falls back to Wenner instead of being kept.
             EXPECT_EQ(mt.state.whichArray, engine::ArrayType::Wenner);
             EXPECT_TRUE(mt.ArrayWenner()->Checked());
         }},
        {"kilometres", "DistanceUnit,1000\n", [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.distanceUnit, 1000);
             EXPECT_TRUE(mt.Unitskilometers()->Checked());
             // The state stays in metres; only the display is converted. The cases below show this
             // 1 m as 0.00100 in the field.
             EXPECT_EQ(mt.state.firstSpacing(), 1.0);
         }},
        {"half a metre leaves metres", "DistanceUnit,0.5\n", [](const ModelTable &mt) {
             // 0.5 is not taken as a scale of its own: the unit stays 1.
             EXPECT_EQ(mt.state.distanceUnit, 1);
             EXPECT_TRUE(mt.Unitsmetersm()->Checked());
         }},
        {"em31 hidden", "ShowEM31,false\n", [](const ModelTable &mt) {
             // Measured on the label itself, so the check holds for whatever height the font gives
             // it.
             const int line = mt.EM31text()->Height();
             EXPECT_FALSE(mt.EM31text()->Visible());
             EXPECT_EQ(mt.TimesListBox()->Top(), kTimesTop - line);
             EXPECT_EQ(mt.TimesListBox()->Height(), kTimesHeight + line);
         }},
        {"em31 true", "ShowEM31,true\n", [](const ModelTable &mt) {
             EXPECT_TRUE(mt.EM31text()->Visible());
             EXPECT_EQ(mt.TimesListBox()->Top(), kTimesTop);
         }},
        {"digits after iterations", "Iterations,35\nSigDigits,4\n", [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.significantDigits, 4);
             EXPECT_EQ(mt.state.iterations, 35);
             // Four digits in the table although the line came second, so the times are written
             // with the final setting.
             EXPECT_EQ(mt.TimesListBox()->Cell(0, 0), "1.000");
         }},
        {"digits without value", "SigDigits\n", [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.significantDigits, 1);  // bounded: the file alone gives 0
         }},
        {"digits beyond all", "SigDigits,12\n", [](const ModelTable &mt) {
             // The digits are held within 1 to 7: 12 becomes 7, as the missing value above becomes
             // 1.
             EXPECT_EQ(mt.state.significantDigits, 7);
         }},
        {"rms and iterations bounded", "RMScutoff,-1\nIterations,0\n", [](const ModelTable &mt) {
             // Both values are raised to their lower limits, -1 to 0.001 and 0 to 1.
             EXPECT_EQ(mt.state.rmsCutoff, 0.001);
             EXPECT_EQ(mt.state.iterations, 1);
         }},
        {"coil separation", "CoilSeparation,7.5\n", [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.EM31CoilSep, 7.5);
         }},
        {"model window", "modelWindow,50,20,449,522\n", [](const ModelTable &mt) {
             EXPECT_EQ(boundsOf(mt), boundsPlacedAt(50, 20, 449, 522));
         }},
        {"model window far off", "modelWindow,5000000000,-7,-9,3000\n", [](const ModelTable &mt) {
             // Each number is limited separately. Height -9 becomes the minimum 360 and width 3000
             // the screen's 1024, which leaves 0 for the left edge. The top, too large for 32
             // bits, ends at 746 - 360 = 386.
             EXPECT_EQ(boundsOf(mt), boundsPlacedAt(386, 0, 360, 1024));
         }},
        {"plot window zeros", "plotWindow,0,0,0,0\n", [](const ModelTable &mt) {
             // Only the top is moved, from 0 to 44; the zero height still marks the bounds as not
             // stored.
             EXPECT_EQ(mt.plotWinLimits, (WindowBounds{44, 0, 0, 0}));  // height 0: no stored bounds
         }},
        {"plot window off the screen", "plotWindow,600,900,449,522\n", [](const ModelTable &mt) {
             // Bounds off the screen shrink to the minimum size and move back in: left 1024 - 400
             // = 624, top 746 - 360 = 386.
             EXPECT_EQ(mt.plotWinLimits, (WindowBounds{386, 624, 360, 400}));  // the model window's minimum
         }},
        {"kilometres before the digits", "DistanceUnit,1000\nSigDigits,5\n", [](const ModelTable &mt) {
             // the switch rewrote the layer table and the field with the three digits in effect
             EXPECT_EQ(mt.state.significantDigits, 5);
             EXPECT_EQ(mt.ListBox1()->Cell(0, 2), "100");
             // 1 m is 0.001 km, written with three digits. The later SigDigits line changes the
             // setting but does not rewrite this field.
             EXPECT_EQ(mt.EditFirstSpacing()->Text(), "0.00100");
         }},
        {"digits before kilometres", "SigDigits,5\nDistanceUnit,1000\n", [](const ModelTable &mt) {
             EXPECT_EQ(mt.ListBox1()->Cell(0, 2), "100.00");
             // With the lines the other way round the switch of unit already writes five digits,
             // so the order in the file is visible.
             EXPECT_EQ(mt.EditFirstSpacing()->Text(), "0.0010000");
         }},
        {"schlumberger, then wenner", "ArrayType,1\nArrayType,0\n", [](const ModelTable &mt) {
             // each line in turn: the window switched to Schlumberger and back, shown as it is
             EXPECT_EQ(mt.state.whichArray, engine::ArrayType::Wenner);
             EXPECT_TRUE(mt.ArrayWenner()->Checked());
             EXPECT_FALSE(mt.ArraySchlumberger()->Checked());
             // The popup has to follow the menu items back, or the two controls would disagree.
             EXPECT_EQ(mt.ArrayPopup()->ListIndex(), 0);
         }},
        {"em31 hidden, then shown", "ShowEM31,false\nShowEM31,true\n", [](const ModelTable &mt) {
             EXPECT_TRUE(mt.EM31text()->Visible());
             EXPECT_EQ(mt.TimesListBox()->Top(), kTimesTop);
             // Hiding and showing cancel out exactly, so the table does not creep with repeated
             // switches.
             EXPECT_EQ(mt.TimesListBox()->Height(), kTimesHeight);
         }},
        {"unknown keys and an empty line", "\nColour,red\nplotwindowx,1,2,3,4\n", [](const ModelTable &mt) {
             // Keys must match exactly: plotwindowx, with other case and an extra letter, does not
             // count as plotWindow.
             EXPECT_EQ(mt.plotWinLimits, (WindowBounds{0, 0, 0, 0}));
             EXPECT_EQ(mt.state.significantDigits, 3);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CloseSession session(c.file);
        c.check(session.mt());
        EXPECT_TRUE(session.mt().isModified());
    }
}

} // namespace
