// The navigation bar: the pictures of its buttons in each state of the history, the outline
// while the mouse is over an active button, the bar's own drawing, printing, and the pictures
// that the help viewer reads from the resources folder.
#include "helptree.h"
#include "canvas.h"
#include "helppicture.h"
#include "htmlview.h"
#include "listbox.h"
#include "pdftext.h"
#include "picture.h"
#include "picturecache.h"
#include "system.h"

#include "qtprinters.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString pageA = QStringLiteral("005-Durnix/001-Introduction.htm");

// What the canvas shows.
QImage shot(const Canvas *canvas)
{
    // The fixed format matters for the comparisons: two QImages of different formats are unequal
    // even when their pixels look the same, and buttonShowing() builds its image in this format
    // too.
    return canvas->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A button as it should look: the picture through its mask, at its place, on the bar's colour.
QImage buttonShowing(const Canvas *button, const HelpPicture &picture, const HelpPicture &mask, QPoint at)
{
    // The bar's colour is laid down first, so it shows wherever the mask leaves the picture
    // transparent. The mask is applied to a separate Picture, which leaves the one behind the
    // HelpPicture as it was.
    QImage image(button->Width(), button->Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(DarkBevelColor());
    Picture composed(picture()->image());
    composed.applyMask(*mask());
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is returned.
    QPainter(&image).drawImage(at, composed.image());
    return image;
}

// Colours as a picture holds them, eight bits a channel.
QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

// QColor keeps sixteen bits a channel, so colours are brought to the form that pixel() returns
// before they are compared. The alpha is always 255 here, so a match also means that the pixel is
// opaque.
QRgb rgb(const QColor &color)
{
    return color.rgb();
}

void enter(Canvas *button)
{
    // sendEvent() delivers the event at once, so the button has dealt with it when this returns
    // and a shot can follow directly. No real pointer has to move.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(button->widget(), &event);
}

void leave(Canvas *button)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(button->widget(), &event);
}

// A help window on page A of the fixture book; index entry 0 opens page B.
struct BarWindow : HelpTree
{
    // The index is replaced by one with a single topic, so that row 0 is sure to be B. Opening on
    // Folder.htm instead of page A gives a window whose history is still empty, since a folder
    // cannot load as a page.
    explicit BarWindow(const QString &first = pageA)
    {
        copyBook();
        write(QStringLiteral("Help/pgindex.xml"),
              R"(<helpindex><topic name="B" source="005-Durnix/002-Second.htm"/></helpindex>)");
        QDir().mkpath(page(QStringLiteral("005-Durnix/Folder.htm")).AbsolutePath());
        viewer = openOn(first);
        // The screen shows the window once, as it opens.
        if (viewer)
            viewer->widget()->grab();
    }
    PagoraViewer *viewer = nullptr;
};

} // namespace

