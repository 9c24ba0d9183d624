// Durnix: start-up in its fixed order, then the event loop.
#include "app.h"
#include "menu.h"
#include "modeltable.h"
#include "plotwindow.h"

#include <QApplication>

// Locals are destroyed in reverse order, so app goes before the QApplication it runs under.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Durnix"));
    QApplication::setApplicationVersion(QStringLiteral(DURNIX_VERSION));

    App app;
    app.setMenuBar(Menu::instance());
    app.AddMenuHandlers();
    // Set before Run, so the factory is in place when the event loop starts.
    PlotWindowBase::setFactory([] { return new PlotWindow; });
    ModelTable::instance();
    return app.Run();
}
