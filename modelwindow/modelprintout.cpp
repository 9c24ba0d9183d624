/*
 * Draws a survey head and two tables on a printer page, keeping a running vertical position in
 * device pixels. printModel sets the head lines from measured text heights and passes the position
 * below them to printListbox, whose return value places the second table. For each table the
 * printed columns are worked out once, and headings, rows and vertical rules all step across the
 * page by those same widths. Font, size and boldness are state of the shared Graphics object, so
 * text must be measured and drawn after the calls that set them.
 */
#include "modelprintout.h"

#include "numbertext.h"

#include "celltext.h"
#include "graphics.h"
#include "listbox.h"
#include "textfield.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTitlePoints = 14;
constexpr double kTextPoints = 12;
constexpr double kHeadLeftPoints = 15;
constexpr double kRuleGapPoints = 6;      // heading baseline to the rule below it
constexpr int32_t kColumnStart = 5;       // device pixels, whatever the resolution
constexpr int32_t kRowGap = 4;            // device pixels between rows
constexpr int32_t kMinPrintedWidth = 5;   // a column this narrow is not printed
constexpr int32_t kNarrowColumn = 40;     // a heading of a narrower column is cut ...
constexpr int kNarrowHeadingChars = 12;   // ... to this many characters
constexpr char kContinuationFont[] = "Times";

// The column-width list of a table: one field per column, "n*" for n equal shares of the
// page, "n%" or a plain n for n per cent of it. A table without a list of its own prints
// every column with one equal share.
QStringList widthFields(const Listbox &list)
{
    if (!list.ColumnWidths().isEmpty())
        return list.ColumnWidths().split(u',');
    return QStringList(list.ColumnCount(), QStringLiteral("1*"));
}

// The field is taken by value because remove() edits it in place. Ten pixels of the page are kept
// back: on a page 610 wide, "25%" gives 0.25 * 600 = 150, and "2*" among three fields gives 600 /
// 3 * 2 = 400. A star share depends on the number of fields, including those whose columns are
// later left out.
int32_t fieldWidth(QString field, int fieldCount, int32_t pageWidth)
{
    const double room = pageWidth - 10;
    if (field.contains(u'*'))
        return toInt32(room / fieldCount * Val(field.remove(u'*').toStdString()));
    return toInt32(Val(field.remove(u'%').toStdString()) / 100 * room);
}

} // namespace

// Keeps the pointer without owning it, so g must outlive this object. Dividing by 72.0 keeps the
// fraction: 300 dpi gives about 4.17 pixels per point, where integer division would give 4.
ModelPrintout::ModelPrintout(Graphics *g, int32_t dpi, const QString &serifFont)
    : m_g(g)
    , m_dpi(dpi)
    , m_scale(dpi / 72.0)
    , m_serifFont(serifFont)
{
}

void ModelPrintout::printModel(const Head &head, const Listbox &layerTable, const Listbox &dataTable)
{
    if (!m_g)
        return;
    Graphics &g = *m_g;
    const int32_t w = g.Width();

    g.setTextFont(m_serifFont);
    g.setBold(true);
    g.setTextSize(points(kTitlePoints));
    // Measured only now, with the bold 14-point type set; this height also spaces the second and
    // third lines of the head.
    const int32_t h14b = g.TextHeight();
    const int32_t titleWidth = toInt32(g.StringWidth(head.title) / 2);
    g.DrawString(head.title, toInt32(w / 2.0 - titleWidth), h14b);

    g.setTextSize(points(kTextPoints));
    g.setBold(false);
    const int32_t x = toInt32(kHeadLeftPoints * m_dpi / 72);
    // The spacing is a natural logarithm, so ln 10 divided by it counts the steps in a factor of
    // ten: 0.3838 gives about 6.
    const double perDecade = std::log(10.0) / head.spacing;
    g.DrawString(cellText(Str(head.numSpacings)) + QStringLiteral(" Soundings spaced ")
                     + cellText(perDecade, head.significantDigits) + QStringLiteral(" to a decade"),
                 x, 2 * h14b);

    const int32_t h12 = g.TextHeight();
    const int32_t y3 = 2 * h14b + h12;
    const char *unit = engine::inKilometres(head.distanceUnit) ? " km" : " meters";
    // The value is held in metres and divided by the unit, so 1500 with a unit of 1000 prints as
    // 1.5, matching the suffix chosen above.
    const QString firstSpacing = cellText(head.firstSpacing / head.distanceUnit, head.significantDigits);
    g.DrawString(QStringLiteral("Smallest electrode separation  ") + firstSpacing + QLatin1String(unit), x, y3);

    const int32_t y4 = toInt32(y3 + 1.5 * h12);
    g.setTextSize(points(kTitlePoints));
    g.DrawString(head.whichArray == engine::ArrayType::Wenner ? QStringLiteral("Wenner Array") : QStringLiteral("Schlumberger Array"),
                 x, y4);

    const int32_t h14 = g.TextHeight();
    const int32_t y5 = toInt32(y4 + 1.5 * h14);
    // If the layer table ran over to another page, y6 is a position on that last page, and the
    // data table carries on there.
    const int32_t y6 = printListbox(layerTable, y5);
    printListbox(dataTable, y6);
}

