// A packed help book as the help engine unpacks it, whatever the archive holds: the help folder
// is a new private folder in the temporary folder, nothing else is left there, it holds only
// folders and regular files within the volume's bounds, every dialog shows one of the two
// texts of unpacking, and the folder goes with the engine.

#include "fuzzapplication.h"
#include "fuzzfile.h"
#include "pagoraengine.h"
#include "scriptedservices.h"
#include "virtualvolume.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The engine with the single-file help book switched on.
class PackedBookEngine : public PagoraEngine
{
public:
    PackedBookEngine()
        : PagoraEngine(true)
    {
    }
};

const FuzzFile *packedBook = nullptr; // beside the application
const QTemporaryDir *temporary = nullptr; // the system's temporary folder while fuzzing

QStringList temporaryEntries()
{
    return QDir(temporary->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

void checkUnpacked(const FolderItem &folder, std::size_t archiveBytes)
{
    namespace fs = std::filesystem;
    check(folder.Parent() == FolderItem(temporary->path()));
    check(fs::status(folder.NativePath().constData()).permissions() == fs::perms::owner_all);
    const auto dataBound = std::min<std::uintmax_t>(VirtualVolume::maximumBytes, VirtualVolume::maximumExpansion * archiveBytes);
    std::uintmax_t data = 0;
    int items = 0;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder.NativePath().constData())) {
        const fs::file_status status = entry.symlink_status();
        check(fs::is_directory(status) || fs::is_regular_file(status));
        if (fs::is_regular_file(status))
            data += entry.file_size();
        ++items;
    }
    check(data <= dataBound && items <= VirtualVolume::maximumItems);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication(argc, argv);
    packedBook = new FuzzFile("PagoraGuide.vv");
    temporary = new QTemporaryDir;
    qputenv("TMPDIR", QFile::encodeName(temporary->path()));
    dynamic_cast<ScriptedServices &>(::services()).applicationDir = packedBook->folder().AbsolutePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    packedBook->holding(data, size);
    ScriptedServices &services = dynamic_cast<ScriptedServices &>(::services());
    services.dialogs.clear();
    {
        const PackedBookEngine engine;
        check(!engine.configuration().HelpFolder.isNull());
        check(temporaryEntries() == QStringList{engine.configuration().HelpFolder.Name()});
        checkUnpacked(engine.configuration().HelpFolder, size);
        for (const MessageDialog &dialog : services.dialogs)
            check(dialog.Explanation == QLatin1String("One or more VirtualVolume files could not be copied to the temporary help folder.")
                  || dialog.Explanation.startsWith(QLatin1String("A temporary help folder for extracting the VirtualVolume files could not be created.")));
    }
    check(temporaryEntries().isEmpty());
    return 0;
}
