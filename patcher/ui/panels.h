#pragma once

// The open and save panels of the window, each shown as a sheet on the window that asks.
// FileDialogPanels shows file dialogs; tests answer from a script, so that no test waits on a
// dialog.

#include <QString>

#include <optional>

class QWidget;

namespace sefrin {

class Panels {
public:
    virtual ~Panels() = default;

    // One file or folder (an application bundle is a folder) chosen in an open panel that
    // starts in folder; nullopt when the user cancels.
    virtual std::optional<QString> chooseApplication(QWidget *parent, const QString &folder) = 0;

    // Where to save a file, chosen in a save panel that starts in folder with name proposed;
    // nullopt when the user cancels.
    virtual std::optional<QString> chooseSaveFile(QWidget *parent, const QString &folder,
                                                  const QString &name) = 0;
};

class FileDialogPanels final : public Panels {
public:
    std::optional<QString> chooseApplication(QWidget *parent, const QString &folder) override;
    std::optional<QString> chooseSaveFile(QWidget *parent, const QString &folder,
                                          const QString &name) override;
};

} // namespace sefrin
