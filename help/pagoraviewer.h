#pragma once

#include "window.h"

// The help window. It is created hidden; the help engine configures, shows and places it.
// Whenever it closes or goes to the back it leaves its size and place in PagoraGlobals for
// the next help window.
class PagoraViewer : public Window
{
    Q_OBJECT

public:
    PagoraViewer();

    void Event_Close() override;
    void Event_Deactivate() override;

private:
    void Layout();
    void storeGeometry() const;
};
