/*
 * Checks the program's menu bar against a written-out table, then in use by two windows. The first
 * test walks the bar and the table side by side and compares them item by item; the others look
 * items up by name, check the classes of the special ones, and show that windows share the same
 * actions. They all work on the one Menu that Menu::instance() gives, so a change to an item
 * reaches beyond the test that makes it.
 */
#include "menu.h"
#include "menuitem.h"
#include "scriptedservices.h"
#include "window.h"

#include "qtprinters.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using Kind = MenuItem::Kind;

struct Expected
{
    const char *name;
    const char *caption;
    const char *shortcut;
    bool autoEnable;
    // Plain by default, so rows name a kind just for the Quit, Preferences and About items.
    Kind kind = Kind::Plain;
};

struct ExpectedMenu
{
    Expected title;
    std::vector<Expected> items;
};

// Order matters: rows are matched to the bar by index, not by name.
const std::vector<ExpectedMenu> bar = {
    {{"UntitledMenu2", "&File", "", false},
     {{"FileOpenModel", "&Open...", "Cmd+O", true},
      {"UntitledMenu4", "-", "", true},
      {"FileSaveModel", "&Save Model...", "", false},
      {"FileSaveData", "S&ave Data...", "", true},
      {"FilePageSetup", "Page Set&up...", "", true},
      {"FilePrint", "&Print", "Cmd+P", true},
      {"UntitledMenu3", "-", "", true},
      {"FileQuit", "Quit", "Cmd+Q", true, Kind::Quit}}},
    {{"UntitledMenu0", "&Edit", "", false},
     {{"EditUndo", "&Undo", "Cmd+Z", false}, // nothing handles it
      {"UntitledMenu1", "-", "", false},
      {"EditCut", "Cu&t", "Cmd+X", false},
      {"EditCopy", "&Copy", "Cmd+C", false},
      {"EditCopyModel", "Copy &Model", "", true},
      {"EditPaste", "&Paste", "Cmd+V", false},
      {"EditPasteModelValues", "Paste Model Values", "", true},
      {"EditClear", "Cle&ar", "", false},
      {"EditPreferences", "P&references...", "Cmd+,", false, Kind::Preferences}}},
    {{"ArrayMenu", "&Array", "", true},
     {{"ArrayWenner", "&Wenner", "", true}, {"ArraySchlumberger", "&Schlumberger", "", true}}},
    {{"UnitsMenu", "&Units", "", false},
     {{"Unitsmetersm", "&meters (m)", "", true}, {"Unitskilometers", "&kilometers", "", true}}},
    {{"WindowMenu", "&Window", "", true},
     {{"WindowModel", "&Model", "", true},
      {"WindowPlot", "&Plot", "", false},
      {"AppleDurnix", "&About Durnix...", "", false, Kind::About}}}, // About built last here
    {{"HelpMenu", "&Help", "", true},
     {{"HelpGuide", "&Guide...", "", true}, {"HelpUpdatesweb", "&Updates (web)", "", true}}},
};

void expectItem(const MenuItem *item, const Expected &e)
{
    SCOPED_TRACE(e.name);
    // Leaves this helper before a null pointer is used; the caller's loop still goes on to the
    // next item.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), QString::fromLatin1(e.name));
    EXPECT_EQ(item->Text(), QString::fromLatin1(e.caption));
    EXPECT_EQ(item->KeyboardShortcut(), QString::fromLatin1(e.shortcut));
    EXPECT_EQ(item->AutoEnable(), e.autoEnable);
    EXPECT_EQ(item->kind(), e.kind);
    // A caption of exactly "-" makes a separator, and a normal item that claims to be one fails
    // too.
    EXPECT_EQ(item->isSeparator(), QString::fromLatin1(e.caption) == QLatin1String("-"));
}

} // namespace

TEST(Menu, SixMenusWithTheirItemsInOrder)
{
    Menu *menu = Menu::instance();
    // Must hold before the loop, since bar[m] is indexed by the menu's own count.
    ASSERT_EQ(menu->Count(), int(bar.size()));
    int items = 0;
    for (int m = 0; m < menu->Count(); ++m) {
        const MenuItem *top = menu->Item(m);
        expectItem(top, bar[m].title);
        ASSERT_EQ(top->Count(), int(bar[m].items.size()));
        for (int i = 0; i < top->Count(); ++i)
            expectItem(top->Item(i), bar[m].items[i]);
        items += top->Count();
    }
    // 8 + 9 + 2 + 2 + 3 + 2, with separators included and the six titles left out.
    EXPECT_EQ(items, 26);
}

TEST(Menu, ItemsAreFoundByNameAndTheSpecialKindsAreTheirClasses)
{
    Menu *menu = Menu::instance();
    EXPECT_EQ(menu, Menu::instance()); // one bar
    // dynamic_cast gives null for a missing item as well as for one of another class, so these
    // lines check both.
    EXPECT_NE(dynamic_cast<AppleMenuItem *>(menu->Child(QStringLiteral("AppleDurnix"))), nullptr);
    EXPECT_NE(dynamic_cast<PrefsMenuItem *>(menu->Child(QStringLiteral("EditPreferences"))), nullptr);
    EXPECT_NE(dynamic_cast<QuitMenuItem *>(menu->Child(QStringLiteral("FileQuit"))), nullptr);
    EXPECT_EQ(menu->Child(QStringLiteral("NoSuchItem")), nullptr);
}

TEST(Menu, EveryWindowShowsTheSameItems)
{
    // Declared first so that it is destroyed last, after both windows have been closed.
    ScopedScriptedServices services;
    QPointer<Window> model = new Window;
    QPointer<Window> plot = new Window;
    model->setMenuBar(Menu::instance());
    plot->setMenuBar(Menu::instance());
    const auto fileMenuOf = [](Window *w) {
        return w->widget()->findChild<QMenuBar *>()->actions().value(0);
    };
    EXPECT_EQ(fileMenuOf(model), fileMenuOf(plot));
    MenuItem *save = Menu::instance()->Child(QStringLiteral("FileSaveModel"));
    save->setEnabled(false);
    // Index 2 is Save Model, after Open and the separator. It was disabled through the MenuItem
    // alone, yet the plot window's menu shows it, because the menu holds that item's own QAction.
    EXPECT_FALSE(fileMenuOf(plot)->menu()->actions().value(2)->isEnabled());
    EXPECT_EQ(fileMenuOf(plot)->menu()->actions().value(2), save->action());
    model->Close();
    plot->Close();
}
