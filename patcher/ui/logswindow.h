#pragma once

// The log window: the coloured run log as it was when the window was last asked to show it
// (lines added later appear at the next showLog), with a button that saves the log and one that
// closes the window. Saving is the application window's business: the button only asks for it.

#include <QWidget>

#include <functional>

class QPushButton;
class QTextEdit;

namespace sefrin {

class RunLog;

class LogsWindow final : public QWidget {
public:
    // saveLogs: what the Save button does.
    LogsWindow(const QString &title, const QString &saveTitle, const QString &closeTitle,
               std::function<void()> saveLogs);

    // Replaces the text by log and brings the window to the front as the key window.
    void showLog(const RunLog &log);
    void closeLogs();

    QTextEdit *logView() const { return m_logView; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    QTextEdit *m_logView;
    QPushButton *m_saveButton;
    QPushButton *m_closeButton;
};

} // namespace sefrin
