#pragma once

#include <QString>
#include <QStringList>

// A kind of file that the open and save dialogs filter on. Extensions is a list separated by
// ";" whose entries usually start with a full stop (an entry without one matches a whole name).
class FileType
{
public:
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // Name patterns for a file dialog: "*.txt" for ".txt", "readme" for "readme".
    QStringList namePatterns() const;
};
