/*
 * Starts the benchmark's programs as child processes, one at a time, and turns what the X server
 * shows and what they print into tables of times. run() checks its surroundings, launches each
 * wanted program once unrecorded, then goes through the measured rounds and the idle launches
 * before it prints anything. launch() does the measuring: it collects one launch's figures in a
 * local map and adds them to the program's Samples only once its checks have passed. The print
 * methods just read those Samples back by key, so the keys in the constructor, in the probes'
 * output and in the tables have to agree.
 */
#include "StartupDriver.h"

#include "LaunchClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace {

// Flushes after each line because stdout is block-buffered when it goes to a pipe or file; without
// it the progress of a long run would appear only late.
void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// NaN stands for a figure that does not exist and becomes a dash; other values keep one decimal,
// so 48.26 is printed as 48.3.
QString ms(double value)
{
    return std::isnan(value) ? QStringLiteral("–") : QString::number(value, 'f', 1);
}

// Median with the spread of the middle eight in ten launches.
QString spread(const Samples &samples)
{
    // The result fills two table cells, median and spread, so the empty case must contain the
    // separator too, or the cells after it would shift to the left.
    if (samples.count() == 0)
        return QStringLiteral("– | –");
    return QStringLiteral("%1 | %2–%3").arg(ms(samples.median()), ms(samples.p10()), ms(samples.p90()));
}

// Two decimals: 60 against a base of 50 gives "1.20×". Unlike ms() it does not turn NaN into a
// dash, so a missing figure shows as "nan×".
QString ratio(double value, double base)
{
    return QString::number(value / base, 'f', 2) + QStringLiteral("×");
}

// "Запуск" in the start window's client area: the button at 47, 9 in the
// panel along the bottom edge (which starts at 0, 161), 81 × 32 large.
constexpr int LaunchButtonX = 47 + 81 / 2;
// The centre of the button, relative to the window: 161 + 9 + 16 = 186 down, and 47 + 40 = 87
// across, as 81 / 2 is cut to 40.
constexpr int LaunchButtonY = 161 + 9 + 32 / 2;

} // namespace

