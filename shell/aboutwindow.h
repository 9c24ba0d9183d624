#pragma once

#include "window.h"

class Label;

// The About box: the program's credits and its version. A click in it, or its close box,
// closes it; like the Preferences dialog it then asks the model window whether the program
// ends. There is one at a time: AboutWindow::instance() finds or makes it.
class AboutWindow : public Window
{
    Q_OBJECT

public:
    AboutWindow();

    // The open About box, created (and shown) when none is open.
    static AboutWindow *instance();

    // Set-up.
    void Layout();
    void CreateControls();
    void CreateControls0();

    // Controls.
    Label *StaticText1() const;
    Label *StaticText2() const;

    // Control events.
    void StaticText2_Open(Label *label);

    // Window events.
    bool Event_MouseDown(int x, int y) override;
    void Event_Close() override;
};
