#pragma once

// What the record of the privileged helper says was handed to the user who runs the applier
// (handoverrecord.h), and where it still is: the applier reads the record, which only root may
// write, to tell whether a run has something to give back before it asks for an
// administrator's password. Files are found by their identity, walking a place without
// following links.

#include "handoverrecord.h"

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace sefrin {

class FileSystem;

class HandedFiles {
public:
    // The record as it is now, of the user who runs the applier.
    explicit HandedFiles(const FileSystem &fileSystem);

    // Whether something handed to the user lies at place or beneath it.
    bool liesBeneath(const QString &place) const;

    // Where something that the user's runs that have ended (killed, the power lost) were handed
    // and did not give back still lies: those of places (where the runs' own records say their
    // applications may lie now), then the applications it was handed over in; each once.
    QStringList placesOfEndedRuns(const QStringList &places) const;

private:
    const FileSystem &m_fileSystem;
    std::vector<HandedOverEntry> m_entries;
};

} // namespace sefrin
