#pragma once

// The open and save panels answered from a script: each answer is a path, or nullopt for
// Cancel (Cancel when the script has run out). Records where each panel started and the name
// it proposed. Never blocks.

#include "panels.h"

#include <QList>
#include <QStringList>

namespace sefrin::testing {

class ScriptedPanels final : public Panels {
public:
    std::optional<QString> chooseApplication(QWidget *, const QString &folder) override
    {
        openFolders << folder;
        return next();
    }

    std::optional<QString> chooseSaveFile(QWidget *, const QString &folder, const QString &name) override
    {
        saveFolders << folder;
        proposedNames << name;
        return next();
    }

    QList<std::optional<QString>> answers;
    QStringList openFolders;
    QStringList saveFolders;
    QStringList proposedNames;

private:
    std::optional<QString> next() { return answers.isEmpty() ? std::nullopt : answers.takeFirst(); }
};

} // namespace sefrin::testing
