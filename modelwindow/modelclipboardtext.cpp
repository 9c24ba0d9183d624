#include "modelclipboardtext.h"

#include "listbox.h"
#include "textfield.h" // listbox.h needs it
#include "system.h"

#include "engine/formattedstring.h"
#include "engine/soundingstate.h"
#include "framework/text/numbertext.h"

#include <QStringList>

#include <cmath>

namespace {

const QString TAB = QStringLiteral("\t");

QString number(double value, const engine::SoundingState &state)
{
    return QString::fromStdString(engine::formattedString(value, state.significantDigits));
}

} // namespace

QString ModelClipboardText::head(const QString &title, const engine::SoundingState &state)
{
    const QString array = state.whichArray == engine::ArrayType::Wenner ? QStringLiteral("Wenner array") : QStringLiteral("Schlumberger Array");
    const QString unit = engine::inKilometres(state.distanceUnit) ? QStringLiteral(" km") : QStringLiteral(" meters");
    return title + EndOfLine + array + EndOfLine + QString::fromStdString(Str(state.numSpacings))
        + QStringLiteral(" Soundings spaced ") + number(std::log(10.0) / state.spacing, state)
        + QStringLiteral(" per decade") + EndOfLine + QStringLiteral("First sounding electrode spacing of ")
        + number(state.firstSpacing / state.distanceUnit, state) + unit + EndOfLine;
}

QString ModelClipboardText::table(const Listbox &list)
{
    QString text;
    QStringList cells;
    if (list.HasHeading()) {
        for (int column = 0; column < list.ColumnCount(); ++column)
            cells << list.Heading(column);
        text += cells.join(TAB) + EndOfLine;
    }
    for (int row = 0; row < list.ListCount(); ++row) {
        cells.clear();
        for (int column = 0; column < list.ColumnCount(); ++column)
            cells << list.Cell(row, column);
        text += cells.join(TAB) + EndOfLine;
    }
    return text;
}

QString ModelClipboardText::model(const QString &title, const engine::SoundingState &state,
                                  const QString &layerTable, const QString &dataTable)
{
    return head(title, state) + layerTable + EndOfLine + dataTable;
}
