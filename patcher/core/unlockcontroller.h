#pragma once

// One check of the permission repair: which of the files a run will touch the user who runs the
// applier may not write, and the changes that make them writable once the user has agreed. It
// keeps the check's lists between the question and the changes, so that nothing is changed
// before the user has answered.

#include "nsfileunlock.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sefrin {

class UnlockController {
public:
    explicit UnlockController(NSFileUnlock &unlocker);

    // Checks files for mode and answers those that need administrator rights; the files the
    // user may change alone are kept for changeRightArray.
    QStringList launchPermissionsSolver(Access mode, const QStringList &files);

    // Makes the checked files writable: the user's own with the user's rights, the others with
    // administrator rights beneath application. The files that could not be changed.
    std::vector<FailedFile> changeRightArray(const QString &application);

private:
    NSFileUnlock &m_defaultUnlocker;
    QStringList m_ownedByUser;
    QStringList m_needAdministrator; // filesThatNeedToChangePermissions
};

} // namespace sefrin
