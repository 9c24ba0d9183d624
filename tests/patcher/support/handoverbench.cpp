/*
 * Points two environment variables at a temporary record folder and at nobody, and puts the old
 * values back when the bench goes.
 */
#include "handoverbench.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sefrin::testing {

namespace {

constexpr char kPkexecUid[] = "PKEXEC_UID";

} // namespace

bool becomeNobody()
{
    // The user is changed last: once root is given up, the process may no longer change its
    // groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroupId) == 0 && ::setuid(kNobodyId) == 0;
}

// QTemporaryDir makes a folder that only its owner can enter, so its mode is widened to 0755.
HandOverBench::HandOverBench()
    : m_oldFolder(qgetenv(HandOverRecord::kFolderVariable)),
      m_oldUser(qgetenv(kPkexecUid)),
      m_hadFolder(qEnvironmentVariableIsSet(HandOverRecord::kFolderVariable)),
      m_hadUser(qEnvironmentVariableIsSet(kPkexecUid))
{
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    qputenv(HandOverRecord::kFolderVariable, QFile::encodeName(m_folder.path()));
    qputenv(kPkexecUid, QByteArray::number(kNobodyId));
}

HandOverBench::~HandOverBench()
{
    // An unset variable and an empty one both read as empty, so the flag decides between restoring
    // and unsetting.
    if (m_hadFolder)
        qputenv(HandOverRecord::kFolderVariable, m_oldFolder);
    else
        qunsetenv(HandOverRecord::kFolderVariable);
    if (m_hadUser)
        qputenv(kPkexecUid, m_oldUser);
    else
        qunsetenv(kPkexecUid);
}

QStringList HandOverBench::environment() const
{
    return {QLatin1String(HandOverRecord::kFolderVariable) + u'=' + m_folder.path(),
            QLatin1String(kPkexecUid) + u'=' + QString::number(kNobodyId)};
}

} // namespace sefrin::testing
