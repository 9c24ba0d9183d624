#pragma once

#include "rectcontrol.h"

#include <QColor>

class QLabel;

// A text that the user cannot edit, on one line or wrapped over several.
class Label : public RectControl
{
    Q_OBJECT

public:
    Label(Window *owner, const QString &name);

    QString Text() const;
    void setText(const QString &text);
    bool Multiline() const;
    void setMultiline(bool multiline);
    // Alignment values.
    static constexpr int AlignLeft = 0;
    static constexpr int AlignCenter = 1;
    static constexpr int AlignRight = 2;
    int TextAlign() const { return m_textAlign; }
    void setTextAlign(int alignment);
    QColor TextColor() const;
    void setTextColor(const QColor &color);

    void Event_Open() override;

Q_SIGNALS:
    void open(Label *label);

private:
    QLabel *label() const;

    int m_textAlign = AlignLeft;
};
