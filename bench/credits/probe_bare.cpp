// The bare timer program, or with "idle" a Qt program that only waits.
#include "BareCreditsWindow.h"
#include "ProbeClock.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString mode;
    int seconds = 0;
    if (!readProbeArguments(argc, argv, &mode, &seconds)) {
        std::fprintf(stderr, "usage: credits_probe_bare hidden|shown|idle [seconds]\n");
        return 2;
    }
    // Stays null for "idle", so that run has no 30 ms timer.
    std::unique_ptr<BareCreditsWindow> window;
    if (mode != QLatin1String("idle"))
        window = std::make_unique<BareCreditsWindow>();
    // A window left hidden ticks all the same, as its constructor started the timer.
    if (mode == QLatin1String("shown"))
        window->show();
    // Two seconds of settling keep start-up out of the figures.
    ProbeClock clock(2000, seconds * 1000);
    return app.exec();
}
