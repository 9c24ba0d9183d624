#pragma once

// How the applier runs its tools (the patch tool, the prebinding tool): the arguments as
// separate words, the run's private folder as the working folder, the applier's environment
// with NSUnbufferedIO set to "YES", waited for to the end. A tool that cannot be started gets
// the console line "ERROR : <name> not Launched !", one that fails "Error: <task> exited with
// code <status>".

#include "platformservices.h"

#include <QString>
#include <QStringList>

namespace sefrin {

// Whether the tool ran and exited with status 0.
bool runToolTask(const PlatformServices &services, const QString &program,
                 const QStringList &arguments, const QString &name, const QString &task);

} // namespace sefrin
