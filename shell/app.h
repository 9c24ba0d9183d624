#pragma once

#include "application.h"

// The application object of Durnix: the help engine and the fonts chosen when the program
// opens, the enabling of the application's menu items, and the application's own menu
// commands. While it exists, the model window's last close writes the preferences through the
// Preferences dialog.
class App : public Application
{
    Q_OBJECT

public:
    App();
    ~App() override;

    // The application object of the run, typed as App.
    static App *instance();

    // Registers the application's menu handlers under their item names.
    void AddMenuHandlers();

    void Event_Open() override;
    void Event_EnableMenuItems() override;

    bool FilePageSetup_Action();
    bool FileOpenModel_Action();
    bool AppleDurnix_Action();
    bool EditPreferences_Action();
    bool HelpGuide_Action();
    bool HelpUpdatesweb_Action();
};
