// Qt's open panel as the user drives it: a path typed into the name field is chosen with
// Return, also while the list of completions is open under the field.

#include "panels.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

constexpr int kCompletionsShowMs = 5000;
constexpr int kPanelClosesMs = 2000;

struct Typing {
    QString text;              // typed into the panel's name field
    bool moveIntoList = false; // Down before Return: the completion moved to is chosen
};

// What the open panel on folder answers when typing is typed into its name field and Return is
// pressed, and whether the list of completions was open then.
struct Answer {
    std::optional<QString> chosen;
    bool listShown = false;
};

Answer chooseByTyping(const QString &folder, const Typing &typing)
{
    QWidget window;
    window.show();
    Answer answer;
    QTimer::singleShot(0, [&] {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!panel)
            return;
        // Once the panel is shown, its name field has the keyboard.
        auto *field = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!field || !QTest::qWaitForWindowActive(panel) || QApplication::focusWidget() != field) {
            panel->reject();
            return;
        }
        QTest::keyClicks(field, typing.text);
        answer.listShown = QTest::qWaitFor([&] { return field->completer()->popup()->isVisible(); },
                                           kCompletionsShowMs);
        // Keys go where the system sends them: to the open list of completions.
        if (typing.moveIntoList)
            QTest::keyClick(panel->windowHandle(), Qt::Key_Down);
        QTest::keyClick(panel->windowHandle(), Qt::Key_Return);
        QTimer::singleShot(kPanelClosesMs, panel, &QDialog::reject); // Return chose nothing
    });
    answer.chosen = FileDialogPanels().chooseApplication(&window, folder);
    return answer;
}

TEST(FileDialogPanels, ReturnChoosesTheTypedApplication)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Applications/Fake.app/Contents")));
    QFile tool(root.filePath(QStringLiteral("Applications/tool")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    struct Case {
        const char *name;
        Typing typing;      // after the folder's path
        const char *chosen; // relative to the folder
    } const cases[] = {
        {"an application bundle", {QStringLiteral("/Applications/Fake.app")}, "Applications/Fake.app"},
        {"a single file", {QStringLiteral("/Applications/tool")}, "Applications/tool"},
        {"the completion moved to", {QStringLiteral("/Applications/Fa"), true}, "Applications/Fake.app"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Typing typing = c.typing;
        typing.text.prepend(root.path());

        const Answer answer = chooseByTyping(root.path(), typing);

        EXPECT_TRUE(answer.listShown);
        EXPECT_EQ(answer.chosen.value_or(QStringLiteral("(cancelled)")).toStdString(),
                  root.filePath(QLatin1String(c.chosen)).toStdString());
    }
}

} // namespace
} // namespace sefrin
