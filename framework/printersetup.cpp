/*
 * Looks up single values in the setup string and passes the dialog on to services().
 */
#include "printersetup.h"

#include "services.h"

#include <QStringList>

QString PrinterSetup::setupValue(const QString &key) const
{
    for (const QString &field : SetupString.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = field.indexOf(u'=');
        // Fields without a key are skipped; the value starts after the first equals sign and may
        // contain more.
        if (equals > 0 && field.left(equals) == key)
            return field.mid(equals + 1);
    }
    return {};
}

int PrinterSetup::HorizontalResolution() const
{
    // A missing or non-numeric value becomes 0.
    return setupValue(QStringLiteral("resolution")).toInt();
}

int PrinterSetup::VerticalResolution() const
{
    return setupValue(QStringLiteral("resolution")).toInt();
}

bool PrinterSetup::PageSetupDialog()
{
    return services().PageSetupDialog(*this);
}
