// Runs each probe in a process of its own, one after the other, and prints
// their CPU use side by side: the credits window hidden and shown against the
// bare timer program, with an idle Qt program for the floor.
//   bench_credits [--seconds N]      (20 s a run unless told)
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

// One probe's result. While ok is false the other fields hold only their defaults; a negative
// wakeups means the probe had no count to give.
struct Figures
{
    bool ok = false;
    double cpu = 0;
    double wakeups = -1;
};

// Starts a program from this executable's own folder and picks the figures out of its output. A
// failure comes back with ok false, so the caller can still print its table.
Figures runProbe(const QString &program, const QString &mode, int seconds)
{
    QProcess probe;
    // Standard error goes through to the terminal, while standard output stays with QProcess to be
    // parsed below.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QDir(QCoreApplication::applicationDirPath()).filePath(program),
                {mode, QString::number(seconds)});
    Figures figures;
    // Allows a minute beyond the measured stretch for start-up, settling and exit, so a 20 s run
    // may take 80 s. A program that could not be started ends up here too.
    if (!probe.waitForFinished((seconds + 60) * 1000) || probe.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(program), qPrintable(mode));
        return figures;
    }
    // The second number may carry a minus sign, because a probe without a count prints -1.0.
    static const QRegularExpression line(
        QStringLiteral("cpu_percent=([0-9.]+) wakeups_per_s=(-?[0-9.]+)"));
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(probe.readAllStandardOutput()));
    if (match.hasMatch()) {
        figures.ok = true;
        figures.cpu = match.captured(1).toDouble();
        figures.wakeups = match.captured(2).toDouble();
    }
    return figures;
}

// Two right-aligned cells of 8 and 11 characters; with the space between them they fill the 20
// characters of the upper heading.
QString cells(const Figures &f)
{
    if (!f.ok)
        return QStringLiteral("%1 %2").arg(QStringLiteral("-"), 8).arg(QStringLiteral("-"), 11);
    const QString wakeups = f.wakeups < 0 ? QStringLiteral("-") : QString::number(f.wakeups, 'f', 1);
    return QStringLiteral("%1 %2").arg(QString::number(f.cpu, 'f', 2), 8).arg(wakeups, 11);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 20;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--seconds"));
    // A missing value keeps the 20 s, and text that is no number becomes 0 and is raised to 1.
    if (at > 0 && at + 1 < args.size())
        seconds = qMax(1, args[at + 1].toInt());

    const QString bare = QStringLiteral("credits_probe_bare");
    const QString textbook = QStringLiteral("credits_probe_textbook");
    const Figures bareHidden = runProbe(bare, QStringLiteral("hidden"), seconds);
    const Figures bareShown = runProbe(bare, QStringLiteral("shown"), seconds);
    const Figures ownHidden = runProbe(textbook, QStringLiteral("hidden"), seconds);
    const Figures ownShown = runProbe(textbook, QStringLiteral("shown"), seconds);
    const Figures idle = runProbe(bare, QStringLiteral("idle"), seconds);

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("Credits: CPU over %d s a run, %% of one core (platform: %s)\n", seconds,
                platform.isEmpty() ? "default" : platform.constData());
    std::printf("%-22s %20s %20s\n", "", "hidden", "shown");
    std::printf("%-22s %8s %11s %8s %11s\n", "program", "cpu %", "wake-ups/s", "cpu %", "wake-ups/s");
    std::printf("%-22s %s %s\n", "bare 30 ms timer", qPrintable(cells(bareHidden)), qPrintable(cells(bareShown)));
    std::printf("%-22s %s %s\n", "credits window", qPrintable(cells(ownHidden)), qPrintable(cells(ownShown)));
    std::printf("%-22s %s %s\n", "idle Qt program", qPrintable(cells(idle)), qPrintable(cells(Figures())));
    // The exit code tells whether these four runs gave figures, not whether the goals were met.
    if (bareHidden.ok && ownHidden.ok && bareShown.ok && ownShown.ok) {
        // 1.0 % against 4.0 % prints 0.25; a bare cost of zero prints 0.00 instead of dividing.
        std::printf("hidden: %.2f of the bare program's cost (goal: at most 0.33)\n",
                    bareHidden.cpu > 0 ? ownHidden.cpu / bareHidden.cpu : 0.0);
        std::printf("shown:  %.2f of the bare program's cost (goal: at most 1.00)\n",
                    bareShown.cpu > 0 ? ownShown.cpu / bareShown.cpu : 0.0);
        return 0;
    }
    return 1;
}
