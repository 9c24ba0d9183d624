#pragma once

#include "modeltable.h"
#include "qtprinters.h"
#include "scriptedservices.h"
#include "temporaryconfighome.h"

#include <QPointer>
#include <QString>

class Listbox;
class PushButton;
class TextField;

// A model window opened for one test, with scripted services, and the hands of a user at it:
// clicks on cells and buttons, typing, Tab and Shift-Tab, and taking the focus away.
class ModelTableUser
{
public:
    ModelTableUser();
    ~ModelTableUser();

    ModelTable &window() const { return *m_window; }
    ScriptedServices &services() const { return *m_services; }

    void click(PushButton *button) const;
    void clickCell(Listbox *list, int row, int column) const;
    void clickHeading(Listbox *list, int column) const;
    // Clicks into the field, selects its text and types over it; the field keeps the focus.
    void typeIntoField(TextField *field, const QString &text) const;
    // Opens the cell's editor with a click, types over its text and presses Return.
    void typeIntoCell(Listbox *list, int row, int column, const QString &text) const;
    // Types into the editor of the cell being edited of list.
    void typeIntoEditor(Listbox *list, const QString &text) const;
    void pressTab(Listbox *list, bool shift = false) const;
    // Types the text, key by key, into whatever has the keyboard focus, then presses Return.
    void typeAtTheKeyboard(const QString &text) const;
    // Takes the keyboard focus from the window's controls, as clicking its background does.
    void leaveFocus() const;

    // Adds layers with the Add Layer button until the model holds count layers.
    void addLayersUpTo(int count) const;

private:
    ScopedScriptedServices m_services;
    TemporaryConfigHome m_config;
    QPointer<ModelTable> m_window;
};
