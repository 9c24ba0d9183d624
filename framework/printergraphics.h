#pragma once

#include "paintergraphics.h"

#include <memory>

class QPrinter;

// The graphics of a print job: the pages of a printer, which it owns; the printer finishes the
// document (sends it, or writes its PDF file) when the graphics go.
class PrinterGraphics : public PainterGraphics
{
public:
    explicit PrinterGraphics(std::unique_ptr<QPrinter> printer);
    ~PrinterGraphics() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
