#include "patcher/ui/logswindow.h"

#include "patcher/core/runlog.h"
#include "patcher/ui/richtextdocument.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sefrin {

namespace {

constexpr QSize kLogsWindowSize(640, 420);

} // namespace

LogsWindow::LogsWindow(const QString &title, const QString &saveTitle, const QString &closeTitle,
                       std::function<void()> saveLogs)
    : m_logView(new QTextEdit(this)),
      m_saveButton(new QPushButton(saveTitle, this)),
      m_closeButton(new QPushButton(closeTitle, this))
{
    setWindowTitle(title);
    resize(kLogsWindowSize);
    m_logView->setReadOnly(true);
    m_logView->setLineWrapMode(QTextEdit::NoWrap);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_logView);
    layout->addLayout(buttons);

    connect(m_saveButton, &QPushButton::clicked, this, std::move(saveLogs));
    connect(m_closeButton, &QPushButton::clicked, this, &LogsWindow::closeLogs);
}

void LogsWindow::showLog(const RunLog &log)
{
    setLogDocument(*m_logView->document(), log);
    show();
    raise();
    activateWindow();
}

void LogsWindow::closeLogs()
{
    hide();
}

} // namespace sefrin
