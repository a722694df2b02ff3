// Start-up as users feel it: launch to the start window beside bare windows,
// and pressing "Запуск" at once or later, beside a bare web view program.
// Needs a real X server: scripts/bench.sh runs it under xvfb-run when there is
// no display. Usage: bench_x11_startup [--launches N] (rounds; 15 by default)
#include "StartupDriver.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int launches = 15;
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--launches"));
    if (at >= 0 && at + 1 < args.size())
        launches = qMax(1, args[at + 1].toInt());
    StartupDriver driver(QCoreApplication::applicationDirPath(), launches);
    return driver.run();
}
