#pragma once

#include "menubar.h"

// The program's one menu bar: File, Edit, Array, Units, Window and Help. Its item names are the
// program's command names; every window shows this same bar (see Application for dispatch).
class Menu : public MenuBar
{
    Q_OBJECT

public:
    // The one menu bar, created on first use.
    static Menu *instance();
    ~Menu() override;

    virtual void Untitled1(); // File
    virtual void Untitled2(); // Edit
    virtual void Untitled3(); // Array
    virtual void Untitled4(); // Units
    virtual void Untitled5(); // Window
    virtual void Untitled6(); // Help

private:
    Menu();
};
