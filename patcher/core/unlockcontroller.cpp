/*
 * Splits the permission repair into a check and a later change that share two lists. The check
 * must run first: before it both lists are empty, and each new check replaces them.
 */
#include "unlockcontroller.h"

namespace sefrin {

UnlockController::UnlockController(NSFileUnlock &unlocker) : m_defaultUnlocker(unlocker) {}

QStringList UnlockController::launchPermissionsSolver(Access mode, const QStringList &files)
{
    const NSFileUnlock::Verified verified = m_defaultUnlocker.verifyArray(files, mode);
    m_ownedByUser = verified.ownedByUser;
    m_needAdministrator = verified.needAdministrator;
    return m_needAdministrator;
}

std::vector<FailedFile> UnlockController::changeRightArray(const QString &application)
{
    m_defaultUnlocker.giveOwnerRights(m_ownedByUser);
    // With no files for the administrator, application goes unused.
    if (m_needAdministrator.isEmpty())
        return {};
    return m_defaultUnlocker.changeRightArray(application, m_needAdministrator);
}

} // namespace sefrin
