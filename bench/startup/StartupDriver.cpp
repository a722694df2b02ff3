/*
 * Launches programs in turn, times their windows from outside and prints the results as Markdown
 * tables. run makes one uncounted launch of each wanted program in the main list, then the counted
 * rounds and the idle launches, and ends with printTables. launch joins two sources: map and click
 * times from m_watcher, and the lines a program prints about itself, both measured on the same
 * monotonic clock. They meet in each program's marks under names that printTables looks up again,
 * so a name changed in a probe has to change here too.
 */
#include "StartupDriver.h"

#include "LaunchClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace {

// Flushed line by line, so that progress shows during a long run even when the output goes to a
// pipe.
void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString ms(double value)
{
    return std::isnan(value) ? QStringLiteral("–") : QString::number(value, 'f', 1);
}

// Median with the spread of the middle eight in ten launches.
QString spread(const Samples &samples)
{
    // The result holds a column separator and so fills two table cells, with or without samples.
    if (samples.count() == 0)
        return QStringLiteral("– | –");
    return QStringLiteral("%1 | %2–%3").arg(ms(samples.median()), ms(samples.p10()), ms(samples.p90()));
}

// A value of 120 against a base of 100 gives "1.20×".
QString ratio(double value, double base)
{
    return QString::number(value / base, 'f', 2) + QStringLiteral("×");
}

// "Запуск" in the start window's client area: the button at 47, 9 in the
// panel along the bottom edge (which starts at 0, 161), 81 × 32 large.
constexpr int LaunchButtonX = 47 + 81 / 2;
// The two come to 87 and 186, the middle of the button, with 81 / 2 cut to 40.
constexpr int LaunchButtonY = 161 + 9 + 32 / 2;

} // namespace

StartupDriver::StartupDriver(const QString &binDir, int launches)
    : m_binDir(binDir)
    , m_launches(launches)
{
    const QDir bin(binDir);
    const QString bare = bin.filePath(QStringLiteral("startup_probe_bare"));
    const QString textbook = bin.filePath(QStringLiteral("startup_probe_textbook"));
    const QStringList waitClick{QStringLiteral("--wait-click")};
    // In each entry the flag tells whether the program takes the launch time and reports marks,
    // and the number after it is the delay in milliseconds from its first paint to the click, -1
    // meaning no click. The keys are looked up by name in printTables.
    m_programs = {
        {QStringLiteral("bare"), QStringLiteral("bare Qt window (QWidget 283×208)"), bare, {}, true, -1, {}},
        {QStringLiteral("text"), QStringLiteral("bare Qt window drawing the two title lines"), bare, {QStringLiteral("--text")}, true, -1, {}},
        {QStringLiteral("start"), QStringLiteral("start window (the program's start-up)"), textbook, {}, true, -1, {}},
        {QStringLiteral("product"), QStringLiteral("build/bin/Project1 itself"), bin.filePath(QStringLiteral("Project1")), {}, false, -1, {}},
        {QStringLiteral("sharegl"), QStringLiteral("bare Qt window + AA_ShareOpenGLContexts"), bare, {QStringLiteral("--share-gl")}, true, -1, {}},
        {QStringLiteral("atOnce"), QStringLiteral("\"Запуск\" pressed at once"), textbook, waitClick, true, 0, {}},
        {QStringLiteral("soon"), QStringLiteral("\"Запуск\" pressed 50 ms after"), textbook, waitClick, true, 50, {}},
        {QStringLiteral("later"), QStringLiteral("\"Запуск\" pressed 2 s later"), textbook, waitClick, true, 2000, {}},
        {QStringLiteral("webview"), QStringLiteral("bare QWebEngineView program"), bin.filePath(QStringLiteral("startup_probe_webview")), {}, true, -1, {}},
    };
    // Sitting idle afterwards: a few launches of their own, at the end.
    m_idlePrograms = {
        {QStringLiteral("idleMain"), QStringLiteral("the program, main window on the blank page"), textbook,
         {QStringLiteral("--wait-click"), QStringLiteral("--idle")}, true, 500, {}},
        {QStringLiteral("idleWebview"), QStringLiteral("bare QWebEngineView program on about:blank"),
         bin.filePath(QStringLiteral("startup_probe_webview")), {QStringLiteral("--idle")}, true, -1, {}},
    };
}

// The keys apply to the idle programs as well; an empty list keeps everything.
void StartupDriver::keepOnly(const QStringList &keys)
{
    m_only = keys;
}

