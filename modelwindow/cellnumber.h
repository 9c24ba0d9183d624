#pragma once

#include "framework/text/numbertext.h"

#include <QLocale>
#include <QString>

// A table cell's text as a number, in the user's locale (not a number: 0).
inline double cellNumber(const QString &cell)
{
    return CDbl(cell.toStdString(), QLocale().decimalPoint().toStdString());
}
