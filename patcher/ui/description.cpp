#include "description.h"

#include "filesystem.h"
#include "rtfreader.h"
#include "stringstable.h"

namespace sefrin {

namespace {

constexpr char kDescriptionText[] = "Description.rtfd/TXT.rtf";

} // namespace

std::optional<RichDocument> readDescription(const FileSystem &fileSystem, const QString &resources,
                                            const QStringList &languages)
{
    QStringList places{QLatin1String(kDescriptionText)};
    for (const QString &folder : localizedFolders(languages))
        places << folder + u'/' + QLatin1String(kDescriptionText);
    for (const QString &place : places) {
        if (const std::optional<QByteArray> bytes = fileSystem.readFileBeneath(resources, place, kMaxRtfBytes))
            return readRtf(*bytes);
    }
    return std::nullopt;
}

} // namespace sefrin
