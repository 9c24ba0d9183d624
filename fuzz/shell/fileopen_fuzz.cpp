// File > Open... with any file: the program recognises it, gives it to the model window or
// refuses it with a message, and the window holds only what the engine can compute with: no
// crash, no dialog that waits, no NaN on the status line.

#include "app.h"
#include "findmodelwindow.h"
#include "fuzzapplication.h"
#include "fuzzfile.h"
#include "label.h"
#include "modeltable.h"
#include "scriptedservices.h"

#include "computable.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

void checkWindow(const ModelTable &mt)
{
    const engine::SoundingState &s = mt.state;
    check(s.layers.upperBound() >= 1);
    for (const engine::layer &l : s.layers)
        check(engine::computableResistivity(l.resistivity) && std::isfinite(l.thickness));
    check(s.observations.upperBound() >= s.numSpacings());
    check(engine::computableFirstSpacing(s.firstSpacing(), s.spacing()));
    for (int i = 1; i <= engine::SoundingState::soundingPoints; ++i)
        check(std::isfinite(s.sounding(i).x) && std::isfinite(s.sounding(i).appResistivity));
    const QString status = mt.StatusText()->Text();
    check(!status.contains(QLatin1String("NaN")) && !status.contains(QLatin1String("INF")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir preferences; // never the machine's own preferences
    qputenv("XDG_CONFIG_HOME", preferences.path().toLocal8Bit());
    startFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzFile input("chosen.txt");
    static App app;
    ScriptedServices &services = dynamic_cast<ScriptedServices &>(::services());
    services.messages.clear();
    services.openAnswers.push_back(input.holding(data, size));
    // A refused model closes its window, which may ask whether to save the model first.
    services.messageAnswers = {Services::Answer::Alternate};
    app.FileOpenModel_Action();
    check(services.openAnswers.empty() && services.unanswered == 0);
    services.messageAnswers.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const ModelTable *mt : Utilities::modelWindows())
        checkWindow(*mt);
    return 0;
}
