#include "statefolder.h"

#include <QDir>

namespace sefrin {

QString sefrinStateFolder(const QString &home)
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : home + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/sefrin"));
}

} // namespace sefrin
