/*
 * Prepares the help configuration, finds or unpacks the help book, and opens the help window. Both
 * forms of Run go through openViewer, which closes the old windows, hands the new one the
 * configuration, lets it check itself and only then shows it and loads its first page or search.
 * Unpacking walks the volume recursively, VVExtract calling itself for the items of a folder.
 * Geometry travels through PagoraGlobals: a closing window stores its place there and the next one
 * takes it, so the closing must come first.
 */
#include "pagoraengine.h"

#include "helppicture.h"
#include "helptexts.h"
#include "pagoraglobals.h"
#include "pagoraviewer.h"
#include "specialfolder.h"
#include "system.h"
#include "virtualvolume.h"
#include "volumeitem.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

namespace {

using HelpTexts::filesNotCopied;
using HelpTexts::folderNotCreated;

// A new private folder (mode 0700) in the system's temporary folder, named "Help" and the day
// of the year, hour, minute and second, without leading zeros, then a random ending: two
// moments can give the same numbers, and a folder that exists is never used.
std::unique_ptr<QTemporaryDir> newUnpackingFolder()
{
    const FolderItem temporary = SpecialFolder::Temporary(); // null when $TMPDIR names no folder
    if (temporary.isNull())
        return nullptr;
    const QDateTime now = Now();
    // The numbers run together without separators: day 1 at 11:02:03 and day 11 at 1:02:03 both
    // give Help11123. QTemporaryDir replaces the six X with random characters, which keeps such
    // names apart.
    const QString name = QStringLiteral("Help") + QString::number(now.date().dayOfYear())
        + QString::number(now.time().hour()) + QString::number(now.time().minute())
        + QString::number(now.time().second()) + QStringLiteral("-XXXXXX");
    auto folder = std::make_unique<QTemporaryDir>(QDir(temporary.AbsolutePath()).filePath(name));
    return folder->isValid() ? std::move(folder) : nullptr;
}

} // namespace

PagoraEngine::PagoraEngine()
    : PagoraEngine(false)
{
}

PagoraEngine::PagoraEngine(bool useVirtualVolume)
{
    AutoSet = false;
    PagoraGlobals::PHelpWidth = 900;
    PagoraGlobals::PHelpHeight = 600;
    PagoraGlobals::PHelpTop = 80;
    PagoraGlobals::PHelpLeft = 80;
    HelpConfiguration &c = m_configuration;
    c.IconCategory = HelpPictures::bookblue();
    c.IconCategoryOpen = HelpPictures::bookblueopen();
    c.IconPage = HelpPictures::docwhite();
    c.FontName = QStringLiteral("Arial");
    c.AltFont = QStringLiteral("Helvetica");
    c.FontSize = 11;
    c.UseFullTextSearch = true;
    c.ShowSearchHighlights = true;
    c.ShowPrintButton = true;
    c.UseVirtualVolume = useVirtualVolume;
    if (c.UseVirtualVolume)
        VVInitialize(QStringLiteral("PagoraGuide.vv"));
    else
        c.HelpFolder = locateHelpFolder();
    HomePage = QStringLiteral("introduction.html");
    HelpTitle = QStringLiteral("Durnix (TKVL) Help");
}

// Defined here, where QTemporaryDir is a complete type, as the unique_ptr member needs; destroying
// that member removes the unpacked folder.
PagoraEngine::~PagoraEngine() = default;

FolderItem PagoraEngine::locateHelpFolder()
{
    return besideApplication(QStringLiteral("Help"));
}

FolderItem PagoraEngine::besideApplication(const QString &name)
{
    const FolderItem applicationFolder = SpecialFolder::ApplicationFolder();
    const FolderItem beside = applicationFolder.Child(name);
    return beside.Exists() ? beside : applicationFolder.Parent().Child(name);
}

void PagoraEngine::Run(const FolderItem &page)
{
    openViewer([&page](PagoraViewer &viewer) { viewer.OpenPage(page); });
}

void PagoraEngine::Run(const QString &text)
{
    openViewer([&text](PagoraViewer &viewer) { viewer.OpenSearch(text); });
}

