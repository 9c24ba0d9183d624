#pragma once

// Sefrin's main window and the user's side of the applier's controller: the drop target for
// the application to update, the button titled "Select " and the application's name (it opens
// an open panel), the status line, the progress bar and the See Logs button; the log window,
// which shows the coloured run log and saves it as RTF; and the information sheet with the
// package's description. It implements what a run shows (PatchView) over the headless
// MainController, which it owns, and starts every run: from a drop, from the open panel, or
// again on the path chosen last.
//
// While a run is in progress, the drop target, the select button and every way of starting
// another run are disabled, and the window does not close: a run always ends on its own.

#include "dragview.h"
#include "maincontroller.h"
#include "patchview.h"

#include <QMainWindow>
#include <QPalette>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

namespace sefrin {

class InformationSheet;
class LogsWindow;
class Panels;
class PermissionSolver;

class ApplicationWindow final : public QMainWindow, public PatchView, public DragViewDelegate {
public:
    // languages: the user's languages, best first, for the package's localized description.
    ApplicationWindow(const PlatformServices &services, PermissionSolver &permissions,
                      Panels &panels, const QStringList &languages);
    ~ApplicationWindow() override;

    // Start-up, before the window is shown: reads the package's settings, titles the window
    // and the select button, hides the See Logs button. False, with the package's message in
    // error, when main.plist cannot be read.
    bool awakeFromNib(QString &error);
    // Once the window is shown: what interrupted runs left is finished (the controller's
    // finishInterruptedRuns) as a run is, with every way of starting a run disabled meanwhile,
    // since giving back what they were handed may wait for an administrator's password.
    void finishInterruptedRuns();
    // Then the information sheet opens when the package asks for it.
    void applicationDidFinishLaunching();

    // Actions.
    void openFile();
    void seeLogs() override;
    void closeLogs();
    void saveLogs();
    void seeInfos();
    void closeInfos();
    void _patchLaunch(); // runs again on the path chosen last, keeping the log

    // From the drop target.
    void setPathFromDragView(const QString &path, int dragViewNumber) override;

    // What a run shows.
    void setProgress(double value) override;
    void setProgressHidden(bool hidden) override;
    void setSeeLogsHidden(bool hidden) override;
    void setStatus(const QString &text, TextColour colour) override;
    void setImageForDragView() override;
    void setBlankImageForDragView() override;

    bool isRunInProgress() const { return m_runInProgress; }
    MainController &controller() { return m_controller; }

    // Controls.
    DragView *dragView() const { return m_dragView; }
    QLabel *acceptedMarkField() const { return m_ourTextField; }
    QPushButton *nameAppSelect() const { return m_nameAppSelect; }
    QLabel *pathField() const { return m_pathField; }
    QProgressBar *progressView() const { return m_progressView; }
    QPushButton *seeLogButton() const { return m_seeLogButton; }
    QAction *patchAgainAction() const { return m_patchAgainAction; }
    QAction *openFileAction() const { return m_openFileAction; }
    LogsWindow *logsWindow() const { return m_logsWindow.get(); }
    InformationSheet *informationsWindow() const { return m_informationsWindow; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void CreateMenus();

    // A run from a drop or the open panel: on pathOfApp, with a new empty log.
    void startNewRun(const QString &path);
    // Runs patchLaunch on pathOfApp as a run.
    void runOnPathOfApp();
    // Does step with every way of starting a run disabled, the window refusing to close.
    void asARun(const std::function<void()> &step);
    void setRunControlsEnabled(bool enabled);
    QString text(const char *key) const;

    PlatformServices m_services;
    Panels &m_panels;
    const QStringList m_languages;
    MainController m_controller;
    bool m_runInProgress = false;

    DragView *m_dragView = nullptr;
    QLabel *m_ourTextField = nullptr;
    QPushButton *m_nameAppSelect = nullptr;
    QLabel *m_pathField = nullptr;
    QPalette m_statusPalette; // the status line's own colours
    QProgressBar *m_progressView = nullptr;
    QPushButton *m_seeLogButton = nullptr;
    QAction *m_openFileAction = nullptr;
    QAction *m_patchAgainAction = nullptr;
    std::unique_ptr<LogsWindow> m_logsWindow; // a window of its own
    InformationSheet *m_informationsWindow = nullptr;
};

} // namespace sefrin
