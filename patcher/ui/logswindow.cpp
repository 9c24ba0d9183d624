#include "logswindow.h"

#include "richtextdocument.h"
#include "runlog.h"
#include "windowplacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sefrin {

namespace {

constexpr QSize kLogsWindowSize(640, 420);

} // namespace

LogsWindow::LogsWindow(const QWidget &mainWindow, const QString &title, const QString &saveTitle,
                       const QString &closeTitle, std::function<void()> saveLogs)
    : m_mainWindow(mainWindow),
      m_logView(new QTextEdit(this)),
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
    placeOnScreen();
    show();
    raise();
    activateWindow();
    showTheStart();
}

void LogsWindow::closeLogs()
{
    hide();
}

void LogsWindow::showTheStart()
{
    m_logView->moveCursor(QTextCursor::Start);
    for (QScrollBar *bar : {m_logView->horizontalScrollBar(), m_logView->verticalScrollBar()})
        bar->setValue(bar->minimum());
}

void LogsWindow::placeOnScreen()
{
    if (m_placed) {
        keepOnScreen(*this, m_mainWindow);
        return;
    }
    placeCentredOver(*this, m_mainWindow);
    m_placed = true;
}

} // namespace sefrin
