#pragma once

// The messages the applier shows are looked up in the strings table with the English text as
// the key (the key itself is shown when the table has no entry); a translation keeps the
// placeholders "%@" (a text) and "%d" (a number), which are filled in the order they appear.

#include <QString>
#include <QStringList>

namespace sefrin {

class StringsTable;

// text with its placeholders replaced, in order, by arguments; placeholders beyond the
// arguments stay as they are.
QString fillPlaceholders(const QString &text, const QStringList &arguments);

// The strings table's text for key, its placeholders filled with arguments.
QString localizedText(const StringsTable &strings, const char *key,
                      const QStringList &arguments = {});

} // namespace sefrin
