#include "StartupDriver.h"

#include "LaunchClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

static void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

static QString ms(double value)
{
    return std::isnan(value) ? QStringLiteral("–") : QString::number(value, 'f', 1);
}

StartupDriver::StartupDriver(const QString &binDir, int launches)
    : m_binDir(binDir)
    , m_launches(launches)
{
    const QDir bin(binDir);
    const QString bare = bin.filePath(QStringLiteral("startup_probe_bare"));
    // The first two are the comparison; the program itself is watched from
    // outside to show that the probe starts up as it does, and the bare window
    // with shared OpenGL contexts shows what that one setting costs.
    m_programs = {
        {QStringLiteral("bare Qt window (QWidget 283×208)"), bare, {}, true, {}},
        {QStringLiteral("start window (startup_probe_textbook: the program's start-up)"), bin.filePath(QStringLiteral("startup_probe_textbook")), {}, true, {}},
        {QStringLiteral("build/bin/Project1 itself"), bin.filePath(QStringLiteral("Project1")), {}, false, {}},
        {QStringLiteral("bare Qt window + AA_ShareOpenGLContexts"), bare, {QStringLiteral("--share-gl")}, true, {}},
    };
}

void StartupDriver::printLinkCheck(const QString &file) const
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {file});
    ldd.waitForFinished(30000);
    const QString listing = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    if (ldd.exitCode() != 0 || listing.isEmpty()) {
        say(QStringLiteral("ldd %1: could not be run").arg(file));
        return;
    }
    QStringList engine;
    for (const QString &line : listing.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("libQt6WebEngine")))
            engine << line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    const QString name = QDir(m_binDir).relativeFilePath(file);
    if (engine.isEmpty())
        say(QStringLiteral("ldd bin/%1: links no libQt6WebEngine* library").arg(name));
    else
        say(QStringLiteral("ldd bin/%1: LINKS %2").arg(name, engine.join(QStringLiteral(", "))));
}

void StartupDriver::printErrorOutput() const
{
    QFile errors(QDir(m_workDir.path()).filePath(QStringLiteral("stderr.txt")));
    if (errors.open(QIODevice::ReadOnly))
        std::fwrite(errors.readAll().constData(), 1, size_t(errors.size()), stdout);
}

bool StartupDriver::launch(Program &program, bool record)
{
    m_watcher.discardPending();
    QProcess process;
    process.setWorkingDirectory(m_workDir.path());
    process.setStandardErrorFile(QDir(m_workDir.path()).filePath(QStringLiteral("stderr.txt")));
    if (!program.reportsPaint)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setProgram(program.file);

    const std::int64_t launchedAt = LaunchClock::now();
    if (program.reportsPaint)
        process.setArguments(QStringList{QString::number(launchedAt)} + program.extraArguments);
    process.start();

    const std::optional<MapWatcher::Mapped> mapped = m_watcher.waitForMap(20000);
    if (mapped && !program.reportsPaint)
        m_watcher.requestClose(mapped->window);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        say(QStringLiteral("%1: did not end").arg(program.file));
        return false;
    }
    if (!mapped) {
        say(QStringLiteral("%1: no window was mapped").arg(program.file));
        printErrorOutput();
        return false;
    }

    QMap<QString, double> marks;
    if (program.reportsPaint) {
        const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() == 2)
                marks.insert(fields[0], fields[1].toDouble());
        }
        if (!marks.contains(QStringLiteral("firstPaint"))) {
            say(QStringLiteral("%1: reported no first paint").arg(program.file));
            printErrorOutput();
            return false;
        }
    }
    marks.insert(QStringLiteral("mapped"), double(mapped->at - launchedAt) / 1e6);
    if (record) {
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            program.marks[it.key()].add(it.value());
    }
    // Let the system settle (the engine's helper processes end after the
    // program) before the next launch is timed.
    QThread::msleep(250);
    return true;
}

int StartupDriver::run()
{
    if (!m_watcher.isValid()) {
        say(QStringLiteral("bench_x11_startup: needs an X server (set DISPLAY, or run it under xvfb-run)"));
        return 2;
    }
    if (!m_workDir.isValid())
        return 2;

    say(QStringLiteral("Start-up: launch to the start window, %1 launches of each program, interleaved")
            .arg(m_launches));
    printLinkCheck(m_programs[2].file);
    printLinkCheck(m_programs[1].file);

    // The first launches fill the system's file and font caches; not counted.
    for (Program &program : m_programs) {
        if (!launch(program, false))
            return 1;
    }
    for (int i = 0; i < m_launches; ++i) {
        for (qsizetype k = 0; k < m_programs.size(); ++k) {
            if (!launch(m_programs[(i + k) % m_programs.size()], true))
                return 1;
        }
    }
    printTable();
    return 0;
}

void StartupDriver::printTable() const
{
    const QString mapped = QStringLiteral("mapped");
    const QString paint = QStringLiteral("firstPaint");
    say(QString());
    say(QStringLiteral("| launch to … (ms) | first paint, median | first paint, p90 | mapped, median | mapped, p90 |"));
    say(QStringLiteral("|---|---:|---:|---:|---:|"));
    for (const Program &p : m_programs) {
        say(QStringLiteral("| %1 | %2 | %3 | %4 | %5 |")
                .arg(p.label, ms(p.median(paint)), ms(p.p90(paint)), ms(p.median(mapped)), ms(p.p90(mapped))));
    }
    const Program &bare = m_programs[0];
    const Program &start = m_programs[1];
    const Program &product = m_programs[2];
    const double ratio = start.median(paint) / bare.median(paint);
    say(QString());
    say(QStringLiteral("First paint, start window / bare window: %1× median, %2× p90 (goal: within 1.5×: %3)")
            .arg(QString::number(ratio, 'f', 2), QString::number(start.p90(paint) / bare.p90(paint), 'f', 2),
                 ratio <= 1.5 ? QStringLiteral("met") : QStringLiteral("NOT met")));
    say(QStringLiteral("Mapped, Project1 / bare window: %1× median (the start-up probe maps at %2× Project1's median)")
            .arg(QString::number(product.median(mapped) / bare.median(mapped), 'f', 2),
                 QString::number(start.median(mapped) / product.median(mapped), 'f', 2)));

    // Where the time goes: each milestone's median, in the order it happens.
    const std::pair<const char *, const char *> milestones[] = {
        {"main", "main() entered"},
        {"application", "QApplication constructed"},
        {"initialized", "Project1::initialize() done"},
        {"formsCreated", "windows created"},
        {"mapped", "window mapped"},
        {"firstPaint", "first paint"},
        {"pageViewLoaded", "page view module loaded"},
    };
    say(QString());
    const Program &sharedGl = m_programs[3];
    say(QStringLiteral("| milestone, median ms after launch | %1 | %2 | %3 |").arg(bare.label, start.label, sharedGl.label));
    say(QStringLiteral("|---|---:|---:|---:|"));
    for (const auto &[key, label] : milestones) {
        const QString mark = QLatin1String(key);
        say(QStringLiteral("| %1 | %2 | %3 | %4 |")
                .arg(QLatin1String(label), ms(bare.median(mark)), ms(start.median(mark)), ms(sharedGl.median(mark))));
    }
}
