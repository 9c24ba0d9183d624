#pragma once

// Where Sefrin keeps what must outlive a run: the records of the runs in progress, which its
// next start reads to finish or undo what an interrupted run left. The folder "sefrin" in the
// user's state folder: $XDG_STATE_HOME when that is an absolute path, else ~/.local/state.

#include <QString>

namespace sefrin {

QString sefrinStateFolder(const QString &home);

} // namespace sefrin
