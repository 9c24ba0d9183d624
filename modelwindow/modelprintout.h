#pragma once

#include "soundingstate.h"

#include <QList>
#include <QString>

#include <cstdint>

class Graphics;
class Listbox;

// The printed page of the model window: a head of four lines that names the survey, then the
// layer table and the data table as ruled grids. A table that does not fit continues on the
// next page under a repeated heading row. Lengths are in device pixels of the printer page;
// type sizes follow the resolution (dpi / 72 pixels per point), so a printout keeps the
// proportions of the screen at any resolution.
class ModelPrintout
{
public:
    // What the head says of the survey.
    struct Head
    {
        QString title;
        int32_t numSpacings = 0;
        double spacing = 0;        // natural log of the spacing ratio
        double firstSpacing = 0;   // metres
        double distanceUnit = 1;   // 1 metres, 1000 kilometres
        engine::ArrayType whichArray = engine::ArrayType::Wenner;
        int32_t significantDigits = engine::SoundingState::defaultSignificantDigits;
    };

    // Prints on g (none prints nothing) at dpi dots per inch, head and headings in serifFont.
    ModelPrintout(Graphics *g, int32_t dpi, const QString &serifFont);

    void printModel(const Head &head, const Listbox &layerTable, const Listbox &dataTable);
    // Prints list from below top; returns where the next item may begin.
    int32_t printListbox(const Listbox &list, int32_t top);

private:
    struct Column
    {
        int index;
        int32_t width;
    };

    QList<Column> printedColumns(const Listbox &list) const;
    int32_t rowHeight(const Listbox &list, int row, const QList<Column> &columns) const;
    int32_t drawRule(double baseline);
    void drawHeadings(const Listbox &list, const QList<Column> &columns, double baseline, bool cut);
    void drawRow(const Listbox &list, int row, const QList<Column> &columns, double baseline);
    void drawColumnRules(const QList<Column> &columns, double x, double margin, double top, double bottom);
    double points(double length) const { return length * m_scale; }

    Graphics *const m_g;
    const int32_t m_dpi;
    const double m_scale;
    const QString m_serifFont;
};
