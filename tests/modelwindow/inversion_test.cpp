/*
 * Runs the inversion as a user would: type a model and observed values, press the button, then
 * compare messages, model, tables, status and buttons. Known answers come from synthetic data,
 * calculated from one model and typed back as observations before another starting model is
 * entered. A survey that two layers cannot fit covers divergence. The remaining cases cover
 * nothing left to invert, no step needed, the order of messages and window updates, and a hidden
 * EM31 line.
 */
#include "modeltableuser.h"

#include "label.h"
#include "listbox.h"
#include "textfield.h"
#include "unixbutton.h"

#include "numbertext.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Default number text, without the rounding of formattedString; used both to type values and to
// predict the layer cells after an inversion.
QString str(double value)
{
    return QString::fromStdString(Str(value));
}

// Types a two-layer model into the layer table: a top layer and the half-space.
void typeModel(const ModelTableUser &user, const char *thickness, const char *top, const char *halfSpace)
{
    Listbox *lb = user.window().ListBox1();
    user.typeIntoCell(lb, 0, 1, thickness);
    user.typeIntoCell(lb, 0, 2, top);
    // The thickness cell of row 1 is left alone, because the half-space has no lower boundary.
    user.typeIntoCell(lb, 1, 2, halfSpace);
}

// Types the values into the Observed column from the first row down, cell after cell with Tab.
void typeObserved(const ModelTableUser &user, const QStringList &values)
{
    Listbox *times = user.window().TimesListBox();
    user.clickCell(times, 0, 1);
    for (const QString &value : values) {
        user.typeIntoEditor(times, value);
        user.pressTab(times);
    }
    user.leaveFocus();
}

// Synthetic field data: the curve of 5 m of 50 ohm-m over 500 ohm-m, typed at full precision.
void typeSyntheticData(const ModelTableUser &user)
{
    ModelTable &mt = user.window();
    // Supplies the second row that typeModel fills in.
    user.click(mt.AddLayerButton());
    typeModel(user, "5", "50", "500");
    // The soundings read below belong to the typed model only once it has been calculated.
    user.click(mt.CalcButton());
    QStringList curve;
    for (int i = 1; i <= mt.state.numSpacings(); ++i)
        curve << str(mt.state.sounding(i).appResistivity);
    typeObserved(user, curve);
}

// Two layers and data that no two-layer model fits: the inversion keeps diverging.
void typeDivergingSurvey(const ModelTableUser &user)
{
    user.click(user.window().AddLayerButton());
    typeModel(user, "5", "70", "500");
    // Nineteen values, one for each spacing up to sounding 19, the last row checked in the
    // divergence test.
    typeObserved(user, {"52", "55", "60", "68", "80", "95", "115", "140", "170", "200", "240", "280",
                        "320", "360", "390", "420", "440", "460", "470"});
}

// Scripted services that look at the window whenever a message box comes up.
class ServicesLookingAtMessages : public ScriptedServices
{
public:
    explicit ServicesLookingAtMessages(std::function<void()> look) : m_look(std::move(look)) {}

    void MsgBox(const QString &message) override
    {
        // Looks before the message is recorded, so the window is seen as it stands when the box
        // comes up.
        m_look();
        ScriptedServices::MsgBox(message);
    }

private:
    std::function<void()> m_look;
};

} // namespace

