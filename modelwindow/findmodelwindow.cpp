/*
 * Picks the model windows out of all open windows by their dynamic type, and passes the check
 * after a closed dialog to the first one, or else to the application.
 */
#include "findmodelwindow.h"

#include "modeltable.h"

#include "application.h"
#include "window.h"

QList<ModelTable *> Utilities::modelWindows()
{
    QList<ModelTable *> windows;
    for (int i = 0; i < WindowCount(); ++i)
        if (auto *window = dynamic_cast<ModelTable *>(WindowAt(i)))
            windows << window;
    return windows;
}

ModelTable *Utilities::findModelWindow()
{
    // value() gives a null pointer when the list is empty.
    return modelWindows().value(0);
}

void Utilities::checkClosedWindows()
{
    if (ModelTable *mt = findModelWindow())
        mt->checkClosedWindows();
    else if (Application *app = Application::instance())
        app->QuitLater();
}
