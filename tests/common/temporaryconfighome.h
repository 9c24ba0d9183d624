#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the user's configuration folder (the preferences folder) at a fresh temporary folder
// while it lives, so that no test reads or writes the machine's own preferences.
class TemporaryConfigHome
{
public:
    TemporaryConfigHome()
        : m_saved(qgetenv("XDG_CONFIG_HOME"))
        , m_wasSet(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
    }
    ~TemporaryConfigHome()
    {
        if (m_wasSet)
            qputenv("XDG_CONFIG_HOME", m_saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporaryConfigHome(const TemporaryConfigHome &) = delete;
    TemporaryConfigHome &operator=(const TemporaryConfigHome &) = delete;

    QString path() const { return m_folder.path(); }
    // The preferences file's place in the folder.
    QString prefsPath() const { return m_folder.filePath(QStringLiteral("DurnixPrefs")); }

private:
    QTemporaryDir m_folder;
    const QByteArray m_saved;
    const bool m_wasSet;
};
