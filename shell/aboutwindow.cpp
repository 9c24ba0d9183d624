/*
 * Builds the About box and fills in its version text. The constructor sets the window up, makes
 * the labels and only then calls Open(), so the handler for the version label is connected before
 * the window opens. Labels are found again by the names they were created with.
 */
#include "aboutwindow.h"

#include "findmodelwindow.h"
#include "menu.h"

#include "application.h"
#include "label.h"
#include "windowsearch.h"

AboutWindow::AboutWindow()
{
    Layout();
    CreateControls();
    Open();
}

AboutWindow *AboutWindow::instance()
{
    // A box that is already open is reused, which keeps repeated menu commands from stacking up
    // copies.
    if (AboutWindow *open = frontWindowOf<AboutWindow>())
        return open;
    return new AboutWindow;
}

// ---- Set-up

void AboutWindow::Layout()
{
    setMenuBar(Menu::instance());
    setTitle(QStringLiteral("About Durnix"));
    setWidth(432);
    setHeight(125);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setResizable(false);
    setTitleButtons(true, true, false);
}

void AboutWindow::CreateControls()
{
    CreateControls0();
}

void AboutWindow::CreateControls0()
{
    auto *staticText1 = new Label(this, QStringLiteral("StaticText1"));
    staticText1->setTextSize(12);
    staticText1->setBounds(20, 34, 381, 115);
    staticText1->setMultiline(true);
    staticText1->setTextAlign(Label::AlignCenter);
    staticText1->setText(QStringLiteral(
        "Resistivity sounding interpretation\n"
        "for a horizontally layered earth.\n"
        "Written by the Durnix developers, 2026,\n"
        "after the classic linear-filter and\n"
        "damped least-squares sounding programs."));

    auto *staticText2 = new Label(this, QStringLiteral("StaticText2"));
    staticText2->setTextSize(16);
    staticText2->setBounds(50, 2, 329, 20);
    staticText2->setTextAlign(Label::AlignCenter);
    staticText2->setBold(true);
    staticText2->setText(QStringLiteral("Version"));
    // "Version" is only a placeholder: when the label raises open, StaticText2_Open replaces it
    // with the application's long version text.
    connect(staticText2, &Label::open, this, &AboutWindow::StaticText2_Open);
}

// ---- Controls

Label *AboutWindow::StaticText1() const { return findControl<Label>(QStringLiteral("StaticText1")); }
Label *AboutWindow::StaticText2() const { return findControl<Label>(QStringLiteral("StaticText2")); }

// ---- Control events

void AboutWindow::StaticText2_Open(Label *label)
{
    label->setText(Application::instance()->LongVersion());
}

// ---- Window events

bool AboutWindow::Event_MouseDown(int, int)
{
    Close();
    return false;
}

void AboutWindow::Event_Close()
{
    // Runs for a click in the box as well, since Event_MouseDown goes through Close().
    Utilities::checkClosedWindows();
}