int32_t ModelPrintout::printListbox(const Listbox &list, int32_t top)
{
    if (!m_g)
        return top;
    Graphics &g = *m_g;
    const QList<Column> columns = printedColumns(list);

    int32_t y0 = top;
    int32_t y = top;
    double lastBaseline = 0;
    if (list.HasHeading()) {
        g.setTextFont(m_serifFont);
        g.setBold(true);
        g.setTextSize(points(kTextPoints));
        const double baseline = top + g.TextHeight();
        drawHeadings(list, columns, baseline, true);
        // drawRule also switches the type back to plain, so the headings must be drawn before it,
        // and the text height below is that of the row type.
        y0 = drawRule(baseline);
        y = y0 + g.TextHeight();
        lastBaseline = baseline;
    }

    for (int row = 0; row < list.ListCount(); ++row) {
        int32_t base = y;
        const int32_t rh = rowHeight(list, row, columns);
        // Tested before the row is drawn, so that a row is not started where its height no longer
        // fits: with a page height of 800, y = 780 and a row of 30 need 810 and force a new page.
        // The test is made once per row, so a row taller than a page is still drawn, on a fresh
        // page.
        if (g.Height() < y + rh) {
            drawColumnRules(columns, 3, 10, y0 - 7, g.Height());
            g.DrawRect(0, 0, g.Width() - 1, g.Height() - 1);
            g.NextPage();
            g.setTextFont(QLatin1String(kContinuationFont));
            g.setBold(true);
            g.setTextSize(points(kTextPoints));
            const double baseline = g.TextHeight();
            drawHeadings(list, columns, baseline, false);
            // y0 now belongs to the new page, so the closing frame and rules after the loop cover
            // only the part of the table printed there.
            y0 = drawRule(baseline);
            y = y0 + g.TextHeight();
            base = y;
        }
        drawRow(list, row, columns, base);
        lastBaseline = base;
        y = y + rh + kRowGap;
    }

    // The frame ends 4 points below the last baseline drawn, whether a row's or, in a table
    // without rows, the heading's: at 144 dpi a baseline of 500 gives 508.
    const double frameBottom = toInt32(lastBaseline + points(4));
    drawColumnRules(columns, toInt32(points(3)), 14, y0, frameBottom);
    // A table without heading and rows has no frame to draw.
    if (frameBottom >= y0)
        g.DrawRect(0, y0, g.Width() - 1, frameBottom - y0);
    return y;
}

QList<ModelPrintout::Column> ModelPrintout::printedColumns(const Listbox &list) const
{
    const QStringList fields = widthFields(list);
    QList<Column> columns;
    // Stops at the shorter of the two counts, so a width list with too few or too many fields
    // cannot index past either one.
    for (int c = 0; c < list.ColumnCount() && c < fields.size(); ++c) {
        const int32_t width = fieldWidth(fields[c], int(fields.size()), m_g->Width());
        // Each column keeps its index in the list, since leaving out narrow ones makes positions
        // here differ from column numbers there.
        if (width > kMinPrintedWidth)
            columns.append({c, width});
    }
    return columns;
}

int32_t ModelPrintout::rowHeight(const Listbox &list, int row, const QList<Column> &columns) const
{
    double height = 0;
    // The tallest cell, wrapped to its column's width, sets the row height. With no printed
    // columns it is 0, and rows advance by the gap alone.
    for (const Column &column : columns)
        height = std::max(height, m_g->StringHeight(list.Cell(row, column.index), column.width));
    return toInt32(height);
}

// The rule below a heading row; returns its position.
int32_t ModelPrintout::drawRule(double baseline)
{
    Graphics &g = *m_g;
    g.setForeColor(Qt::black);
    const int32_t y0 = toInt32(baseline + points(kRuleGapPoints));
    g.DrawLine(0, y0, g.Width(), y0);
    g.setTextSize(points(kTextPoints));
    g.setBold(false);
    return y0;
}

void ModelPrintout::drawHeadings(const Listbox &list, const QList<Column> &columns, double baseline, bool cut)
{
    double x = kColumnStart;
    for (const Column &column : columns) {
        QString heading = list.Heading(column.index);
        if (cut && column.width < kNarrowColumn)
            heading.truncate(kNarrowHeadingChars);
        m_g->DrawString(heading, x, baseline, column.width);
        x += column.width;
    }
}

void ModelPrintout::drawRow(const Listbox &list, int row, const QList<Column> &columns, double baseline)
{
    double x = toInt32(points(kColumnStart));
    for (const Column &column : columns) {
        QString cell = list.Cell(row, column.index);
        if (list.CellType(row, column.index) == Listbox::TypeCheckbox)
            cell = list.CellCheck(row, column.index) ? QStringLiteral("Yes") : QStringLiteral("No");
        m_g->DrawString(cell, x, baseline, column.width);
        x += column.width;
    }
}

// A rule after every printed column that leaves more than margin pixels to the page's edge.
void ModelPrintout::drawColumnRules(const QList<Column> &columns, double x, double margin, double top,
                                    double bottom)
{
    for (const Column &column : columns) {
        x += column.width;
        // Skips a rule that would fall almost on the frame's right edge. On a page 600 wide with x
        // = 3, a margin of 10 and columns of 300 and 290, the rule at 303 is drawn, while the one
        // at 593 leaves only 7 and is not.
        if (m_g->Width() - x > margin)
            m_g->DrawLine(x, top, x, bottom);
    }
}
