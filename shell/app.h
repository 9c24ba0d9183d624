#pragma once

#include "application.h"

#include <QString>

// The application object of Durnix: the page setup that all printing shares, the help engine
// and the fonts chosen when the program opens, the enabling of the application's menu items,
// and the application's own menu commands.
class App : public Application
{
    Q_OBJECT

public:
    App();

    // The application object of the run, typed as App.
    static App *instance();

    // The page-setup string of the last confirmed page setup; empty at start.
    QString PageSettings;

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
