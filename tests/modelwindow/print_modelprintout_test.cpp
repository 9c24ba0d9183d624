/*
 * Prints small tables through ModelPrintout into a recording that logs drawing calls as text, and
 * compares lines of that log with positions worked out by hand. The helpers fill the lists, build
 * a standard head and return the log; the tests then cover the head, page breaks, column widths
 * and a null graphics. The last test goes through a real printer into a PDF file, where only the
 * start of the file and the number of pages are checked.
 */
#include "modelprintout.h"

#include "engineutilities.h"
#include "listbox.h"
#include "recordinggraphics.h"
#include "textfield.h"
#include "window.h"

#include "paintergraphics.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The font passed to the printout. The expected lines name it on the first page and Times after a
// page break, so the two can be told apart.
constexpr char kSerif[] = "Georgia";

// A window holding the two tables as the model window fills them.
class Tables
{
public:
    // The last layer gets the thickness "Infinite", so a table of one layer consists of that row
    // alone. The observed column stays empty.
    Tables(int layers, int soundings)
    {
        m_layers = table("ListBox1", {"Layer", "Thickness (m)", "Resistivity (ohm-m)"});
        for (int i = 1; i <= layers; ++i)
            addRow(m_layers, {QString::number(i), i == layers ? "Infinite" : "10.0", "100"});
        m_data = table("TimesListBox", {"Spacing Distance(m)", "Observed (ohm-m)", "Calculated (ohm-m)"});
        for (int i = 1; i <= soundings; ++i)
            addRow(m_data, {QString::number(i), "", "100"});
    }
    Listbox &layers() { return *m_layers; }
    Listbox &data() { return *m_data; }

private:
    // The column count is set before the headings, which are addressed by column. The list gets
    // m_window as its parent, and this class keeps a plain pointer that it never deletes.
    Listbox *table(const QString &name, const QStringList &headings)
    {
        auto *list = new Listbox(&m_window, name);
        list->setColumnCount(int(headings.size()));
        list->setHasHeading(true);
        for (int c = 0; c < headings.size(); ++c)
            list->setHeading(c, headings[c]);
        return list;
    }
    // AddRow fills the first column, and the other cells go to the last row, ListCount() - 1. The
    // cells must not be empty, since the first is read without a check.
    static void addRow(Listbox *list, const QStringList &cells)
    {
        list->AddRow(cells[0]);
        for (int c = 1; c < cells.size(); ++c)
            list->setCell(list->ListCount() - 1, c, cells[c]);
    }

    Window m_window;
    Listbox *m_layers = nullptr;
    Listbox *m_data = nullptr;
};

ModelPrintout::Head wennerHead()
{
    ModelPrintout::Head head;
    head.title = "Model Table";
    head.numSpacings = 19;
    // The spacing is the natural logarithm of the ratio between neighbours; ln(10) divided by it
    // gives the 6.00 to a decade in the printed head.
    head.spacing = std::log(10.0) / 6;
    head.firstSpacing = 1;
    head.distanceUnit = 1;
    head.whichArray = engine::ArrayType::Wenner;
    return head;
}

// A new recording for each call, so the log holds this one printout and nothing from an earlier
// case.
QStringList printed(int width, int height, int dpi, const ModelPrintout::Head &head, Tables &tables)
{
    RecordingGraphics g(width, height);
    ModelPrintout(&g, dpi, kSerif).printModel(head, tables.layers(), tables.data());
    return g.log();
}

