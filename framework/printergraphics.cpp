/*
 * Prints through a QPrinter that it owns.
 */
#include "printergraphics.h"

#include <QPrinter>

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer)
    : PainterGraphics(printer.get(), printer->width(), printer->height(), [p = printer.get()] { p->newPage(); })
    , m_printer(std::move(printer))
{
}

PrinterGraphics::~PrinterGraphics()
{
    // m_printer is destroyed before the base destructor runs, so the painter must end here.
    suspend();
}