TEST(InvertData, SyntheticDataGiveBackTheirModelAndEveryTextOfTheResult)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    typeSyntheticData(user);
    // Replaces the model that produced the data with a different start, so the inversion has to
    // find 5, 50 and 500 again from 8, 80 and 300.
    typeModel(user, "8", "80", "300");
    // Kept from before the inversion, which rewrites the other model cells but must leave this one
    // as it is.
    const QString halfSpaceCell = mt.ListBox1()->Cell(1, 1);
    user.click(mt.FromPlotButton());

    ASSERT_EQ(user.services().messages.size(), 1);
    // The rms is captured as text because the status line has to repeat it character for
    // character.
    const QRegularExpression solution(QStringLiteral("^Solution took (\\d+) iterations and produced rms (.+)$"));
    const QRegularExpressionMatch match = solution.match(user.services().messages.first());
    ASSERT_TRUE(match.hasMatch()) << user.services().messages.first().toStdString();
    EXPECT_GT(match.captured(1).toInt(), 0);
    const QString rms = match.captured(2);
    // Below the cutoff means that the inversion ended because the fit was good enough.
    EXPECT_LT(rms.toDouble(), mt.state.rmsCutoff);

    // Allows 0.05 m on the thickness of 5 m, and 0.5 and 5 ohm-m on the two resistivities.
    constexpr double recovered = 0.01; // relative; the inversion stops below 2 % RMS misfit
    const engine::layer &top = mt.state.layers(1);
    EXPECT_NEAR(top.thickness, 5, 5 * recovered);
    EXPECT_NEAR(top.resistivity, 50, 50 * recovered);
    EXPECT_NEAR(mt.state.layers(2).resistivity, 500, 500 * recovered);

    Listbox *lb = mt.ListBox1();
    EXPECT_EQ(lb->Cell(0, 1), str(top.thickness));
    EXPECT_EQ(lb->Cell(0, 2), str(top.resistivity));
    EXPECT_EQ(lb->Cell(1, 2), str(mt.state.layers(2).resistivity));
    EXPECT_EQ(lb->Cell(1, 1), halfSpaceCell);
    // Table rows count from 0 and soundings from 1.
    for (int i = 1; i <= mt.state.numSpacings(); ++i)
        EXPECT_EQ(mt.TimesListBox()->Cell(i - 1, 2), mt.formattedString(mt.state.sounding(i).appResistivity)) << i;
    EXPECT_FALSE(mt.CalcButton()->Enabled());
    EXPECT_FALSE(mt.FromPlotButton()->Enabled());
    EXPECT_EQ(mt.StatusText()->Text(), "Model inverted from data, RMS=" + rms);
    const QString em31 = mt.EM31text()->Text();
    // Calculating the line again from the present model must give the same text; a difference
    // would mean the inversion had left the old one standing.
    mt.calcEM31();
    EXPECT_EQ(mt.EM31text()->Text(), em31) << "the EM31 line shows the inverted model";
}

TEST(InvertData, WithEveryParameterFixedOnlyTheMessageIsShown)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    typeSyntheticData(user);
    typeModel(user, "8", "80", "300");
    Listbox *lb = mt.ListBox1();
    // The three free parameters of two layers: thickness and resistivity of the top one, and
    // resistivity of the half-space.
    for (const auto &[row, column] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
        // The button acts on the selected cell, so the click has to come first.
        user.clickCell(lb, row, column);
        user.click(mt.FixValueButton());
    }
    const QString status = mt.StatusText()->Text();
    user.click(mt.FromPlotButton());
    // Comparing the whole list also shows that no "Solution took" message follows.
    EXPECT_EQ(user.services().messages, QStringList{"Left nothing to invert.  Unfix at least one parameter"});
    EXPECT_EQ(lb->Cell(0, 1), "8");
    EXPECT_EQ(lb->Cell(0, 2), "80");
    EXPECT_EQ(lb->Cell(1, 2), "300");
    EXPECT_EQ(mt.state.layers(1).thickness, 8);
    EXPECT_EQ(mt.StatusText()->Text(), status);
    // Both buttons stay enabled, as the typed model has been neither calculated nor inverted.
    EXPECT_TRUE(mt.FromPlotButton()->Enabled());
    EXPECT_TRUE(mt.CalcButton()->Enabled());
}

TEST(InvertData, DataThatTheModelFitsAlreadyTakeNoStep)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    // No other model is typed afterwards, so the table still holds the one the data were
    // calculated from and the misfit is below the cutoff from the start.
    typeSyntheticData(user);
    const QString calculated = mt.TimesListBox()->Cell(0, 2);
    user.click(mt.FromPlotButton());
    ASSERT_EQ(user.services().messages.size(), 1);
    EXPECT_TRUE(user.services().messages.first().startsWith("Solution took 0 iterations and produced rms "));
    EXPECT_EQ(mt.ListBox1()->Cell(0, 1), "5"); // rewritten as default number text
    EXPECT_EQ(mt.ListBox1()->Cell(1, 2), "500");
    EXPECT_EQ(mt.TimesListBox()->Cell(0, 2), calculated);
    // Taking no step still counts as a finished inversion: the buttons and the status end as after
    // a real one.
    EXPECT_FALSE(mt.CalcButton()->Enabled());
    EXPECT_FALSE(mt.FromPlotButton()->Enabled());
    EXPECT_TRUE(mt.StatusText()->Text().startsWith("Model inverted from data, RMS="));
}

