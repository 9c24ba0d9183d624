#pragma once

#include "prefsfile.h"

class ModelTable;

// The model window's side of the preferences file: what the file stores of the window (its
// settings and the two window rectangles), and the reading of the file when the window opens,
// each line in file order applied as the window's own commands would apply it.
class ModelPrefs
{
public:
    explicit ModelPrefs(ModelTable &mt);

    // Reads the file in the user's preferences folder, if there is one, and applies it.
    void read();
    // The settings in effect, as the file stores them.
    PrefsFile::Settings settings() const;

private:
    // Applies the setting of one line of the file.
    void apply(const PrefsFile::Stored &stored);
    PrefsFile::Bounds fitted(const PrefsFile::Bounds &bounds) const;

    ModelTable &m_mt;
};