// Lengths by hand from the recording's metrics: a character is 0.6 x size wide, a line
// 1.2 x size high (rounded); 72 dpi on a 612 x 792 page, 300 dpi on 2400 x 3150.
TEST(ModelPrintout, HeadAndFirstRowsStandWhereTheResolutionPutsThem)
{
    struct Case { const char *name; int dpi; int width; const char *line; };
    // At 72 dpi the title is 11 x 0.6 x 14 = 92.4 wide and starts at (612 - 92.4) / 2, rounded to
    // 260. The three columns share the width less 10 pixels: 602 / 3 gives 200, and 2390 / 3 gives
    // 796, so the second column starts at 5 + 796 = 801. The rule lies 6 points under the
    // heading's baseline: 108 + 6 = 114, and at 300 dpi 455 + 25 = 480.
    const Case cases[] = {
        {"title centred", 72, 612, "DrawString 'Model Table' 260,17 wrap 0 font Georgia 14 bold #000000"},
        {"soundings", 72, 612, "DrawString '19 Soundings spaced 6.00 to a decade' 15,34 wrap 0 font Georgia 12 #000000"},
        {"separation", 72, 612, "DrawString 'Smallest electrode separation  1.00 meters' 15,48 wrap 0 font Georgia 12 #000000"},
        {"array", 72, 612, "DrawString 'Wenner Array' 15,69 wrap 0 font Georgia 14 #000000"},
        {"layer heading", 72, 612, "DrawString 'Layer' 5,108 wrap 200 font Georgia 12 bold #000000"},
        {"layer rule", 72, 612, "DrawLine 0,114 612,114 pen 1x1 #000000"},
        {"first layer row", 72, 612, "DrawString 'Infinite' 205,128 wrap 200 font Georgia 12 #000000"},
        {"layer column rule", 72, 612, "DrawLine 203,114 203,132 pen 1x1 #000000"},
        {"layer frame", 72, 612, "DrawRect 0,114 611x18 #000000"},
        {"data heading below", 72, 612, "DrawString 'Spacing Distance(m)' 5,160 wrap 200 font Georgia 12 bold #000000"},
        {"title at 300", 300, 2400, "DrawString 'Model Table' 1008,70 wrap 0 font Georgia 58.33333333 bold #000000"},
        {"soundings at 300", 300, 2400, "DrawString '19 Soundings spaced 6.00 to a decade' 62,140 wrap 0 font Georgia 50 #000000"},
        {"array at 300", 300, 2400, "DrawString 'Wenner Array' 62,290 wrap 0 font Georgia 58.33333333 #000000"},
        {"layer heading at 300", 300, 2400, "DrawString 'Thickness (m)' 801,455 wrap 796 font Georgia 50 bold #000000"},
        {"layer rule at 300", 300, 2400, "DrawLine 0,480 2400,480 pen 1x1 #000000"},
        {"first row at 300", 300, 2400, "DrawString '1' 20,540 wrap 796 font Georgia 50 #000000"},
    };
    Tables tables(1, 19);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Looks for the one line anywhere in the log, so these cases pin positions and not the
        // order of drawing.
        EXPECT_TRUE(printed(c.width, 3150, c.dpi, wennerHead(), tables).contains(c.line));
    }
}

TEST(ModelPrintout, HeadNamesArrayAndUnit)
{
    ModelPrintout::Head km = wennerHead();
    // First spacings are held in metres and divided by the unit for printing: 2500 / 1000 is
    // printed as 2.50 km.
    km.firstSpacing = 2500;
    km.distanceUnit = 1000;
    ModelPrintout::Head schlumberger = wennerHead();
    schlumberger.whichArray = engine::ArrayType::Schlumberger;
    ModelPrintout::Head otherArray = wennerHead();
    otherArray.whichArray = static_cast<engine::ArrayType>(7); // a number no array has

    struct Case { const char *name; ModelPrintout::Head head; const char *line; };
    // Any array number other than Wenner's is printed as Schlumberger, and the last case holds
    // that fallback in place.
    const Case cases[] = {
        {"kilometres", km, "DrawString 'Smallest electrode separation  2.50 km' 15,48 wrap 0 font Georgia 12 #000000"},
        {"schlumberger", schlumberger, "DrawString 'Schlumberger Array' 15,69 wrap 0 font Georgia 14 #000000"},
        {"any other array", otherArray, "DrawString 'Schlumberger Array' 15,69 wrap 0 font Georgia 14 #000000"},
    };
    Tables tables(1, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(printed(612, 792, 72, c.head, tables).contains(c.line));
    }
}

// Layer table ends at 146, the data heading stands at 160 with its rule at 166; rows are 18
// apart from 180, so the seventh row (at 288, 14 high) no longer fits a page 300 high.
TEST(ModelPrintout, FullPageContinuesUnderRepeatedHeading)
{
    Tables tables(1, 19);
    const QStringList log = printed(612, 300, 72, wennerHead(), tables);

    // Compared as one block because the order matters: the column rules run down to the page's end
    // at 300 and the frame closes before NextPage, then the headings come again. On the new page
    // the rule is at 14 + 6 = 20 and row 7 at 20 + 14 = 34.
    const QStringList pageEnd = {
        "DrawLine 203,159 203,300 pen 1x1 #000000",
        "DrawLine 403,159 403,300 pen 1x1 #000000",
        "DrawRect 0,0 611x299 #000000",
        "NextPage",
        "DrawString 'Spacing Distance(m)' 5,14 wrap 200 font Times 12 bold #000000",
        "DrawString 'Observed (ohm-m)' 205,14 wrap 200 font Times 12 bold #000000",
        "DrawString 'Calculated (ohm-m)' 405,14 wrap 200 font Times 12 bold #000000",
        "DrawLine 0,20 612,20 pen 1x1 #000000",
        "DrawString '7' 5,34 wrap 200 font Times 12 #000000",
    };
    const qsizetype at = log.indexOf(pageEnd.first());
    // indexOf gives -1 when the line is missing; the test then stops and shows the whole log
    // instead of comparing from a wrong place.
    ASSERT_GE(at, 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(at, pageEnd.size()), pageEnd);
    EXPECT_EQ(log.count("NextPage"), 1);
    // Rows 7 to 19 on the second page, the last at 34 + 12 x 18.
    EXPECT_TRUE(log.contains("DrawString '19' 5,250 wrap 200 font Times 12 #000000"));
    // The rules end 4 below the last baseline, 250 + 4 = 254, which makes the frame 254 - 20 = 234
    // high.
    EXPECT_TRUE(log.contains("DrawLine 203,20 203,254 pen 1x1 #000000"));
    EXPECT_EQ(log.last(), "DrawRect 0,20 611x234 #000000");
}

