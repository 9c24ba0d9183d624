#include "pagoraengine.h"

#include "helppicture.h"
#include "pagoraglobals.h"
#include "pagoraviewer.h"
#include "specialfolder.h"

#include <QPointer>

PagoraEngine::PagoraEngine()
{
    AutoSet = false;
    PagoraGlobals::PHelpWidth = 900;
    PagoraGlobals::PHelpHeight = 600;
    PagoraGlobals::PHelpTop = 80;
    PagoraGlobals::PHelpLeft = 80;
    IconCategory = HelpPictures::bookblue();
    IconCategoryOpen = HelpPictures::bookblueopen();
    IconPage = HelpPictures::docwhite();
    FontName = QStringLiteral("Arial");
    AltFont = QStringLiteral("Helvetica");
    FontSize = 11;
    UseFullTextSearch = true;
    ShowSearchHighlights = true;
    ShowPrintButton = true;
    UseVirtualVolume = false;
    HelpFolder = locateHelpFolder();
    HomePage = QStringLiteral("introduction.html");
    HelpTitle = QStringLiteral("Durnix (TKVL) Help");
}

FolderItem PagoraEngine::locateHelpFolder()
{
    const FolderItem applicationFolder = SpecialFolder::ApplicationFolder();
    const FolderItem beside = applicationFolder.Child(QStringLiteral("Help"));
    return beside.Exists() ? beside : applicationFolder.Parent().Child(QStringLiteral("Help"));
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
    configure(*viewer);
    viewer->CustomizeHelp();
    if (viewer->StartError) {
        viewer->Close();
        return;
    }
    viewer->Show();
    openFirst(*viewer);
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

void PagoraEngine::closeHelpWindows()
{
    QList<QPointer<Window>> helpWindows;
    for (int i = 0; i < WindowCount(); ++i)
        if (dynamic_cast<PagoraViewer *>(WindowAt(i)))
            helpWindows.append(WindowAt(i));
    for (const QPointer<Window> &window : helpWindows)
        if (window)
            window->Close();
}

void PagoraEngine::configure(PagoraViewer &viewer) const
{
    viewer.UseFullTextSearch = UseFullTextSearch;
    viewer.ShowSearchHighlights = ShowSearchHighlights;
    viewer.ShowPrintButton = ShowPrintButton;
    viewer.UseVirtualVolume = UseVirtualVolume;
    viewer.IconCategory = IconCategory;
    viewer.IconCategoryOpen = IconCategoryOpen;
    viewer.IconPage = IconPage;
    viewer.FontName = FontName;
    viewer.AltFont = AltFont;
    viewer.FontSize = FontSize;
    if (!PrintSettings.isEmpty())
        viewer.PrintSettings = PrintSettings;
    viewer.HelpFolder = HelpFolder;
    viewer.setTitle(HelpTitle);
    viewer.HomePage = HelpFolder.Child(HomePage);
}