bool StartupDriver::wanted(const Program &program) const
{
    return m_only.isEmpty() || m_only.contains(program.key);
}

// Searches m_programs only, not the idle ones. The key must exist, because the end of the function
// is declared unreachable.
const StartupDriver::Program &StartupDriver::program(const QString &key) const
{
    for (const Program &p : m_programs) {
        if (p.key == key)
            return p;
    }
    Q_UNREACHABLE();
}

void StartupDriver::printLinkCheck(const QString &file) const
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {file});
    ldd.waitForFinished(30000);
    const QString listing = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    // A program that could not be started may still show exit code 0, so empty output counts as
    // failure too.
    if (ldd.exitCode() != 0 || listing.isEmpty()) {
        say(QStringLiteral("ldd %1: could not be run").arg(file));
        return;
    }
    QStringList engine;
    for (const QString &line : listing.split(QLatin1Char('\n'))) {
        // A line such as "libQt6WebEngineCore.so.6 => /usr/lib/..." is cut to its first word. ldd
        // also lists libraries reached through other libraries, so an indirect link shows up here.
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
    // Every launch starts this file afresh, so it holds the latest launch's errors alone.
    QFile errors(QDir(m_workDir.path()).filePath(QStringLiteral("stderr.txt")));
    if (errors.open(QIODevice::ReadOnly))
        std::fwrite(errors.readAll().constData(), 1, size_t(errors.size()), stdout);
}

