#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Points the system's temporary folder ($TMPDIR) at a fresh folder of its own while it lives,
// so that a test sees all that the program leaves there, and nothing of other programs.
class TemporaryTmpDir
{
public:
    TemporaryTmpDir()
        : m_saved(qgetenv("TMPDIR"))
        , m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
    }
    ~TemporaryTmpDir()
    {
        if (m_wasSet)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryTmpDir(const TemporaryTmpDir &) = delete;
    TemporaryTmpDir &operator=(const TemporaryTmpDir &) = delete;

    QString path() const { return m_folder.path(); }
    // The names of what the folder holds now, links and hidden files too.
    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_folder; // made before TMPDIR points into it
    const QByteArray m_saved;
    const bool m_wasSet;
};
