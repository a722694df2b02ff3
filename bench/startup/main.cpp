// Time from launch to the start window's first paint, beside a bare Qt window.
// Needs a real X server: scripts/bench.sh runs it under xvfb-run when there is
// no display. Usage: bench_x11_startup [--launches N]
#include "StartupDriver.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int launches = 20;
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--launches"));
    if (at >= 0 && at + 1 < args.size())
        launches = qMax(1, args[at + 1].toInt());
    StartupDriver driver(QCoreApplication::applicationDirPath(), launches);
    return driver.run();
}
