// The controls that the help window is made of: the page panel, the bevel button, the list's
// hidden cells, the HTML view, and the window's key text with Command held.
#include "bevelbutton.h"
#include "htmlview.h"
#include "listbox.h"
#include "pagepanel.h"
#include "scriptedservices.h"
#include "textfield.h"
#include "window.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

class PanelWindow : public Window
{
public:
    PanelWindow()
    {
        setWidth(300);
        setHeight(200);
        panel = new PagePanel(this, QStringLiteral("Panel"), 3);
        first = new TextField(this, QStringLiteral("First"));
        second = new TextField(this, QStringLiteral("Second"));
        panel->addToPage(0, first);
        panel->addToPage(1, second);
        connect(panel, &PagePanel::change, this, [this](PagePanel *p) { changes << p->Value(); });
        Open();
    }
    bool Event_KeyDown(const QString &key) override
    {
        keys << key;
        return false;
    }
    PagePanel *panel;
    TextField *first;
    TextField *second;
    QList<int> changes;
    QStringList keys;
};

} // namespace

TEST(PagePanel, ShowsTheControlsOfItsPageAndReportsEachChange)
{
    ScopedScriptedServices services;
    QPointer<PanelWindow> window = new PanelWindow;
    EXPECT_EQ(window->panel->Value(), 0);
    EXPECT_TRUE(window->first->Visible());
    EXPECT_FALSE(window->second->Visible());
    window->panel->setValue(1);
    EXPECT_FALSE(window->first->Visible());
    EXPECT_TRUE(window->second->Visible());
    window->panel->setValue(1); // the page shown: no change
    window->panel->setValue(3); // no such page
    window->panel->setValue(2);
    EXPECT_FALSE(window->second->Visible());
    EXPECT_EQ(window->changes, (QList<int>{1, 2}));
    window->Close();
}

TEST(Window, CommandWithALetterGivesTheLetterAsTheKey)
{
    ScopedScriptedServices services;
    QPointer<PanelWindow> window = new PanelWindow;
    QTest::keyClick(window->widget(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(window->widget(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window->widget(), Qt::Key_Return);
    EXPECT_EQ(window->keys, (QStringList{QStringLiteral("w"), QStringLiteral("W"), QString(QChar(13))}));
    window->Close();
}

TEST(BevelButton, RaisesActionWhenPressed)
{
    ScopedScriptedServices services;
    QPointer<Window> window = new Window;
    auto *button = new BevelButton(window, QStringLiteral("Find"));
    button->setHelpTag(QStringLiteral("Find"));
    int actions = 0;
    QObject::connect(button, &BevelButton::action, [&actions] { ++actions; });
    button->Push();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->HelpTag(), QStringLiteral("Find"));
    window->Close();
}

TEST(Listbox, KeepsCellsBeyondItsColumnsOutOfSight)
{
    ScopedScriptedServices services;
    QPointer<Window> window = new Window;
    auto *list = new Listbox(window, QStringLiteral("List"));
    list->setColumnCount(1);
    list->AddRow(QStringLiteral("shown"));
    list->setCell(0, 3, QStringLiteral("kept"));
    list->setCell(0, Listbox::maximumColumns, QStringLiteral("beyond"));
    EXPECT_EQ(list->Cell(0, 3), QStringLiteral("kept"));
    EXPECT_EQ(list->Cell(0, 2), QString());
    EXPECT_EQ(list->Cell(0, Listbox::maximumColumns), QString());
    EXPECT_EQ(list->ColumnCount(), 1);
    window->Close();
}

TEST(HtmlView, EveryLoadAsksFirstAndEndsInCompleteOrError)
{
    struct Case
    {
        const char *name;
        const char *file; // in the root; "outside" lies beside it
        bool cancelled;
        const char *events;
    };
    const Case cases[] = {
        {"a page", "page.htm", false, "ask complete"},
        {"a page that the handler stops", "page.htm", true, "ask"},
        {"a missing page", "none.htm", false, "ask error -1100"},
        {"a page outside the root", "../outside.htm", false, "ask error -1100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QTemporaryDir folder;
        QDir().mkpath(folder.filePath(QStringLiteral("root")));
        for (const char *name : {"root/page.htm", "outside.htm"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<p>text</p>");
        }
        QPointer<Window> window = new Window;
        auto *view = new HtmlView(window, QStringLiteral("View"));
        view->setRootFolder(FolderItem(folder.filePath(QStringLiteral("root"))));
        QStringList events;
        const bool cancel = c.cancelled;
        view->onCancelLoad([&events, cancel](HtmlView *, const QString &) {
            events << QStringLiteral("ask");
            return cancel;
        });
        QObject::connect(view, &HtmlView::documentComplete, [&events] { events << QStringLiteral("complete"); });
        QObject::connect(view, &HtmlView::error, [&events](HtmlView *, int code, const QString &) {
            events << QStringLiteral("error %1").arg(code);
        });
        const bool shown = view->LoadPage(FolderItem(folder.filePath(QStringLiteral("root/")) + QLatin1String(c.file)));
        EXPECT_EQ(events.join(u' '), QString::fromLatin1(c.events));
        EXPECT_EQ(shown, events.contains(QStringLiteral("complete")));
        window->Close();
    }
}
