/*
 * Keeps a text control's properties in a QLabel, whose format is plain text so that markup shows
 * as typed. Only the alignment number is stored beside the widget, which holds Qt flags instead.
 */
#include "label.h"

#include <QLabel>

Label::Label(Window *owner, const QString &name)
    : RectControl(owner, name, new QLabel)
{
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setTextFormat(Qt::PlainText);
}

QLabel *Label::label() const
{
    return static_cast<QLabel *>(widget());
}

QString Label::Text() const
{
    return label()->text();
}

void Label::setText(const QString &text)
{
    label()->setText(text);
}

bool Label::Multiline() const
{
    return label()->wordWrap();
}

void Label::setMultiline(bool multiline)
{
    label()->setWordWrap(multiline);
}

void Label::setTextAlign(int alignment)
{
    m_textAlign = alignment;
    // Numbers other than AlignCenter and AlignRight are drawn at the left, yet TextAlign returns
    // them as given.
    const Qt::Alignment horizontal = alignment == AlignCenter ? Qt::AlignHCenter
        : alignment == AlignRight                             ? Qt::AlignRight
                                                              : Qt::AlignLeft;
    label()->setAlignment(horizontal | Qt::AlignTop);
}

QColor Label::TextColor() const
{
    return label()->palette().color(QPalette::WindowText);
}

void Label::setTextColor(const QColor &color)
{
    // Changing one role in a copy leaves the label's other colours alone.
    QPalette palette = label()->palette();
    palette.setColor(QPalette::WindowText, color);
    label()->setPalette(palette);
}

void Label::Event_Open()
{
    Q_EMIT open(this);
}