// One core is left free for the measured program: 8 cores give 7 spinning processes, while a
// single core still gives 1. setBusyProcesses() can replace the number before run().
StartupDriver::StartupDriver(const QString &binDir, int launches)
    : m_binDir(binDir)
    , m_launches(launches)
    , m_busyProcesses(qMax(1, QThread::idealThreadCount() - 1))
    , m_load(QThread::idealThreadCount())
{
    const QDir bin(binDir);
    const QString bare = bin.filePath(QStringLiteral("startup_probe_bare"));
    const QString textbook = bin.filePath(QStringLiteral("startup_probe_textbook"));
    // launch() puts the launch time first, so this option arrives as argv[2], the one place where
    // the textbook probe looks for it. For the same reason "--idle" must come second in the idle
    // list below, as the probe expects it in argv[3].
    const QStringList waitClick{QStringLiteral("--wait-click")};
    // Each row gives key, label, file, extra arguments, whether the program prints marks, and the
    // delay of the press (-1 for none, 0 for a press as soon as the first paint is reported).
    // Project1 prints no marks, so it is given no arguments and is measured by its mapped window
    // alone. The list order is the launch order that runRound() rotates.
    m_programs = {
        {QStringLiteral("bare"), QStringLiteral("bare Qt window (QWidget 283×208)"), bare, {}, true, -1, {}},
        {QStringLiteral("text"), QStringLiteral("bare Qt window drawing the two title lines"), bare, {QStringLiteral("--text")}, true, -1, {}},
        {QStringLiteral("start"), QStringLiteral("start window (the program's start-up)"), textbook, {}, true, -1, {}},
        {QStringLiteral("product"), QStringLiteral("build/bin/Project1 itself"), bin.filePath(QStringLiteral("Project1")), {}, false, -1, {}},
        {QStringLiteral("sharegl"), QStringLiteral("bare Qt window + AA_ShareOpenGLContexts"), bare, {QStringLiteral("--share-gl")}, true, -1, {}},
        {QStringLiteral("atOnce"), QStringLiteral("\"Запуск\" pressed at once"), textbook, waitClick, true, 0, {}},
        {QStringLiteral("p150"), QStringLiteral("\"Запуск\" pressed 150 ms after"), textbook, waitClick, true, 150, {}},
        {QStringLiteral("p250"), QStringLiteral("\"Запуск\" pressed 250 ms after"), textbook, waitClick, true, 250, {}},
        {QStringLiteral("p400"), QStringLiteral("\"Запуск\" pressed 400 ms after"), textbook, waitClick, true, 400, {}},
        {QStringLiteral("later"), QStringLiteral("\"Запуск\" pressed 2 s after"), textbook, waitClick, true, 2000, {}},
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

// An empty list means no restriction. The idle programs are filtered by the same keys, so they run
// only if "idleMain" or "idleWebview" is named as well.
void StartupDriver::keepOnly(const QStringList &keys)
{
    m_only = keys;
}

// Sets both flags, so a second call replaces the first. Choosing Busy also drops the idle launches
// and their table, which depend on Quiet.
void StartupDriver::keepOnlyCondition(Condition condition)
{
    for (int c = 0; c < Conditions; ++c)
        m_conditionWanted[c] = c == condition;
}

bool StartupDriver::wanted(const Program &program) const
{
    return m_only.isEmpty() || m_only.contains(program.key);
}

// Searches m_programs only, not the idle list. The key must exist: reaching the end is undefined
// behaviour, so a key renamed in the constructor has to be renamed in the print methods too.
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
    // The empty listing catches an ldd that never started, for which the exit code alone proves
    // nothing.
    if (ldd.exitCode() != 0 || listing.isEmpty()) {
        say(QStringLiteral("ldd %1: could not be run").arg(file));
        return;
    }
    QStringList engine;
    // A line of ldd reads "library => path (address)"; the part before the first space is the
    // library's name.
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

// Copies the error output of the latest launch to stdout; each launch writes to the same file and
// truncates it first.
void StartupDriver::printErrorOutput() const
{
    QFile errors(QDir(m_workDir.path()).filePath(QStringLiteral("stderr.txt")));
    if (errors.open(QIODevice::ReadOnly))
        std::fwrite(errors.readAll().constData(), 1, size_t(errors.size()), stdout);
}

// Reads the program's output until a line starting with the mark has arrived. What was read stays
// in output, because launch() parses the whole text at the end. Returns false after 20 seconds, or
// earlier if the program ends without printing the mark.
bool StartupDriver::waitForLine(QProcess &process, QByteArray &output, const QByteArray &mark) const
{
    const std::int64_t deadline = LaunchClock::now() + std::int64_t(20000) * 1000000;
    // The mark counts only at the start of a line: after a newline or at the very beginning of the
    // output. The number behind it may still be incomplete here, which does no harm since it is
    // not read until the program has ended.
    while (!output.contains("\n" + mark + " ") && !output.startsWith(mark + " ")) {
        const std::int64_t left = (deadline - LaunchClock::now()) / 1000000;
        if (left <= 0 || !process.waitForReadyRead(int(left)))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

// Runs one program from start to end and returns false if a step fails, which ends the whole run.
// With record false everything happens the same way, but the figures are dropped.
bool StartupDriver::launch(Program &program, Condition condition, bool record)
{
    // Must come before the start: a map event left over from the previous program would otherwise
    // be taken for this one's window.
    m_watcher.discardPending();
    QProcess process;
    process.setWorkingDirectory(m_workDir.path());
    process.setStandardErrorFile(QDir(m_workDir.path()).filePath(QStringLiteral("stderr.txt")));
    if (!program.reportsMarks)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setProgram(program.file);

    // Taken just before the start, so creating the process counts as part of the launch. The same
    // value goes to the program as its first argument, which gives the driver's and the program's
    // times a common zero.
    const std::int64_t launchedAt = LaunchClock::now();
    if (program.reportsMarks)
        process.setArguments(QStringList{QString::number(launchedAt)} + program.extraArguments);
    process.start();

    QMap<QString, double> marks;
    QByteArray output;
    const std::optional<MapWatcher::Mapped> mapped = m_watcher.waitForMap(20000);
    // A program that needs no press counts as clicked from the outset, so the check further down
    // fails only for a press that brought up no window.
    bool clicked = program.clickAfterPaint < 0;
    // Such a program is not a probe that quits by itself; without this request the wait below
    // would run into its limit.
    if (mapped && !program.reportsMarks)
        m_watcher.requestClose(mapped->window);
    // Waits for the paint and not just the mapping, since the delay is defined from the first
    // paint. It therefore runs from the moment the driver has read the report.
    if (mapped && !clicked && waitForLine(process, output, "firstPaint")) {
        if (program.clickAfterPaint > 0)
            QThread::msleep(program.clickAfterPaint);
        const std::int64_t clickAt = m_watcher.click(mapped->window, LaunchButtonX, LaunchButtonY);
        // The start window's map event has been consumed already, so the next one is taken as the
        // main window.
        const std::optional<MapWatcher::Mapped> main = m_watcher.waitForMap(20000);
        if (main) {
            clicked = true;
            marks.insert(QStringLiteral("clickToMapped"), double(main->at - clickAt) / 1e6);
            // Despite its name this one counts from launch, like the program's own marks, so that
            // the two can be subtracted below.
            marks.insert(QStringLiteral("clickAt"), double(clickAt - launchedAt) / 1e6);
        }
    }
    // The limit has to leave room for the idle probes, which wait 3 s and count for 10 s after
    // their page has loaded. A probe waiting for a press that never came is ended here as well.
    if (!process.waitForFinished(60000)) {
        process.kill();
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
        // Adds what came after waitForLine() stopped reading, or the entire output if there was no
        // press.
        output += process.readAllStandardOutput();
        for (const QString &line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Marks are lines of exactly two fields, such as "firstPaint 48.2"; other output is
            // skipped.
            if (fields.size() == 2)
                marks.insert(fields[0], fields[1].toDouble());
        }
        // Either mark will do, as the web view's figure in the tables is "pageShown".
        if (!marks.contains(QStringLiteral("firstPaint")) && !marks.contains(QStringLiteral("pageShown"))) {
            say(QStringLiteral("%1: reported no first paint").arg(program.file));
            printErrorOutput();
            return false;
        }
    }
    // Both count from launch: painted at 900 ms and pressed at 620 ms gives 280 ms from press to
    // paint.
    if (marks.contains(QStringLiteral("clickAt")) && marks.contains(QStringLiteral("mainPainted")))
        marks.insert(QStringLiteral("clickToPainted"), marks[QStringLiteral("mainPainted")] - marks[QStringLiteral("clickAt")]);
    // Inserted after the parsing, so the X server's view wins over a mark of the same name in the
    // output.
    marks.insert(QStringLiteral("mapped"), double(mapped->at - launchedAt) / 1e6);
    if (record) {
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            program.marks[condition][it.key()].add(it.value());
    }
    // Let the system settle (the engine's helper processes end after the
    // program) before the next launch is timed.
    QThread::msleep(250);
    return true;
}

// Launches each wanted program once under one condition and records how loaded the machine was
// meanwhile. The spinning processes start before the first reading and stop after the last, so the
// busy-core figure covers them for the whole round.
bool StartupDriver::runRound(int round, Condition condition)
{
    if (condition == Busy)
        m_busy.start(m_busyProcesses);
    m_loadAverage[condition].add(MachineLoad::loadAverage());
    m_load.mark();
    bool ok = true;
    for (qsizetype k = 0; k < m_programs.size() && ok; ++k) {
        // Each round starts one program further on, so that no program always follows the same
        // point of a round: with 11 programs, round 3 begins at index 3 and wraps to index 0 at k
        // = 8.
        Program &p = m_programs[(round + k) % m_programs.size()];
        // A skipped program counts as success. A failure ends the loop but not the method, so the
        // spinning processes are still stopped.
        ok = !wanted(p) || launch(p, condition, true);
    }
    m_busyCores[condition].add(m_load.busyCoresSinceMark());
    m_busy.stop();
    return ok;
}

// Returns 0 on success, 1 when a launch failed and 2 when the X server or the working directory is
// missing. A failed launch ends the run without tables, even if earlier rounds succeeded.
int StartupDriver::run()
{
    if (!m_watcher.isValid()) {
        say(QStringLiteral("bench_x11_startup: needs an X server (set DISPLAY, or run it under xvfb-run)"));
        return 2;
    }
    if (!m_workDir.isValid())
        return 2;

    say(QStringLiteral("Start-up: %1 rounds, every program launched once a round, the order rotating; each round "
                       "on the machine as it is, then with %2 spinning processes (%3 cores)")
            .arg(m_launches)
            .arg(m_busyProcesses)
            .arg(QThread::idealThreadCount()));
    printLinkCheck(program(QStringLiteral("product")).file);
    printLinkCheck(program(QStringLiteral("start")).file);

    // The first launches fill the system's file and font caches; not counted.
    for (Program &p : m_programs) {
        if (wanted(p) && !launch(p, Quiet, false))
            return 1;
    }
    for (int i = 0; i < m_launches; ++i) {
        // Both conditions run within the same round, so a slow drift of the machine touches them
        // alike.
        for (const Condition condition : {Quiet, Busy}) {
            if (m_conditionWanted[condition] && !runRound(i, condition))
                return 1;
        }
    }
    for (int i = 0; i < IdleLaunches && m_conditionWanted[Quiet]; ++i) {
        for (Program &p : m_idlePrograms) {
            if (wanted(p) && !launch(p, Quiet, true))
                return 1;
        }
    }
    printTables();
    return 0;
}

namespace {

// Indexed by Condition, so the order must stay Quiet, Busy.
const char *const conditionNames[] = {"the machine as it is", "one spinning process on every other core"};

} // namespace

void StartupDriver::printTables() const
{
    for (const Condition condition : {Quiet, Busy}) {
        if (!m_conditionWanted[condition])
            continue;
        say(QString());
        say(QStringLiteral("=== %1: load average (1 min) at the rounds' start %2, cores' worth of time "
                           "running during the rounds %3 (median | p10–p90)")
                .arg(QLatin1String(conditionNames[condition]), spread(m_loadAverage[condition]),
                     spread(m_busyCores[condition])));
        printStartWindowTable(condition);
        printPressTable(condition);
        printMilestones(condition);
    }
    if (m_conditionWanted[Quiet])
        printIdleTable();
}

void StartupDriver::printStartWindowTable(Condition condition) const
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
        const Program &p = program(key);
        // Three placeholders fill five columns, because spread() supplies two cells each time.
        // Project1 has no "firstPaint" samples, so value() returns an empty Samples and its cells
        // show dashes.
        say(QStringLiteral("| %1 | %2 | %3 |")
                .arg(p.label, spread(p.marks[condition].value(paint)), spread(p.marks[condition].value(mapped))));
    }
    const Program &text = program(QStringLiteral("text"));
    const Program &start = program(QStringLiteral("start"));
    const Program &product = program(QStringLiteral("product"));
    say(QString());
    // The base is the bare window that draws the same two title lines, so the cost of the text
    // itself does not count against the start window.
    say(QStringLiteral("Start window / bare window drawing text: first paint %1 (goal 1.2×), mapped %2 (goal 1.3×); "
                       "Project1 itself mapped at %3 of the bare window drawing text")
            .arg(ratio(start.median(paint, condition), text.median(paint, condition)),
                 ratio(start.median(mapped, condition), text.median(mapped, condition)),
                 ratio(product.median(mapped, condition), text.median(mapped, condition))));
}

// Sets the order of the press table's rows and of the press columns in the milestone table; each
// key must exist in m_programs.
static const QStringList pressKeys{QStringLiteral("atOnce"), QStringLiteral("p150"), QStringLiteral("p250"),
                                   QStringLiteral("p400"), QStringLiteral("later")};

// The first two figures count from the press, the blank page from launch. The ratios below the
// table use the press after 2 s as their base, which is why that row is left out of them.
void StartupDriver::printPressTable(Condition condition) const
{
    const QString toMapped = QStringLiteral("clickToMapped");
    const QString toPainted = QStringLiteral("clickToPainted");
    const QString blank = QStringLiteral("blankLoaded");
    const Program &later = program(QStringLiteral("later"));
    const Program &webview = program(QStringLiteral("webview"));
    say(QString());
    say(QStringLiteral("Pressing \"Запуск\" (ms from the press; median | p10–p90; the time after the start window "
                       "reported its first paint):"));
    say(QString());
    say(QStringLiteral("| pressed | to main window mapped | spread | to main window painted | spread | "
                       "launch to blank page loaded | spread |"));
    say(QStringLiteral("|---|---:|---:|---:|---:|---:|---:|"));
    for (const QString &key : pressKeys) {
        const Program &p = program(key);
        say(QStringLiteral("| %1 | %2 | %3 | %4 |")
                .arg(p.label, spread(p.marks[condition].value(toMapped)), spread(p.marks[condition].value(toPainted)),
                     spread(p.marks[condition].value(blank))));
    }
    say(QStringLiteral("| bare QWebEngineView program, launch to about:blank loaded | | | | | %1 |")
            .arg(spread(webview.marks[condition].value(QStringLiteral("pageShown")))));
    say(QString());
    for (const QString &key : pressKeys) {
        if (key == later.key)
            continue;
        const Program &p = program(key);
        say(QStringLiteral("%1 / 2 s after: mapped %2 at the median (goal 1.2×), %3 at p90 (goal 1.5×); "
                           "painted %4 at the median, %5 at p90")
                .arg(p.label, ratio(p.median(toMapped, condition), later.median(toMapped, condition)),
                     ratio(p.p90(toMapped, condition), later.p90(toMapped, condition)),
                     ratio(p.median(toPainted, condition), later.median(toPainted, condition)),
                     ratio(p.p90(toPainted, condition), later.p90(toPainted, condition))));
    }
    const Program &p250 = program(QStringLiteral("p250"));
    // The 250 ms before the press are added to the web view's launch, as if it had been started at
    // that moment: a blank page at 900 ms against 750 + 250 gives 0.90×.
    say(QStringLiteral("Launch to the blank page pressing 250 ms after / bare web view's launch to page + 250 ms: "
                       "%1 at the median (goal 0.9×)")
            .arg(ratio(p250.median(blank, condition), webview.median(QStringLiteral("pageShown"), condition) + 250)));
}

// Reads the Quiet samples only, since the idle launches are recorded there. "idleWakeups" is a
// rate and not a time, but reaches the Samples through the same two-field lines.
void StartupDriver::printIdleTable() const
{
    say(QString());
    say(QStringLiteral("Idle: wake-ups a second over all threads of the process, counted for 10 s from 3 s after the "
                       "blank page had loaded, the machine as it is (median | p10–p90 of %1 launches; goal for the "
                       "program: at most 5):")
            .arg(IdleLaunches));
    say(QString());
    say(QStringLiteral("| program | wake-ups/s | spread |"));
    say(QStringLiteral("|---|---:|---:|"));
    for (const Program &p : m_idlePrograms)
        say(QStringLiteral("| %1 | %2 |").arg(p.label, spread(p.marks[Quiet].value(QStringLiteral("idleWakeups")))));
}

// Where the time goes: each milestone's median, in the order it happens.
void StartupDriver::printMilestones(Condition condition) const
{
    // The keys are the names of the marks, the labels what is printed. The rows keep this fixed
    // order and are not sorted by the measured times.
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
    // The pointers refer to elements of m_programs, which this const method leaves unchanged, so
    // they stay valid until the table is done.
    QList<const Program *> columns{&program(QStringLiteral("text")), &program(QStringLiteral("start"))};
    for (const QString &key : pressKeys)
        columns << &program(key);
    columns << &program(QStringLiteral("webview"));
    QString header = QStringLiteral("| milestone, median ms after launch |");
    QString rule = QStringLiteral("|---|");
    // Header and rule grow together, one cell a program, and the rows below walk the same list;
    // that keeps the column counts equal.
    for (const Program *p : std::as_const(columns)) {
        header += QStringLiteral(" %1 |").arg(p->label);
        rule += QStringLiteral("---:|");
    }
    say(QString());
    say(header);
    say(rule);
    for (const auto &[key, label] : milestones) {
        QString row = QStringLiteral("| %1 |").arg(QString::fromUtf8(label));
        for (const Program *p : std::as_const(columns))
            row += QStringLiteral(" %1 |").arg(ms(p->median(QLatin1String(key), condition)));
        say(row);
    }
}
