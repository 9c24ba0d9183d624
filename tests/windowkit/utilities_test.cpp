/*
 * Tests window placement, font choice and the modified mark. ScopedScriptedServices stands in for
 * the screen and the installed fonts, which the functions do not take as arguments, so it must be
 * made and filled in before the call under test.
 */
#include "scriptedservices.h"
#include "utilities.h"
#include "window.h"

#include "qtprinters.h"

#include <QPointer>

#include <gtest/gtest.h>

TEST(checkWindowLimits, FitsStoredRectanglesOntoTheAvailableArea)
{
    struct Case
    {
        const char *name;
        int top, left, height, width;
        int availableHeight;
        WindowBounds expected;
    };
    // With 746 available, top + height may reach 746. A top of 500 leaves 246, less than the
    // minimum 360, so the height becomes 360 and the top 746 - 360 = 386. A top of 300 leaves 446,
    // which is enough, so just the height shrinks. With 300 available the top becomes 300 - 360 =
    // -60 and is not brought back down to 44.
    const Case cases[] = {
        {"fits", 100, 50, 449, 522, 746, {100, 50, 449, 522}},
        {"raised below the title bar, left to the edge", 0, -30, 449, 522, 746, {44, 0, 449, 522}},
        {"too low: minimum height moves the top up", 500, 50, 449, 522, 746, {386, 50, 360, 522}},
        {"too low: shortened", 300, 50, 449, 522, 746, {300, 50, 446, 522}},
        {"too wide: minimum width; small height kept", 100, 700, 200, 600, 746, {100, 624, 200, 400}},
        {"fallback top not raised again", 100, 50, 300, 600, 300, {-60, 50, 360, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        services->screenArea = QRect(0, 22, 1024, c.availableHeight);
        EXPECT_EQ(Utilities::checkWindowLimits({c.top, c.left, c.height, c.width}, 360, 400), c.expected);
    }
}

TEST(SetFonts, FirstInstalledFontOfEachListElseSystem)
{
    struct Case
    {
        const char *name;
        QStringList installed;
        QString mono, serif, sans;
    };
    // The order of the program's own lists decides, not that of the installed fonts: Monaco wins
    // though Courier New is installed before it.
    const Case cases[] = {
        {"none of the fonts", {"Foo", "Bar"}, "System", "System", "System"},
        {"no font at all", {}, "System", "System", "System"},
        {"earlier wins", {"Courier New", "Monaco", "Palatino", "Times"}, "Monaco", "Times", "System"},
        {"later ones when the first are missing", {"Lucida Sans Typewriter", "Courier New", "Arial"},
         "Courier New", "System", "Arial"},
        {"names match exactly", {"monaco", "Times New Roman", "Helvetica"}, "System", "Times New Roman",
         "Helvetica"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        services->fonts = c.installed;
        // The three names outlive a row. Times from the third row must give way to System in the
        // fourth, so a name has to be set even when nothing matches.
        Utilities::SetFonts();
        EXPECT_EQ(Utilities::fontmono, c.mono);
        EXPECT_EQ(Utilities::fontserif, c.serif);
        EXPECT_EQ(Utilities::fontsans, c.sans);
    }
}

TEST(FontAvailable, OnlyAnInstalledName)
{
    ScopedScriptedServices services;
    services->fonts = {QStringLiteral("DejaVu Sans Mono")};
    EXPECT_TRUE(Utilities::FontAvailable(QStringLiteral("DejaVu Sans Mono")));
    // The start of an installed name is not enough.
    EXPECT_FALSE(Utilities::FontAvailable(QStringLiteral("DejaVu Sans")));
}

TEST(SetWindowModified, ShowsTheMarkUntilCleared)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    // Clearing the mark on a new window must leave it unmarked.
    Utilities::SetWindowModified(w, false);
    EXPECT_FALSE(w->isModified());
    Utilities::SetWindowModified(w, true);
    EXPECT_TRUE(w->isModified());
    Utilities::SetWindowModified(w, false);
    EXPECT_FALSE(w->isModified());
    w->Close();
}
