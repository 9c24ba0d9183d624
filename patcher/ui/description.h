#pragma once

// The package's description, Description.rtfd: an RTFD folder whose text is TXT.rtf, found
// among the resources as a bundle finds a resource (the resources folder itself first, then
// its localized folders for languages).

#include "richtext.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sefrin {

class FileSystem;

// The description read, or nullopt when no Description.rtfd holds RTF that can be read.
std::optional<RichDocument> readDescription(const FileSystem &fileSystem, const QString &resources,
                                            const QStringList &languages);

} // namespace sefrin
