#pragma once

class QString;
class Window;

// Chooses a menu item as a user does: a click on its menu's title in the window's menu bar,
// which opens the menu (taking the keyboard focus from the window while it is open), then a
// click on the item. A test fails when the item is not in that menu bar or not enabled.
void chooseFromMenuBar(const Window &window, const QString &itemName);
// Opens the menu that holds the item, as a user does, and tells whether the item shows enabled
// there; the menu is closed again with Escape. A test fails when the item is in no menu.
bool enabledInMenuBar(const Window &window, const QString &itemName);