TEST(InvertData, DataNoTwoLayerModelFitsEndInDivergenceAndTheLastAcceptedModel)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    typeDivergingSurvey(user);
    user.click(mt.FromPlotButton());

    const QStringList &messages = user.services().messages;
    // Giving up is told first, and the result reached so far is still reported and shown.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "Kept diverging over 40 tries in one iteration");
    const QRegularExpression solution(QStringLiteral("^Solution took (\\d+) iterations and produced rms (.+)$"));
    const QRegularExpressionMatch match = solution.match(messages[1]);
    ASSERT_TRUE(match.hasMatch()) << messages[1].toStdString();
    // Some steps were accepted before the divergence, so the model kept is not simply the typed
    // one.
    EXPECT_GT(match.captured(1).toInt(), 0);
    EXPECT_EQ(mt.StatusText()->Text(), "Model inverted from data, RMS=" + match.captured(2));
    EXPECT_EQ(mt.ListBox1()->Cell(0, 1), str(mt.state.layers(1).thickness));
    // Row 18 is the last of the 19 spacings, so the curve has been rewritten down to its end.
    EXPECT_EQ(mt.TimesListBox()->Cell(18, 2), mt.formattedString(mt.state.sounding(19).appResistivity));
    EXPECT_FALSE(mt.CalcButton()->Enabled());
    EXPECT_FALSE(mt.FromPlotButton()->Enabled());
}

TEST(InvertData, TheWindowChangesOnlyAfterEveryMessage)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    typeDivergingSurvey(user);
    // One text from each part that the inversion updates: status, layers, curve and EM31 line.
    const QStringList before = {mt.StatusText()->Text(), mt.ListBox1()->Cell(0, 1), mt.TimesListBox()->Cell(0, 2),
                                mt.EM31text()->Text()};
    // The final check that both buttons are off means something only if they were on to begin
    // with.
    ASSERT_TRUE(mt.CalcButton()->Enabled() && mt.FromPlotButton()->Enabled());
    // Captures by reference, so each message compares the window as it is at that moment with the
    // texts saved above.
    auto looking = std::make_unique<ServicesLookingAtMessages>([&] {
        EXPECT_EQ((QStringList{mt.StatusText()->Text(), mt.ListBox1()->Cell(0, 1), mt.TimesListBox()->Cell(0, 2),
                               mt.EM31text()->Text()}),
                  before);
        EXPECT_TRUE(mt.CalcButton()->Enabled() && mt.FromPlotButton()->Enabled());
    });
    // Taken before the move below, after which looking no longer holds the object.
    ServicesLookingAtMessages *services = looking.get();
    std::unique_ptr<Services> scripted = installServices(std::move(looking));
    user.click(mt.FromPlotButton());
    // Copied while the services still exist; putting the earlier ones back ends the life of these.
    const QStringList messages = services->messages;
    installServices(std::move(scripted));

    // Also shows that the look took place twice; without messages its checks would never have run.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_NE(mt.StatusText()->Text(), before[0]);
    EXPECT_NE(mt.ListBox1()->Cell(0, 1), before[1]);
    EXPECT_NE(mt.TimesListBox()->Cell(0, 2), before[2]);
    EXPECT_FALSE(mt.CalcButton()->Enabled() || mt.FromPlotButton()->Enabled());
}

TEST(InvertData, AHiddenEM31LineKeepsItsText)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    typeSyntheticData(user);
    typeModel(user, "8", "80", "300");
    user.click(mt.CalcButton()); // the EM31 line of the starting model
    // Hidden only after the calculation, so the line holds a real reading of the starting model to
    // compare with.
    mt.showEM31(false);
    const QString hidden = mt.EM31text()->Text();
    user.click(mt.FromPlotButton());
    EXPECT_TRUE(mt.StatusText()->Text().startsWith("Model inverted from data, RMS="));
    EXPECT_EQ(mt.EM31text()->Text(), hidden);
    // Called directly, this updates the text even while the line is hidden. The new text differs,
    // so the equality above shows that the inversion left the line alone, not that both models
    // read the same.
    mt.calcEM31();
    EXPECT_NE(mt.EM31text()->Text(), hidden) << "the inverted model reads otherwise";
}
