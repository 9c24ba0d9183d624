#pragma once

// The log window: the coloured run log as it was when the window was last asked to show it
// (lines added later appear at the next showLog), with a button that saves the log and one that
// closes the window. Saving is the application window's business: the button only asks for it.
// It shows the start of the log and of its lines, and opens wholly on the screen: the first
// time centred over the window it belongs to, then where it was left.

#include <QWidget>

#include <functional>

class QPushButton;
class QTextEdit;

namespace sefrin {

class RunLog;

class LogsWindow final : public QWidget {
public:
    // mainWindow: the window it opens over; saveLogs: what the Save button does.
    LogsWindow(const QWidget &mainWindow, const QString &title, const QString &saveTitle,
               const QString &closeTitle, std::function<void()> saveLogs);

    // Replaces the text by log and brings the window to the front as the key window.
    void showLog(const RunLog &log);
    void closeLogs();

    QTextEdit *logView() const { return m_logView; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    // The top of the log and the start of its lines in view, the cursor before the first line.
    void showTheStart();
    void placeOnScreen();

    const QWidget &m_mainWindow;
    bool m_placed = false; // opened once: the user may have moved it since
    QTextEdit *m_logView;
    QPushButton *m_saveButton;
    QPushButton *m_closeButton;
};

} // namespace sefrin