// Each case has a window of its own and replays its steps from the opening. The buttons are then
// compared as whole images, so a wrong picture, mask, place or background fails alike.
TEST(NavigationBar, ButtonPicturesFollowTheStateOfTheHistory)
{
    struct Case
    {
        const char *name;
        const char *first;
        QStringList steps; // "B": the index entry chosen; "back", "next": the buttons pressed
        bool back, next, history; // whether each shows its active picture
    };
    // With "B" the history is "[B] A": Back and History are active. "back" gives "B [A]", so Back
    // goes off and Next comes on, while History stays on. In the last case the opening enters
    // nothing, B becomes the lone entry, and Back from it leaves all three off.
    const Case cases[] = {
        {"a new window", "005-Durnix/001-Introduction.htm", {}, false, false, false},
        {"one page more", "005-Durnix/001-Introduction.htm", lines({"B"}), true, false, true},
        {"back to the oldest", "005-Durnix/001-Introduction.htm", lines({"B", "back"}), false, true, true},
        {"next to the front", "005-Durnix/001-Introduction.htm", lines({"B", "back", "next"}), true, false, true},
        {"back from a lone first entry turns the history button off too", "005-Durnix/Folder.htm",
         lines({"B", "back"}), false, false, false},
    };
    using namespace HelpPictures;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BarWindow window{QString::fromUtf8(c.first)};
        PagoraViewer *viewer = window.viewer;
        ASSERT_NE(viewer, nullptr);
        for (const QString &step : c.steps) {
            if (step == QLatin1String("back"))
                press(viewer->controls().BtnBack);
            else if (step == QLatin1String("next"))
                press(viewer->controls().BtnNext);
            else
                viewer->controls().IndexList->setListIndex(0);
        }
        EXPECT_EQ(shot(viewer->controls().BtnBack), buttonShowing(viewer->controls().BtnBack, c.back ? navbackcr : navback, navbackmask, {2, 4}));
        EXPECT_EQ(shot(viewer->controls().BtnNext), buttonShowing(viewer->controls().BtnNext, c.next ? navnextcr : navnext, navnextmask, {4, 4}));
        EXPECT_EQ(shot(viewer->controls().BtnHistory),
                  buttonShowing(viewer->controls().BtnHistory, c.history ? navhistorycr : navhistory, navhistorymask, {3, 4}));
        // Home and Print have one picture each, so they must look the same in every case, whatever
        // the history holds.
        EXPECT_EQ(shot(viewer->controls().BtnHome), buttonShowing(viewer->controls().BtnHome, navhome, navhomemask, {4, 4}));
        EXPECT_EQ(shot(viewer->controls().BtnPrint), buttonShowing(viewer->controls().BtnPrint, navprint, navprintmask, {4, 4}));
    }
}

TEST(NavigationBar, AnActiveButtonIsOutlinedWhileTheMouseIsOverIt)
{
    struct Case
    {
        const char *name;
        // A pointer to member lets the table name a button before the window exists; it is applied
        // to the window's controls in the loop.
        Canvas *HelpWindowControls::*button;
        bool outlined;
    };
    // One page more than the first: Back and History are active, Next is not.
    const Case cases[] = {
        {"Back, active", &HelpWindowControls::BtnBack, true},
        {"Next, inactive", &HelpWindowControls::BtnNext, false},
        {"History, active", &HelpWindowControls::BtnHistory, true},
        {"Home, always active", &HelpWindowControls::BtnHome, true},
        {"Print, always active", &HelpWindowControls::BtnPrint, true},
    };
    BarWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.viewer->controls().IndexList->setListIndex(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas *button = window.viewer->controls().*c.button;
        const QImage before = shot(button);
        const int right = button->Width() - 1;
        const int bottom = button->Height() - 1;
        enter(button);
        const QImage over = shot(button);
        // The four corners stand for the whole outline. An inactive button must keep the bar's
        // colour there, even with the mouse over it.
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(pixel(over, corner.x(), corner.y()), rgb(c.outlined ? lightShade() : DarkBevelColor()));
        // The outline must leave the picture in the middle of the button untouched.
        EXPECT_EQ(pixel(over, right / 2, bottom / 2), pixel(before, right / 2, bottom / 2));
        leave(button);
        EXPECT_EQ(shot(button), before);
    }
    // Pressing Back draws it anew for its new state, without the outline.
    enter(window.viewer->controls().BtnBack);
    // The history is "[B] A", so this Back reaches the oldest entry and makes the button inactive
    // while the mouse is still over it.
    press(window.viewer->controls().BtnBack);
    EXPECT_EQ(pixel(shot(window.viewer->controls().BtnBack), 0, 0), rgb(DarkBevelColor()));
}

TEST(NavigationBar, TheBarAndTheSpacerAreDrawnInTheBevelColours)
{
    BarWindow window;
    ASSERT_NE(window.viewer, nullptr);
    const QImage bar = shot(window.viewer->controls().TopNavBar);
    const int bottom = window.viewer->controls().TopNavBar->Height() - 1;
    // darkShade() takes 40 from each channel when all three are at least 40, so a channel of 160
    // becomes 120. That sets the edges apart from the inside, sampled at x = 2.
    EXPECT_EQ(pixel(bar, 0, 10), rgb(darkShade()));      // the left edge
    EXPECT_EQ(pixel(bar, 60, bottom), rgb(darkShade())); // the bottom edge, below the buttons
    EXPECT_EQ(pixel(bar, 2, 10), rgb(DarkBevelColor()));
    EXPECT_EQ(pixel(shot(window.viewer->controls().TopNavSpacer), 100, 2), rgb(DarkBevelColor()));
}

