#pragma once

#include "temporaryfoldervariable.h"

#include <QDir>
#include <QStringList>

// Points the system's temporary folder ($TMPDIR) at a fresh folder of its own while it lives,
// so that a test sees all that the program leaves there, and nothing of other programs.
class TemporaryTmpDir : public TemporaryFolderVariable
{
public:
    TemporaryTmpDir()
        : TemporaryFolderVariable("TMPDIR")
    {
    }

    // The names of what the folder holds now, links and hidden files too.
    QStringList entries() const
    {
        return QDir(path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};
