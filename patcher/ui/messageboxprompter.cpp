#include "messageboxprompter.h"

#include "stringstable.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace sefrin {

namespace {

// The default button, the alternate and the other, where the desktop's button order puts them.
constexpr QMessageBox::ButtonRole kRoles[] = {QMessageBox::AcceptRole, QMessageBox::RejectRole,
                                              QMessageBox::ActionRole};

} // namespace

MessageBoxPrompter::MessageBoxPrompter(const StringsTable &strings) : m_strings(strings) {}

int MessageBoxPrompter::ask(const Alert &alert)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setIcon(alert.style == AlertStyle::Critical ? QMessageBox::Critical : QMessageBox::Information);
    box.setText(alert.title);
    if (alert.message != alert.title)
        box.setInformativeText(alert.message);
    box.setDetailedText(alert.details);
    // File names come from outside: never read as markup.
    box.setTextFormat(Qt::PlainText);

    std::vector<QPushButton *> buttons;
    for (qsizetype i = 0; i < alert.buttons.size(); ++i)
        buttons.push_back(box.addButton(alert.buttons[i], kRoles[qMin<qsizetype>(i, std::size(kRoles) - 1)]));
    if (buttons.empty())
        buttons.push_back(box.addButton(QMessageBox::Ok));
    box.setDefaultButton(buttons.front());
    QPushButton *escape = buttons.back();
    for (QPushButton *button : buttons) {
        if (button->text() == m_strings.lookup(QStringLiteral("Cancel")))
            escape = button;
    }
    box.setEscapeButton(escape);

    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return pressed == buttons.end() ? int(buttons.size()) - 1 : int(pressed - buttons.begin());
}

} // namespace sefrin