TEST(NavigationBar, PrintPrintsThePageShownThroughThePrintDialog)
{
    struct Case
    {
        const char *name;
        ScriptedServices::SetupAnswer answer;
        int jobs;
    };
    const Case cases[] = {
        {"printed", ScriptedServices::confirmed(), 1},
        {"cancelled", ScriptedServices::cancelled(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BarWindow window;
        ASSERT_NE(window.viewer, nullptr);
        EXPECT_TRUE(window.viewer->controls().BtnPrint->Visible());
        EXPECT_TRUE(window.viewer->controls().BtnPrint->Enabled());
        // The dialog's answer is queued before the press, because printing asks for it while the
        // click is handled.
        window.services->printAnswers.push_back(c.answer);
        press(window.viewer->controls().BtnPrint);
        ASSERT_EQ(window.services->printJobs.size(), c.jobs);
        // A cancelled dialog leaves no job, so the loop then has nothing to check. The history
        // count below shows that printing enters no page.
        for (const auto &job : window.services->printJobs)
            EXPECT_EQ(job->first(), QStringLiteral("DrawObject DocumentPage 1 0,0"));
        EXPECT_EQ(window.viewer->history().count(), 1);
        EXPECT_TRUE(window.services->dialogs.isEmpty());
    }
}

TEST(NavigationBar, APrintedPageKeepsItsWordsAsText)
{
    BarWindow window;
    ASSERT_NE(window.viewer, nullptr);
    const QString pdf = window.root.filePath(QStringLiteral("printed.pdf"));
    // The file must be named before the press, so that the print job has somewhere to write the
    // PDF that is read back below.
    window.services->printPdfFile = pdf;
    window.services->printAnswers.push_back(ScriptedServices::confirmed());
    press(window.viewer->controls().BtnPrint);
    const QStringList pages = pdfPages(pdf);
    // The last paragraph stands 2000 pixels below the links: on a page of its own.
    ASSERT_EQ(pages.size(), 2);
    for (const char *words : {"Introduction", "Second page", "Later on this page", "https in capitals"})
        EXPECT_TRUE(pages.at(0).contains(QLatin1String(words))) << words;
    EXPECT_EQ(pages.at(1).trimmed(), QStringLiteral("Later."));
}

// The changes of a control's state in the order they come.
class StateChanges : public QObject
{
public:
    // The object filters the widget's events from here on, so changes made before it is created
    // are not recorded. QObject drops the filter when the object is destroyed.
    explicit StateChanges(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    QStringList changes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::EnabledChange)
            changes << (m_widget->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        // The ToParent events come with an explicit show or hide even while the parent window is
        // not visible. Plain Show and Hide events would depend on the window being on screen.
        if (watched == m_widget && event->type() == QEvent::ShowToParent)
            changes << QStringLiteral("shown");
        if (watched == m_widget && event->type() == QEvent::HideToParent)
            changes << QStringLiteral("hidden");
        // False lets the event go on to the widget, so that watching does not alter its behaviour.
        return false;
    }

private:
    QWidget *const m_widget;
};

TEST(NavigationBar, ThePrintButtonIsShownThenEnabledOrDisabledThenHidden)
{
    struct Case
    {
        const char *name;
        bool showPrintButton;
        QStringList changes;
    };
    // The order is part of the expectation: the button is shown before it is enabled, and disabled
    // before it is hidden, so at no step is it hidden yet enabled.
    const Case cases[] = {
        {"the switch on", true, {QStringLiteral("shown"), QStringLiteral("enabled")}},
        {"the switch off", false, {QStringLiteral("disabled"), QStringLiteral("hidden")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        tree.copyBook();
        // The window is made directly and not through openOn(), so that its configuration can be
        // set and the watch put in place before CustomizeHelp() runs.
        QPointer<PagoraViewer> viewer = new PagoraViewer;
        viewer->configuration.HelpFolder = tree.at(QStringLiteral("Help"));
        viewer->configuration.ShowPrintButton = c.showPrintButton;
        // Each step is a change: the button starts in the state the switch takes it from.
        viewer->controls().BtnPrint->setVisible(!c.showPrintButton);
        viewer->controls().BtnPrint->setEnabled(!c.showPrintButton);
        // Created after the starting state is set, so the list holds just what CustomizeHelp()
        // does.
        StateChanges watch(viewer->controls().BtnPrint->widget());
        viewer->CustomizeHelp();
        EXPECT_EQ(watch.changes, c.changes);
        EXPECT_EQ(viewer->controls().BtnPrint->Visible(), c.showPrintButton);
        EXPECT_EQ(viewer->controls().BtnPrint->Enabled(), c.showPrintButton);
        viewer->Close();
    }
}

TEST(HelpPictures, EveryPictureIsThereAndEachMaskFitsItsPicture)
{
    using namespace HelpPictures;
    struct Case
    {
        const HelpPicture &picture;
        // A picture paired with itself is checked for its presence alone. contentsmask is held to
        // the size of bookblue, which bookblueopen and docwhite share, so the mask fits all three.
        const HelpPicture &sizeOf; // the picture whose size it has
    };
    const Case cases[] = {
        {navback, navback}, {navbackcr, navback}, {navbackmask, navback},
        {navnext, navnext}, {navnextcr, navnext}, {navnextmask, navnext},
        {navhistory, navhistory}, {navhistorycr, navhistory}, {navhistorymask, navhistory},
        {navhome, navhome}, {navhomemask, navhome},
        {navprint, navprint}, {navprintmask, navprint},
        {navindex, navindex}, {navindexmask, navindex},
        {navsearch, navsearch}, {navsearchmask, navsearch},
        {contentsmask, bookblue},
        {navtssmall, navtssmall}, {navtslarge, navtssmall}, {navlstup, navtssmall},
        {navlstdown, navtssmall}, {navlstcoll, navtssmall}, {navlstexp, navtssmall},
        {navfind, navfind}, {grabber, grabber},
        {bookblue, bookblue}, {bookblueopen, bookblue}, {docwhite, bookblue},
    };
    HelpTree tree;
    tree.copyPictures();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture.name());
        const std::shared_ptr<Picture> picture = c.picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->image().size(), c.sizeOf()->image().size());
    }
}

TEST(PictureCache, APictureOnceReadIsKeptAndAMissingOneIsTriedAgain)
{
    QTemporaryDir dir;
    FolderItem folder;
    // The cache asks the function for its folder, and the lambda refers to the local variable, so
    // assigning to folder below changes where the same cache looks.
    PictureCache cache([&folder] { return folder; });
    EXPECT_EQ(cache.picture(QStringLiteral("navhome")), nullptr); // no folder
    folder = FolderItem(dir.path());
    EXPECT_EQ(cache.picture(QStringLiteral("navhome")), nullptr); // no file
    const QString file = dir.filePath(QStringLiteral("navhome.png"));
    // The file appears after two failed requests for the same name. The next request must succeed,
    // which shows that a failure is not remembered.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DURNIX_HELP_PICTURES "/navhome.png"), file));
    const std::shared_ptr<Picture> read = cache.picture(QStringLiteral("navhome"));
    ASSERT_NE(read, nullptr);
    QFile::remove(file);
    // With the file gone, the same pointer can come only from the cache and not from a new read.
    EXPECT_EQ(cache.picture(QStringLiteral("navhome")), read);
    // This name was not copied into the folder, so the kept picture must not be given out for
    // another name.
    EXPECT_EQ(cache.picture(QStringLiteral("navback")), nullptr);
}