void PagoraEngine::openViewer(const std::function<void(PagoraViewer &)> &openFirst)
{
    closeHelpWindows();
    auto *viewer = new PagoraViewer;
    // CustomizeHelp checks the help folder and reads the font settings, so the configuration must
    // be in place before it runs.
    configure(*viewer);
    viewer->CustomizeHelp();
    if (viewer->StartError) {
        viewer->Close();
        return;
    }
    viewer->Show();
    openFirst(*viewer);
    // CustomizeHelp has centred the window; unless AutoSet is true, the stored geometry now
    // overrides that. A help window dragged to left 200 stores 200 when Run closes it, so its
    // successor opens there too.
    if (!AutoSet) {
        viewer->setTop(PagoraGlobals::PHelpTop);
        viewer->setLeft(PagoraGlobals::PHelpLeft);
        viewer->setWidth(PagoraGlobals::PHelpWidth);
        viewer->setHeight(PagoraGlobals::PHelpHeight);
    }
}

void PagoraEngine::RunScript(const QString &)
{
}

void PagoraEngine::VVInitialize(const QString &fileName)
{
    const FolderItem packedBook = besideApplication(fileName);
    FolderItem &helpFolder = m_configuration.HelpFolder;
    // Open windows may show pages from the folder that the assignment to m_unpackedBook deletes,
    // so they close first. The path is cleared as well, so that a failure to make the new folder
    // leaves no path to the deleted one.
    closeHelpWindows();
    helpFolder = FolderItem();
    m_unpackedBook = newUnpackingFolder();
    if (!m_unpackedBook) {
        PagoraGlobals::PGError(folderNotCreated);
        return;
    }
    helpFolder = FolderItem(m_unpackedBook->path());
    QString refusal;
    const std::shared_ptr<const VirtualVolume> volume = VirtualVolume::Open(packedBook, refusal);
    if (!volume) {
        PagoraGlobals::PGError(folderNotCreated + EndOfLine + refusal);
        return;
    }
    const VolumeItem root = volume->Root();
    const int count = root.Count();
    for (int i = 1; i <= count; ++i) {
        const VolumeItem item = root.Item(i);
        if (!item.isNull())
            VVExtract(item, helpFolder.Child(item.Name()));
    }
}

void PagoraEngine::VVExtract(const VolumeItem &source, const FolderItem &destination)
{
    if (source.isNull()) {
        PagoraGlobals::PGError(filesNotCopied);
        return;
    }
    if (source.kind() == VolumeItem::Kind::Folder) {
        // The folder must exist before its items are copied into it; when it cannot be made,
        // everything below it is skipped with this one dialog.
        if (!destination.CreateAsFolder()) {
            PagoraGlobals::PGError(folderNotCreated);
            return;
        }
        const int count = source.Count();
        for (int i = 1; i <= count; ++i) {
            const VolumeItem item = source.Item(i);
            VVExtract(item, destination.Child(item.Name()));
        }
        return;
    }
    // A file is copied into the destination's folder under its own name; anything else in the
    // volume, a link or a name that leaves the folder, is never copied.
    const bool copied = source.kind() == VolumeItem::Kind::File && destination.Parent().Directory()
        && source.CopyFileTo(destination);
    if (!copied)
        PagoraGlobals::PGError(filesNotCopied);
}

void PagoraEngine::closeHelpWindows()
{
    // The windows are gathered before the first one closes, because closing can shift the indexes
    // that WindowAt takes; a QPointer turns null if its window is destroyed meanwhile.
    QList<QPointer<Window>> helpWindows;
    for (int i = 0; i < WindowCount(); ++i)
        if (dynamic_cast<PagoraViewer *>(WindowAt(i)))
            helpWindows.append(WindowAt(i));
    for (const QPointer<Window> &window : helpWindows)
        if (window)
            window->Close();
}

// The window is new, so its own page setup is empty: the engine's, empty or not, takes its place.
void PagoraEngine::configure(PagoraViewer &viewer) const
{
    viewer.configuration = m_configuration;
    viewer.setTitle(HelpTitle);
    // The path is joined anew for each window, so it follows a help folder that VVInitialize has
    // changed.
    viewer.HomePage = m_configuration.HelpFolder.Child(HomePage);
}