// Reads into the caller's buffer until a line starting with the mark has begun. What is read here
// stays in output, because launch parses it again at the end; the number after the mark may still
// be incomplete at this point.
bool StartupDriver::waitForLine(QProcess &process, QByteArray &output, const QByteArray &mark) const
{
    // One deadline of 20 s covers all the reads together, so a program that keeps printing other
    // lines cannot extend it.
    const std::int64_t deadline = LaunchClock::now() + std::int64_t(20000) * 1000000;
    // The line break before and the blank after make the mark match as a whole word at a line's
    // start; the second test covers the very first line.
    while (!output.contains("\n" + mark + " ") && !output.startsWith(mark + " ")) {
        const std::int64_t left = (deadline - LaunchClock::now()) / 1000000;
        if (left <= 0 || !process.waitForReadyRead(int(left)))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

// Runs a program once from start to exit and gathers its marks. On any failure it says why and
// returns false before a figure is stored, so a launch counts completely or not at all.
bool StartupDriver::launch(Program &program, bool record)
{
    m_watcher.discardPending();
    QProcess process;
    process.setWorkingDirectory(m_workDir.path());
    process.setStandardErrorFile(QDir(m_workDir.path()).filePath(QStringLiteral("stderr.txt")));
    if (!program.reportsMarks)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setProgram(program.file);

    // Taken as late as possible, yet before the arguments are set, since the time is itself the
    // first argument; LaunchClock reads it from argv[1].
    const std::int64_t launchedAt = LaunchClock::now();
    if (program.reportsMarks)
        process.setArguments(QStringList{QString::number(launchedAt)} + program.extraArguments);
    process.start();

    QMap<QString, double> marks;
    QByteArray output;
    // The program's output is not read during this wait; it stays in the pipe for waitForLine or
    // the final read.
    const std::optional<MapWatcher::Mapped> mapped = m_watcher.waitForMap(20000);
    // Programs without a click count as clicked from the start, so the check after the exit fails
    // only those that needed one.
    bool clicked = program.clickAfterPaint < 0;
    // A program that reports no marks is closed from outside; the others are left to end on their
    // own.
    if (mapped && !program.reportsMarks)
        m_watcher.requestClose(mapped->window);
    // The click waits for the first paint, not just the mapping. If that line never comes, no
    // click is made and the launch fails below.
    if (mapped && !clicked && waitForLine(process, output, "firstPaint")) {
        if (program.clickAfterPaint > 0)
            QThread::msleep(program.clickAfterPaint);
        const std::int64_t clickAt = m_watcher.click(mapped->window, LaunchButtonX, LaunchButtonY);
        const std::optional<MapWatcher::Mapped> main = m_watcher.waitForMap(20000);
        // The next window mapped after the click is taken as the main window. With the click 80 ms
        // after the launch and the map 120 ms after it, clickToMapped is 40 and clickAt is 80.
        if (main) {
            clicked = true;
            marks.insert(QStringLiteral("clickToMapped"), double(main->at - clickAt) / 1e6);
            marks.insert(QStringLiteral("clickAt"), double(clickAt - launchedAt) / 1e6);
        }
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed program to be gone before returning.
        process.waitForFinished();
        say(QStringLiteral("%1: did not end").arg(program.file));
        return false;
    }
    if (!mapped || !clicked) {
        say(QStringLiteral("%1: %2").arg(program.file, mapped ? QStringLiteral("the main window was not mapped after the click")
                                                              : QStringLiteral("no window was mapped")));
        printErrorOutput();
        return false;
    }
    if (program.reportsMarks) {
        output += process.readAllStandardOutput();
        for (const QString &line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // "firstPaint 85.120" becomes a mark, while lines with more or fewer words are
            // ignored. A name printed twice keeps its last value.
            if (fields.size() == 2)
                marks.insert(fields[0], fields[1].toDouble());
        }
        // The window programs report firstPaint and the bare web view pageShown, so either one
        // will do.
        if (!marks.contains(QStringLiteral("firstPaint")) && !marks.contains(QStringLiteral("pageShown"))) {
            say(QStringLiteral("%1: reported no first paint").arg(program.file));
            printErrorOutput();
            return false;
        }
    }
    // Both marks count from the launch, so their difference is the time since the press: 200 less
    // 80 gives 120 ms. It has to follow the parsing, which supplies mainPainted.
    if (marks.contains(QStringLiteral("clickAt")) && marks.contains(QStringLiteral("mainPainted")))
        marks.insert(QStringLiteral("clickToPainted"), marks[QStringLiteral("mainPainted")] - marks[QStringLiteral("clickAt")]);
    // This is the first window, the start window where there is one, even when a click brought up
    // a second.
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

// Returns 2 when the X server or the work directory is missing, 1 at the first launch that fails,
// without printing tables, and 0 when all is done.
int StartupDriver::run()
{
    if (!m_watcher.isValid()) {
        say(QStringLiteral("bench_x11_startup: needs an X server (set DISPLAY, or run it under xvfb-run)"));
        return 2;
    }
    if (!m_workDir.isValid())
        return 2;

    say(QStringLiteral("Start-up: %1 rounds, every program launched once a round, the order rotating")
            .arg(m_launches));
    // These two are checked whatever keepOnly left in, since nothing is launched for it.
    printLinkCheck(program(QStringLiteral("product")).file);
    printLinkCheck(program(QStringLiteral("start")).file);

    // The first launches fill the system's file and font caches; not counted.
    for (Program &p : m_programs) {
        if (wanted(p) && !launch(p, false))
            return 1;
    }
    for (int i = 0; i < m_launches; ++i) {
        for (qsizetype k = 0; k < m_programs.size(); ++k) {
            // Each round starts one program further on: round 0 begins with "bare", round 1 begins
            // with "text" and ends with "bare". No program then always follows the same point of a
            // round.
            Program &p = m_programs[(i + k) % m_programs.size()];
            if (wanted(p) && !launch(p, true))
                return 1;
        }
    }
    // Waiting and counting take about 13 s of each of these launches, which has to fit in the 60 s
    // that launch allows for the exit.
    for (int i = 0; i < IdleLaunches; ++i) {
        for (Program &p : m_idlePrograms) {
            if (wanted(p) && !launch(p, true))
                return 1;
        }
    }
    printTables();
    return 0;
}

// Reads the gathered marks only. A mark that was never recorded yields an empty set of samples,
// which spread shows as dashes, so programs left out still have their rows.
void StartupDriver::printTables() const
{
    const QString mapped = QStringLiteral("mapped");
    const QString paint = QStringLiteral("firstPaint");
    say(QString());
    say(QStringLiteral("Launch to the start window (ms; median | p10–p90):"));
    say(QString());
    say(QStringLiteral("| program | first paint | spread | mapped | spread |"));
    say(QStringLiteral("|---|---:|---:|---:|---:|"));
    for (const QString &key : {QStringLiteral("bare"), QStringLiteral("text"), QStringLiteral("start"),
                               QStringLiteral("product"), QStringLiteral("sharegl")}) {
        // Project1 itself reports no marks, so its first paint cells hold dashes and only its
        // mapping can be compared.
        const Program &p = program(key);
        say(QStringLiteral("| %1 | %2 | %3 |").arg(p.label, spread(p.marks.value(paint)), spread(p.marks.value(mapped))));
    }
    const Program &text = program(QStringLiteral("text"));
    const Program &start = program(QStringLiteral("start"));
    const Program &product = program(QStringLiteral("product"));
    say(QString());
    say(QStringLiteral("Start window / bare window drawing text: first paint %1 (goal 1.2×), mapped %2 (goal 1.3×); "
                       "Project1 itself mapped at %3 of the bare window drawing text")
            .arg(ratio(start.median(paint), text.median(paint)), ratio(start.median(mapped), text.median(mapped)),
                 ratio(product.median(mapped), text.median(mapped))));

    const Program &atOnce = program(QStringLiteral("atOnce"));
    const Program &soon = program(QStringLiteral("soon"));
    const Program &later = program(QStringLiteral("later"));
    const Program &webview = program(QStringLiteral("webview"));
    say(QString());
    say(QStringLiteral("Pressing \"Запуск\" (ms from the press; median | p10–p90), at once = as soon as the start window "
                       "reports its first paint, 50 ms after = the moment the first measurements called at once:"));
    say(QString());
    say(QStringLiteral("| pressed | to main window mapped | spread | to main window painted | spread | launch to blank page loaded | spread |"));
    say(QStringLiteral("|---|---:|---:|---:|---:|---:|---:|"));
    for (const Program *p : {&atOnce, &soon, &later}) {
        say(QStringLiteral("| %1 | %2 | %3 | %4 |")
                .arg(p->label, spread(p->marks.value(QStringLiteral("clickToMapped"))),
                     spread(p->marks.value(QStringLiteral("clickToPainted"))),
                     spread(p->marks.value(QStringLiteral("blankLoaded")))));
    }
    // Four empty cells stand in for the click figures this program lacks; the value fills the last
    // two.
    say(QStringLiteral("| bare QWebEngineView program, launch to about:blank loaded | | | | | %1 |")
            .arg(spread(webview.marks.value(QStringLiteral("pageShown")))));
    say(QString());
    // The press after 2 s is the base for both click ratios. The last ratio instead compares two
    // times counted from the launch, so the start window's share is included.
    for (const Program *p : {&atOnce, &soon}) {
        say(QStringLiteral("%1 / 2 s later: mapped %2 (goal 1.5×), painted %3. "
                           "Launch to a ready main window / bare web view's launch to page: %4 (goal 0.8×)")
                .arg(p->label, ratio(p->median(QStringLiteral("clickToMapped")), later.median(QStringLiteral("clickToMapped"))),
                     ratio(p->median(QStringLiteral("clickToPainted")), later.median(QStringLiteral("clickToPainted"))),
                     ratio(p->median(QStringLiteral("blankLoaded")), webview.median(QStringLiteral("pageShown")))));
    }

    say(QString());
    say(QStringLiteral("Idle: wake-ups a second over all threads of the process, counted for 10 s from 3 s after the "
                       "blank page had loaded (median | p10–p90 of %1 launches; goal for the program: at most 5):")
            .arg(IdleLaunches));
    say(QString());
    say(QStringLiteral("| program | wake-ups/s | spread |"));
    say(QStringLiteral("|---|---:|---:|"));
    // The wake-up rate arrives as a mark line like the times do, so spread can format it although
    // it is not in milliseconds.
    for (const Program &p : m_idlePrograms)
        say(QStringLiteral("| %1 | %2 |").arg(p.label, spread(p.marks.value(QStringLiteral("idleWakeups")))));

    // Where the time goes: each milestone's median, in the order it happens.
    const std::pair<const char *, const char *> milestones[] = {
        {"main", "main() entered"},
        {"application", "QApplication constructed"},
        {"mapped", "start window mapped"},
        {"firstPaint", "start window's first paint"},
        {"clickAt", "\"Запуск\" pressed"},
        {"mainPainted", "main window's first paint"},
        {"blankLoaded", "blank page loaded"},
        {"pageShown", "web view: about:blank loaded"},
    };
    say(QString());
    say(QStringLiteral("| milestone, median ms after launch | %1 | %2 | %3 | %4 | %5 | %6 |")
            .arg(text.label, start.label, atOnce.label, soon.label, later.label, webview.label));
    say(QStringLiteral("|---|---:|---:|---:|---:|---:|---:|"));
    for (const auto &[key, label] : milestones) {
        const QString mark = QLatin1String(key);
        // The milestones are points counted from the launch, unlike clickToMapped and
        // clickToPainted, which are spans. The labels are decoded as UTF-8 because one holds
        // Cyrillic letters.
        say(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                .arg(QString::fromUtf8(label), ms(text.median(mark)), ms(start.median(mark)), ms(atOnce.median(mark)),
                     ms(soon.median(mark)), ms(later.median(mark)), ms(webview.median(mark))));
    }
}
