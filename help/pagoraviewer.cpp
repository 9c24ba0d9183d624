#include "pagoraviewer.h"

#include "pagoraglobals.h"

PagoraViewer::PagoraViewer()
{
    Layout();
    Open();
}

void PagoraViewer::Layout()
{
    setShownOnOpen(false);
}

void PagoraViewer::storeGeometry() const
{
    PagoraGlobals::PHelpWidth = Width();
    PagoraGlobals::PHelpHeight = Height();
    PagoraGlobals::PHelpTop = Top();
    PagoraGlobals::PHelpLeft = Left();
}

void PagoraViewer::Event_Close()
{
    storeGeometry();
}

void PagoraViewer::Event_Deactivate()
{
    storeGeometry();
}
