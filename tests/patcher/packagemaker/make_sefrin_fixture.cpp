// make_sefrin_fixture OUTDIR [--prebinding-tool PROGRAM]
// Writes a fake application, OUTDIR/Applications/Fake.app, and a two-patch package for it,
// OUTDIR/Resources, that takes it to "Fake 1.2.app" (see twoPatchChain()). Sefrin started with
// "--resources OUTDIR/Resources" applies it. Prints the two paths.

#include "packagemaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString tool = QStringLiteral(SEFRIN_PREBINDING_TOOL);
    const qsizetype option = arguments.indexOf(QStringLiteral("--prebinding-tool"));
    if (option >= 0 && option + 1 < arguments.size()) {
        tool = arguments.at(option + 1);
        arguments.remove(option, 2);
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: make_sefrin_fixture OUTDIR [--prebinding-tool PROGRAM]\n");
        return 2;
    }
    const QString out = QDir(arguments.first()).absolutePath();
    sefrin::fixtures::PackageSpec spec = sefrin::fixtures::twoPatchChain();
    spec.prebindingTool = tool;
    const QString app = sefrin::fixtures::writeApplication(spec.patches.front().from,
                                                           out + QStringLiteral("/Applications"));
    const QString resources = out + QStringLiteral("/Resources");
    if (app.isEmpty() || !sefrin::fixtures::writePackage(spec, resources)) {
        std::fprintf(stderr, "make_sefrin_fixture: cannot write into %s\n", qPrintable(out));
        return 1;
    }
    std::printf("application: %s\nresources: %s\n", qPrintable(app), qPrintable(resources));
    return 0;
}
