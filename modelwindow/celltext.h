#pragma once

// The texts that the model window's cells, fields and lines show, and a cell's text read back
// as a number: one way each, for the tables, the fields, the printout, the clipboard text and
// the Preferences dialog.

#include "formattedstring.h"
#include "numbertext.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <string>

// A text of the number text (Str) or of the engine, as the window shows it.
inline QString cellText(const std::string &text)
{
    return QString::fromStdString(text);
}

// A number as the tables show it: with significantDigits significant digits.
inline QString cellText(double value, std::int32_t significantDigits)
{
    return cellText(engine::formattedString(value, significantDigits));
}

// A table cell's text as a number, in the user's locale (not a number: 0).
inline double cellNumber(const QString &cell)
{
    return CDbl(cell.toStdString(), QLocale().decimalPoint().toStdString());
}
