/*
 * Turns constant tables of names, captions and shortcuts into the items of the menu bar. The
 * constructor runs the six Untitled methods, whose order is the order of the menus in the bar;
 * each passes a title entry and its item table to build, which makes the items through create and
 * hands them over. s_menu holds the shared bar: instance fills it on demand and the destructor
 * empties it.
 */
#include "menu.h"

#include "menuitem.h"

#include <memory>
#include <span>

namespace {

Menu *s_menu = nullptr;

// One item as the bar is built from it.
struct Entry
{
    // The three texts point at string literals, which outlive the bar; build converts them as
    // Latin-1, so the tables must stay within that character set.
    const char *name;
    const char *caption;
    const char *shortcut;
    bool autoEnable;
    // Picks the class that create makes; an entry that leaves it out is Plain.
    MenuItem::Kind kind = MenuItem::Kind::Plain;
};

constexpr bool on = true;
constexpr bool off = false;

constexpr Entry fileMenu = {"UntitledMenu2", "&File", "", off};
constexpr Entry fileItems[] = {
    {"FileOpenModel", "&Open...", "Cmd+O", on},
    {"UntitledMenu4", "-", "", on},
    {"FileSaveModel", "&Save Model...", "", off},
    {"FileSaveData", "S&ave Data...", "", on},
    {"FilePageSetup", "Page Set&up...", "", on},
    {"FilePrint", "&Print", "Cmd+P", on},
    {"UntitledMenu3", "-", "", on},
    {"FileQuit", "Quit", "Cmd+Q", on, MenuItem::Kind::Quit},
};

constexpr Entry editMenu = {"UntitledMenu0", "&Edit", "", off};
constexpr Entry editItems[] = {
    {"EditUndo", "&Undo", "Cmd+Z", off},
    {"UntitledMenu1", "-", "", off},
    {"EditCut", "Cu&t", "Cmd+X", off},
    {"EditCopy", "&Copy", "Cmd+C", off},
    {"EditCopyModel", "Copy &Model", "", on},
    {"EditPaste", "&Paste", "Cmd+V", off},
    {"EditPasteModelValues", "Paste Model Values", "", on},
    {"EditClear", "Cle&ar", "", off},
    {"EditPreferences", "P&references...", "Cmd+,", off, MenuItem::Kind::Preferences},
};

constexpr Entry arrayMenu = {"ArrayMenu", "&Array", "", on};
constexpr Entry arrayItems[] = {
    {"ArrayWenner", "&Wenner", "", on},
    {"ArraySchlumberger", "&Schlumberger", "", on},
};

constexpr Entry unitsMenu = {"UnitsMenu", "&Units", "", off};
constexpr Entry unitsItems[] = {
    {"Unitsmetersm", "&meters (m)", "", on},
    {"Unitskilometers", "&kilometers", "", on},
};

constexpr Entry windowMenu = {"WindowMenu", "&Window", "", on};
constexpr Entry windowItems[] = {
    {"WindowModel", "&Model", "", on},
    {"WindowPlot", "&Plot", "", off},
    {"AppleDurnix", "&About Durnix...", "", off, MenuItem::Kind::About},
};

constexpr Entry helpMenu = {"HelpMenu", "&Help", "", on};
constexpr Entry helpItems[] = {
    {"HelpGuide", "&Guide...", "", on},
    {"HelpUpdatesweb", "&Updates (web)", "", on},
};

std::unique_ptr<MenuItem> create(MenuItem::Kind kind)
{
    switch (kind) {
    case MenuItem::Kind::About:
        return std::make_unique<AppleMenuItem>();
    case MenuItem::Kind::Preferences:
        return std::make_unique<PrefsMenuItem>();
    case MenuItem::Kind::Quit:
        return std::make_unique<QuitMenuItem>();
    case MenuItem::Kind::Plain:
        break;
    }
    // Reached for Plain and for a kind without a case of its own, so the caller gets an item in
    // every case.
    return std::make_unique<MenuItem>();
}

// Builds one top menu: its title item goes into the bar, then each item, with its settings in
// the order Name, AutoEnable, Text, KeyboardShortcut (separators get no shortcut), is appended
// to the menu found in the bar by the menu's name.
void build(MenuBar &bar, const Entry &menu, std::span<const Entry> items)
{
    auto title = create(menu.kind);
    title->setName(QString::fromLatin1(menu.name));
    title->setAutoEnable(menu.autoEnable);
    title->setText(QString::fromLatin1(menu.caption));
    title->setKeyboardShortcut(QString());
    // The title must be in the bar before the loop starts, because the items are appended through
    // a lookup of it. After release the smart pointer no longer owns the item.
    bar.Append(title.release());
    for (const Entry &entry : items) {
        auto item = create(entry.kind);
        item->setName(QString::fromLatin1(entry.name));
        item->setAutoEnable(entry.autoEnable);
        item->setText(QString::fromLatin1(entry.caption));
        // Asked only after setText, since the caption "-" is all that sets a separator apart in
        // the tables.
        if (!item->isSeparator())
            item->setKeyboardShortcut(QString::fromLatin1(entry.shortcut));
        // The lookup goes by name, not caption: the File items are added to "UntitledMenu2", not
        // to "&File".
        bar.Child(QString::fromLatin1(menu.name))->Append(item.release());
    }
}

} // namespace

Menu *Menu::instance()
{
    if (!s_menu)
        s_menu = new Menu;
    return s_menu;
}

Menu::Menu()
{
    // Although virtual, these calls run Menu's own versions during construction. s_menu is still
    // null here, so nothing they reach may call instance().
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

Menu::~Menu()
{
    // Without this, instance would return a dangling pointer after the bar is deleted; with it,
    // the next call builds a new bar.
    if (s_menu == this)
        s_menu = nullptr;
}

void Menu::Untitled1()
{
    build(*this, fileMenu, fileItems);
}

void Menu::Untitled2()
{
    build(*this, editMenu, editItems);
}

void Menu::Untitled3()
{
    build(*this, arrayMenu, arrayItems);
}

void Menu::Untitled4()
{
    build(*this, unitsMenu, unitsItems);
}

void Menu::Untitled5()
{
    build(*this, windowMenu, windowItems);
}

void Menu::Untitled6()
{
    build(*this, helpMenu, helpItems);
}
