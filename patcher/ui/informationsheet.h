#pragma once

// The information sheet: the package's description (Description.rtfd), read-only but
// selectable, shown as a sheet over the main window until its button closes it. Like a sheet it
// stays centred over the window, also when the window moves (the window system places the
// main window only once it is shown, after the sheet of the launch has opened).

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace sefrin {

struct RichDocument;

class InformationSheet final : public QDialog {
public:
    InformationSheet(QWidget *window, const QString &closeTitle);

    // Shows description (nothing when there is none) as a sheet on the window.
    void seeInfos(const RichDocument *description);
    void closeInfos();

    QTextBrowser *infoView() const { return m_infoView; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centreOverWindow();

    QTextBrowser *m_infoView;
    QPushButton *m_closeButton;
};

} // namespace sefrin
