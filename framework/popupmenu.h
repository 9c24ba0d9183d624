#pragma once

#include "rectcontrol.h"

class QComboBox;

// A popup menu of text rows, counted from 0. change is raised whenever the selected row
// changes, chosen by the user or set by the program.
class PopupMenu : public RectControl
{
    Q_OBJECT

public:
    PopupMenu(Window *owner, const QString &name);

    void AddRow(const QString &text);
    void RemoveRow(int index);
    void DeleteAllRows();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const; // -1: none selected
    void setListIndex(int index);
    QString Text() const;  // the selected row's text

    void Event_Open() override;

Q_SIGNALS:
    void open(PopupMenu *popup);
    void change(PopupMenu *popup);

private:
    QComboBox *combo() const;
};
