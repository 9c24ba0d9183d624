/*
 * Chooses how privileged operations are carried out for this process and converts paths between Qt
 * strings and the file system's encoded bytes.
 */
#include "privilegedrunner.h"

#include "directprivilegedrunner.h"
#include "pkexecprivilegedrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace sefrin {

std::string privilegedPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromPrivilegedPath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString installedPrivilegedHelper()
{
    // For a program in /opt/x/bin the base becomes /opt/x/Resources; cleanPath folds the ".." as
    // text, without consulting the disk.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/")
                           + QLatin1String(kPrivilegedHelperInResources));
}

std::unique_ptr<PrivilegedRunner> makePrivilegedRunner(ProcessRunner &processes)
{
    if (::geteuid() == 0)
        return std::make_unique<DirectPrivilegedRunner>();
    return std::make_unique<PkexecPrivilegedRunner>(processes, installedPrivilegedHelper());
}

} // namespace sefrin
