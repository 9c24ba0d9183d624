#include "panels.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace sefrin {

namespace {

// An open panel in which a folder, an application bundle above all, can be chosen as well as a
// file: Open with a folder selected chooses it, a double click still opens it.
class ApplicationPanel final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.first()).isDir()
            && QFileInfo(chosen.first()) != QFileInfo(directory().absolutePath())) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

// Shows dialog as a sheet on its window and waits for it; whether it ended with OK.
bool runAsSheet(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

} // namespace

std::optional<QString> FileDialogPanels::chooseApplication(QWidget *parent, const QString &folder)
{
    ApplicationPanel panel(parent, QString(), folder);
    panel.setFileMode(QFileDialog::ExistingFile);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    if (!runAsSheet(panel))
        return std::nullopt;
    return panel.selectedFiles().first();
}

std::optional<QString> FileDialogPanels::chooseSaveFile(QWidget *parent, const QString &folder,
                                                        const QString &name)
{
    QFileDialog panel(parent, QString(), folder);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.selectFile(name);
    if (!runAsSheet(panel))
        return std::nullopt;
    return panel.selectedFiles().first();
}

} // namespace sefrin
