/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they share the global
 * namespace with Qt's types.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt strings in GoogleTest's failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i ? ", " : "");
        // The quotes keep {"a, b"} distinct from {"a", "b"}.
        PrintTo(texts[i], out);
    }
    *out << '}';
}
