#pragma once

// Alerts answered from a script (the default button when the script has run out) and kept
// for the test to read. Never blocks.

#include "prompter.h"

#include <QList>

#include <vector>

namespace sefrin::testing {

class ScriptedPrompter final : public Prompter {
public:
    int ask(const Alert &alert) override
    {
        asked.push_back(alert);
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }

    QList<int> answers;
    std::vector<Alert> asked;
};

} // namespace sefrin::testing