// A list of headings on its own, printed from the top of a 612-pixel page at 72 dpi.
QStringList printedHeadings(const QStringList &headings, const QString &widths)
{
    Window window;
    auto *list = new Listbox(&window, "list");
    list->setColumnCount(int(headings.size()));
    list->setHasHeading(true);
    for (int c = 0; c < headings.size(); ++c)
        list->setHeading(c, headings[c]);
    list->setColumnWidths(widths);
    RecordingGraphics g(612, 792);
    ModelPrintout(&g, 72, kSerif).printListbox(*list, 0);
    // Keeps the text, position and wrap width: the first section drops the word DrawString, the
    // second cuts the line off before the font. The list has no rows, so the headings are the only
    // text drawn.
    QStringList drawn;
    for (const QString &line : g.log())
        if (line.startsWith("DrawString"))
            drawn << line.section(' ', 1).section(" font", 0, 0);
    return drawn;
}

TEST(ModelPrintout, ColumnWidthsDecideWhatIsPrinted)
{
    const QStringList layerHeadings = {"Layer", "Thickness (m)", "Resistivity (ohm-m)"};
    struct Case { const char *name; const char *widths; QStringList drawn; };
    // Widths are parts of the 602 usable pixels, and a plain number counts as a percentage: 94.5
    // gives 568 and 50 gives 301. A column left out takes no room, so the third heading starts at
    // 5 + 568 = 573. A column without an entry in the list is not printed.
    const Case cases[] = {
        {"no list: equal shares", "",
         {"'Layer' 5,14 wrap 200", "'Thickness (m)' 205,14 wrap 200", "'Resistivity (ohm-m)' 405,14 wrap 200"}},
        {"narrow heading cut, tiny column left out", "94.5,0.5%,5%",  // 0.5 % of 602 is 3 pixels
         {"'Layer' 5,14 wrap 568", "'Resistivity ' 573,14 wrap 30"}},
        {"shares", "2*,1*", {"'Layer' 5,14 wrap 602", "'Thickness (m)' 607,14 wrap 301"}},
        {"lone asterisk prints nothing", "*,50", {"'Thickness (m)' 5,14 wrap 301"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printedHeadings(layerHeadings, c.widths), c.drawn);
    }
}

TEST(ModelPrintout, ContinuationHeadingIsNotCut)
{
    Window window;
    auto *list = new Listbox(&window, "list");
    list->setColumnCount(2);
    list->setHasHeading(true);
    list->setHeading(0, "Resistivity (ohm-m)");
    list->setHeading(1, "Value");
    list->setColumnWidths("5%,90%");
    // Eight rows are enough to break the page: rows stand at 34, 52 and 70, and the next, at 88
    // and 14 high, would pass the page's 100. That brings the second heading this test needs.
    for (int i = 0; i < 8; ++i)
        list->AddRow("r");
    RecordingGraphics g(612, 100);
    ModelPrintout(&g, 72, kSerif).printListbox(*list, 0);
    // The same heading in the same 30 pixels (5 % of 602) is cut on the first page and printed
    // whole on the next one; the font tells the two lines apart.
    EXPECT_TRUE(g.log().contains("DrawString 'Resistivity ' 5,14 wrap 30 font Georgia 12 bold #000000"));
    EXPECT_TRUE(g.log().contains("DrawString 'Resistivity (ohm-m)' 5,14 wrap 30 font Times 12 bold #000000"));
}

TEST(ModelPrintout, WithoutGraphicsNothingIsPrinted)
{
    Tables tables(2, 3);
    // With no graphics the start position comes back unchanged, so a caller can go on from the
    // returned value.
    EXPECT_EQ(ModelPrintout(nullptr, 72, kSerif).printListbox(tables.layers(), 37), 37);
}

// A real printer page: the long data table runs onto further pages of a PDF file.
TEST(ModelPrintout, PrintsToAPdfFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("print.pdf");
    // By the recording's metrics sixty lines of 1.2 x 50 = 60 pixels come to 3600, more than the
    // 3508 pixels of an A4 sheet at 300 dpi.
    Tables tables(3, 60);
    {
        // The printer and its graphics live in this inner block so that they are gone, and the
        // file complete, before it is read below. The graphics is declared second and therefore
        // destroyed first, while the printer it draws on still exists.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(300);
        const QRect page = printer.pageLayout().paintRectPixels(300);
        PainterGraphics g(&printer, page.width(), page.height(), [&printer] { printer.newPage(); });
        ModelPrintout(&g, 300, "DejaVu Serif").printModel(wennerHead(), tables.layers(), tables.data());
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Latin-1 maps each byte to one character, so the binary parts do not disturb the search. The
    // pattern counts page objects and passes over the /Pages node that groups them.
    EXPECT_GE(QString::fromLatin1(bytes).count(QRegularExpression("/Type /Page\\b(?!s)")), 2);
}

} // namespace
