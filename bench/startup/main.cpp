// Start-up as users feel it: launch to the start window beside bare windows,
// and pressing "Запуск" at once, 150, 250, 400 ms or 2 s after its first
// paint, beside a bare web view program, on the machine as it is and with
// every core but one kept busy. Needs a real X server: scripts/bench.sh runs
// it under xvfb-run when there is no display. Usage: bench_x11_startup
// [--launches N] [--only key,key...] [--machine quiet|busy] [--busy N]
// (rounds, 15 by default; --only keeps the programs of those keys, e.g.
// p250,later,webview, for a quick look at one comparison; --machine runs the
// rounds of one condition only; --busy sets the spinning processes of a busy
// round, one per core but one by default)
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
    const qsizetype only = args.indexOf(QStringLiteral("--only"));
    if (only >= 0 && only + 1 < args.size())
        driver.keepOnly(args[only + 1].split(QLatin1Char(',')));
    const qsizetype machine = args.indexOf(QStringLiteral("--machine"));
    if (machine >= 0 && machine + 1 < args.size())
        driver.keepOnlyCondition(args[machine + 1] == QLatin1String("busy") ? StartupDriver::Busy : StartupDriver::Quiet);
    const qsizetype busy = args.indexOf(QStringLiteral("--busy"));
    if (busy >= 0 && busy + 1 < args.size())
        driver.setBusyProcesses(qMax(1, args[busy + 1].toInt()));
    return driver.run();
}
