#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Points an environment variable that names a folder at a fresh temporary folder while it
// lives, and puts the variable back as it was afterwards.
class TemporaryFolderVariable
{
public:
    explicit TemporaryFolderVariable(const char *variable)
        : m_variable(variable)
        , m_saved(qgetenv(variable))
        , m_wasSet(qEnvironmentVariableIsSet(variable))
    {
        qputenv(variable, QFile::encodeName(m_folder.path()));
    }
    ~TemporaryFolderVariable()
    {
        if (m_wasSet)
            qputenv(m_variable, m_saved);
        else
            qunsetenv(m_variable);
    }
    TemporaryFolderVariable(const TemporaryFolderVariable &) = delete;
    TemporaryFolderVariable &operator=(const TemporaryFolderVariable &) = delete;

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder; // made before the variable points at it
    const char *const m_variable;
    const QByteArray m_saved;
    const bool m_wasSet;
};
