#include "informationsheet.h"

#include "richtext.h"
#include "richtextdocument.h"
#include "windowplacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace sefrin {

namespace {

constexpr QSize kSheetSize(400, 250);
// What closeInfos ends the sheet with.
constexpr int kClosedByItsButton = 1;

} // namespace

InformationSheet::InformationSheet(QWidget *window, const QString &closeTitle)
    : QDialog(window),
      m_infoView(new QTextBrowser(this)),
      m_closeButton(new QPushButton(closeTitle, this))
{
    setWindowModality(Qt::WindowModal);
    resize(kSheetSize);
    m_infoView->setReadOnly(true);
    m_infoView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_infoView->setOpenLinks(false);
    m_closeButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_infoView);
    layout->addLayout(buttons);

    connect(m_closeButton, &QPushButton::clicked, this, &InformationSheet::closeInfos);
    window->installEventFilter(this);
}

void InformationSheet::seeInfos(const RichDocument *description)
{
    if (description)
        setRichDocument(*m_infoView->document(), *description);
    else
        m_infoView->clear();
    centreOverWindow();
    open();
    m_closeButton->setFocus();
}

void InformationSheet::closeInfos()
{
    done(kClosedByItsButton);
}

bool InformationSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && isVisible()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        centreOverWindow();
    return QDialog::eventFilter(watched, event);
}

void InformationSheet::centreOverWindow()
{
    placeCentredOver(*this, *parentWidget());
}

} // namespace sefrin
