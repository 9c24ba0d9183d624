#include "applicationwindow.h"

#include "console.h"
#include "description.h"
#include "informationsheet.h"
#include "localizedtext.h"
#include "logswindow.h"
#include "panels.h"
#include "prompter.h"
#include "richtextdocument.h"
#include "rtfwriter.h"
#include "stringstable.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace sefrin {

namespace {

// The progress bar shows 0 to 100 in hundredths, so that a run's first value, 0.01, shows too.
constexpr int kProgressSteps = 100;
constexpr int kProgressMaximum = 100 * kProgressSteps;

constexpr QSize kWindowSize(460, 300);

// The name the save panel proposes for the log.
constexpr char kLogFileName[] = "Logs.rtf";

// A control that keeps its place in the layout while it is hidden.
void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QHBoxLayout *centred(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

ApplicationWindow::ApplicationWindow(const PlatformServices &services, PermissionSolver &permissions,
                                     Panels &panels, const QStringList &languages)
    : m_services(services),
      m_panels(panels),
      m_languages(languages),
      m_controller(services, *this, permissions)
{
    CreateControls();
    CreateMenus();
}

ApplicationWindow::~ApplicationWindow() = default;

void ApplicationWindow::CreateControls()
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    resize(kWindowSize);

    m_dragView = new DragView(content);
    m_ourTextField = new QLabel(content);
    m_ourTextField->setTextFormat(Qt::PlainText);
    QFont markFont = m_ourTextField->font();
    markFont.setPointSizeF(markFont.pointSizeF() * 2);
    markFont.setBold(true);
    m_ourTextField->setFont(markFont);
    m_ourTextField->setMinimumWidth(m_ourTextField->fontMetrics().height() * 2);
    m_dragView->setOurTextField(m_ourTextField);
    m_dragView->setPathPassageToNSDocument(this);
    const QString mark = m_services.strings.lookup(QStringLiteral("rootSymbol"));
    // Without a translation the key itself would show; the mark is a check mark then.
    m_dragView->setAcceptedMark(mark == u"rootSymbol" ? QStringLiteral("\u2714") : mark);

    m_nameAppSelect = new QPushButton(content);
    m_nameAppSelect->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pathField = new QLabel(content);
    m_pathField->setTextFormat(Qt::PlainText);
    m_pathField->setAlignment(Qt::AlignCenter);
    m_pathField->setWordWrap(true);
    m_pathField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statusPalette = m_pathField->palette();
    m_progressView = new QProgressBar(content);
    m_progressView->setRange(0, kProgressMaximum);
    m_progressView->setTextVisible(false);
    keepPlaceWhenHidden(m_progressView);
    m_progressView->hide();
    m_seeLogButton = new QPushButton(text("See Logs"), content);
    keepPlaceWhenHidden(m_seeLogButton);

    auto *target = new QHBoxLayout;
    target->addStretch();
    target->addSpacing(m_ourTextField->minimumWidth());
    target->addWidget(m_dragView);
    target->addWidget(m_ourTextField);
    target->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progressView, 1);
    bottom->addWidget(m_seeLogButton);
    auto *layout = new QVBoxLayout(content);
    layout->addLayout(target);
    layout->addLayout(centred(m_nameAppSelect));
    layout->addWidget(m_pathField);
    layout->addStretch();
    layout->addLayout(bottom);

    m_logsWindow = std::make_unique<LogsWindow>(*this, text("Logs"), text("Save..."), text("Close"),
                                                [this] { saveLogs(); });
    m_informationsWindow = new InformationSheet(this, text("OK"));
    m_informationsWindow->setWindowTitle(text("Information"));

    connect(m_nameAppSelect, &QPushButton::clicked, this, &ApplicationWindow::openFile);
    connect(m_seeLogButton, &QPushButton::clicked, this, &ApplicationWindow::seeLogs);
}

void ApplicationWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(text("File"));
    m_openFileAction = file->addAction(QString(), QKeySequence::Open, this, &ApplicationWindow::openFile);
    m_patchAgainAction = file->addAction(text("Patch Again"), this, &ApplicationWindow::_patchLaunch);
    m_patchAgainAction->setEnabled(false);
    file->addSeparator();
    file->addAction(text("Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu *window = menuBar()->addMenu(text("Window"));
    window->addAction(text("See Logs"), this, &ApplicationWindow::seeLogs);
    window->addAction(text("Information"), this, &ApplicationWindow::seeInfos);
}

bool ApplicationWindow::awakeFromNib(QString &error)
{
    if (!m_controller.loadPrefsOfFile(error))
        return false;
    setWindowTitle(m_controller.settings.windowTitle);
    // Not looked up: the application's name as the package gives it.
    const QString select = QStringLiteral("Select ") + m_controller.settings.theApptoPatchName;
    m_nameAppSelect->setText(select);
    m_nameAppSelect->adjustSize();
    m_openFileAction->setText(select + QStringLiteral("..."));
    m_logsWindow->setWindowTitle(m_controller.settings.windowTitle + QStringLiteral(" - ") + text("Logs"));
    setSeeLogsHidden(true);
    return true;
}

void ApplicationWindow::finishInterruptedRuns()
{
    asARun([this] { m_controller.finishInterruptedRuns(); });
}

void ApplicationWindow::applicationDidFinishLaunching()
{
    if (m_controller.settings.displayMenu)
        seeInfos();
}

void ApplicationWindow::openFile()
{
    if (m_runInProgress)
        return;
    const std::optional<QString> chosen = m_panels.chooseApplication(this, m_services.home);
    if (chosen)
        startNewRun(*chosen);
}

void ApplicationWindow::seeLogs()
{
    m_logsWindow->showLog(m_controller.errorStr);
}

void ApplicationWindow::closeLogs()
{
    m_logsWindow->closeLogs();
}

void ApplicationWindow::saveLogs()
{
    const std::optional<QString> chosen =
        m_panels.chooseSaveFile(m_logsWindow.get(), m_services.home, QLatin1String(kLogFileName));
    if (!chosen)
        return;
    // The run log itself, whatever the log view shows; the old file stays whole until the new
    // one is written.
    QSaveFile file(*chosen);
    const QByteArray rtf = writeRtf(coloredLinesOf(m_controller.errorStr));
    if (file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size() && file.commit())
        return;
    const QString title = text("The log could not be saved.");
    m_services.prompter.ask({AlertStyle::Critical, title,
                             *chosen + QStringLiteral(": ") + file.errorString(),
                             {text("OK")}, QString()});
}

void ApplicationWindow::seeInfos()
{
    const std::optional<RichDocument> description =
        readDescription(m_services.fileSystem, m_services.resources, m_languages);
    if (!description)
        m_services.console.line(QStringLiteral("Description.rtfd cannot be read in %1").arg(m_services.resources));
    m_informationsWindow->seeInfos(description ? &*description : nullptr);
}

void ApplicationWindow::closeInfos()
{
    m_informationsWindow->closeInfos();
}

void ApplicationWindow::_patchLaunch()
{
    if (m_runInProgress || m_controller.pathOfApp.isEmpty())
        return;
    setProgressHidden(false);
    runOnPathOfApp();
}

void ApplicationWindow::setPathFromDragView(const QString &path, int /*dragViewNumber: one target*/)
{
    if (m_runInProgress)
        return;
    // The run starts once the drop is over, so that the file manager the application came from
    // is not kept waiting for the whole run; nothing else can start one meanwhile.
    setRunControlsEnabled(false);
    m_runInProgress = true;
    QTimer::singleShot(0, this, [this, path] {
        m_runInProgress = false;
        startNewRun(path);
    });
}

void ApplicationWindow::setProgress(double value)
{
    m_progressView->setValue(int(std::lround(value * kProgressSteps)));
}

void ApplicationWindow::setProgressHidden(bool hidden)
{
    m_progressView->setHidden(hidden);
}

void ApplicationWindow::setSeeLogsHidden(bool hidden)
{
    m_seeLogButton->setHidden(hidden);
}

void ApplicationWindow::setStatus(const QString &status, TextColour colour)
{
    QPalette palette = m_statusPalette;
    if (const std::optional<RgbColor> rgb = rgbOf(colour))
        palette.setColor(QPalette::WindowText, qColorOf(*rgb));
    m_pathField->setPalette(palette);
    m_pathField->setText(status);
}

void ApplicationWindow::setImageForDragView()
{
    m_dragView->setImageForDragView();
}

void ApplicationWindow::setBlankImageForDragView()
{
    m_dragView->setBlankImageForDragView();
}

void ApplicationWindow::closeEvent(QCloseEvent *event)
{
    if (m_runInProgress) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ApplicationWindow::startNewRun(const QString &path)
{
    m_controller.pathOfApp = path;
    m_controller.errorStr.clear();
    m_controller.patchApplied.clear();
    setProgressHidden(false);
    runOnPathOfApp();
}

void ApplicationWindow::runOnPathOfApp()
{
    asARun([this] { m_controller.patchLaunch(m_controller.pathOfApp); });
}

void ApplicationWindow::asARun(const std::function<void()> &step)
{
    setRunControlsEnabled(false);
    m_runInProgress = true;
    step();
    m_runInProgress = false;
    setRunControlsEnabled(true);
}

void ApplicationWindow::setRunControlsEnabled(bool enabled)
{
    m_dragView->setEnabled(enabled);
    m_nameAppSelect->setEnabled(enabled);
    m_openFileAction->setEnabled(enabled);
    m_patchAgainAction->setEnabled(enabled && !m_controller.pathOfApp.isEmpty());
}

QString ApplicationWindow::text(const char *key) const
{
    return localizedText(m_services.strings, key);
}

} // namespace sefrin
