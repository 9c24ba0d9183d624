#pragma once

#include <QString>

// What the help viewer says: its dialogs' messages and captions, its status texts and its
// window's title. The texts of its controls' help tags stand with the controls.
namespace HelpTexts {

// The two error dialogs and the explanations they give.
inline const QString problem = QStringLiteral("The Help System encounted a problem.");
inline const QString viewerProblem = QStringLiteral("The Help System's HTML Viewer encounted a problem.");
inline const QString viewerError = QStringLiteral("HTMLViewer.Error (%1): %2"); // code, message

// The start checks.
inline const QString viewerMissing =
    QStringLiteral("The WebKit library required by the HTML Help Viewer is not installed.");
inline const QString folderMissing = QStringLiteral(
    "The \"%1\" folder is missing! This folder must remain in the same directory as the application.");

// The single-file help book.
inline const QString folderNotCreated = QStringLiteral(
    "A temporary help folder for extracting the VirtualVolume files could not be created.");
inline const QString filesNotCopied = QStringLiteral(
    "One or more VirtualVolume files could not be copied to the temporary help folder.");

// The contents and the index files.
inline const QString tocMissing = QStringLiteral(
    "Pagora cannot read the pgtoc.xml file. Please make sure that it is located in the help "
    "folder and that it is compatible with Pagora.");
inline const QString tocMalformed = QStringLiteral(
    "Pagora cannot read the pgtoc.xml file. Please make sure that it is a valid XML file that "
    "is compatible with Pagora's TOC format.");
inline const QString chapterUnreadable = QStringLiteral("An error occurred in Pagora's HelpList.ExpandRow event.");
inline const QString indexMissing = QStringLiteral(
    "Pagora cannot read the pgindex.xml file. Please make sure that it is located in the help "
    "folder and that it is compatible with Pagora.");
inline const QString indexMalformed = QStringLiteral(
    "Pagora cannot read the pgindex.xml file. Please make sure that it is a valid XML file that "
    "is compatible with Pagora's Index format.");

// Pages.
inline const QString fileProblem = QStringLiteral(
    "The requested file is either invalid or could not be found or there is not enough memory "
    "to open it.");
inline const QString scriptLinkStatus = QStringLiteral("Click to Run Script");

// The search.
inline const QString noKeyword = QStringLiteral("Please enter a keyword or phrase that you wish to search for.");
inline const QString noMatches = QStringLiteral("Sorry, No Matches Were Found.");

// The credits, which open on their phrase (letter case ignored) instead of a search.
inline const QString creditsPhrase = QStringLiteral("show about text");
inline const QString creditsMessage = QStringLiteral("Pagora 4.0");
inline const QString creditsLine = QStringLiteral("The help viewer is built on Pagora by its developers.");
inline const QString creditsButton = QStringLiteral("Visit Pagora Web Site");
inline const QString makerPage = QStringLiteral("https://pagora.example.org/");

// The window's title until the engine gives it the help book's.
inline const QString windowTitle = QStringLiteral("Help");

} // namespace HelpTexts
