#pragma once

#include "temporaryfoldervariable.h"

// Points the user's configuration folder (the preferences folder) at a fresh temporary folder
// while it lives, so that no test reads or writes the machine's own preferences.
class TemporaryConfigHome : public TemporaryFolderVariable
{
public:
    TemporaryConfigHome()
        : TemporaryFolderVariable("XDG_CONFIG_HOME")
    {
    }

    // The preferences file's place in the folder.
    QString prefsPath() const { return path() + QStringLiteral("/DurnixPrefs"); }
};
