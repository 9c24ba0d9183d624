/*
 * Builds the copied model by joining strings: head reads the sounding state, table reads a list's
 * cells as they are displayed, and model puts a head before two finished table texts. Each piece
 * ends in its own EndOfLine, so the extra one between the tables makes the empty line.
 */
#include "modelclipboardtext.h"

#include "celltext.h"
#include "listbox.h"
#include "textfield.h" // listbox.h needs it
#include "system.h"

#include "numbertext.h"
#include "soundingstate.h"

#include <QStringList>

#include <cmath>

namespace {

const QString TAB = QStringLiteral("\t");

} // namespace

QString ModelClipboardText::head(const QString &title, const engine::SoundingState &state)
{
    const QString array = state.whichArray == engine::ArrayType::Wenner ? QStringLiteral("Wenner array") : QStringLiteral("Schlumberger Array");
    const QString unit = engine::inKilometres(state.distanceUnit) ? QStringLiteral(" km") : QStringLiteral(" meters");
    // The soundings per decade are ln 10 divided by spacing(), which is thus the step in the
    // natural logarithm of the distance: a step of 0.3838 gives 2.3026 / 0.3838, about 6.
    return title + EndOfLine + array + EndOfLine + cellText(Str(state.numSpacings()))
        + QStringLiteral(" Soundings spaced ") + cellText(std::log(10.0) / state.spacing(), state.significantDigits)
        + QStringLiteral(" per decade") + EndOfLine + QStringLiteral("First sounding electrode spacing of ")
        + cellText(state.firstSpacing() / state.distanceUnit, state.significantDigits) + unit + EndOfLine;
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
        // The same list held the headings and the previous row, so it is emptied first.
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
