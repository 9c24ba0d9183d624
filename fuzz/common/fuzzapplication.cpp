/*
 * Sets up offscreen Qt and the scripted services for fuzzing.
 */
#include "fuzzapplication.h"

#include "scriptedservices.h"

#include <QApplication>

void startFuzzApplication(int *argc, char ***argv)
{
    // Must precede QApplication, which reads it while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QApplication *application = new QApplication(*argc, *argv);
    (void)application;
    static ScopedScriptedServices services;
}
