#pragma once

// The applier's alert panels as message boxes: the title in bold, the message below it as
// plain text, the details (full paths and reasons) behind a button, and the buttons in the
// alert's order, the first being the default. Each alert is application-modal and waits.

#include "prompter.h"

namespace sefrin {

class StringsTable;

class MessageBoxPrompter final : public Prompter {
public:
    // strings: the table the alerts' texts come from, which tells the button that Escape
    // presses ("Cancel" as the table gives it; otherwise the last button).
    explicit MessageBoxPrompter(const StringsTable &strings);

    int ask(const Alert &alert) override;

private:
    const StringsTable &m_strings;
};

} // namespace sefrin
