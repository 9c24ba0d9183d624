#pragma once

#include <QString>

// A page setup: paper, orientation, margins and resolution, kept as the setup string that the
// page-setup dialog writes and a later print dialog starts from. The print dialog caps the
// printer's resolution at MaxHorizontalResolution; -1 puts no limit on it.
class PrinterSetup
{
public:
    QString SetupString;
    int MaxHorizontalResolution = 72;
    int MaxVerticalResolution = 72;

    // The resolution of the setup in dots per inch; 0 when the setup string names none.
    int HorizontalResolution() const;
    int VerticalResolution() const;

    // Shows the page-setup dialog; true when the user confirmed it (SetupString updated).
    bool PageSetupDialog();

    // The value of key in the setup string ("key=value;key=value"), empty when absent.
    QString setupValue(const QString &key) const;
};
