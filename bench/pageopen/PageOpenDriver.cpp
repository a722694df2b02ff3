/*
 * Benchmarks how fast pages open, as a parent process that starts children of the same executable
 * and a child side that does the opening. The parent alternates the kinds, and each child opens
 * pages through a PageSession and prints one space-separated line per result. For the outside
 * openings the two talk in lockstep: the child prints where to click, the parent clicks and
 * watches the pixels, and the child goes on only after a line on its stdin. The parent then sorts
 * the lines into figures by kind and case, and prints the tables once all children have succeeded.
 * Printer and parser share nothing but the line layout, so a changed field must be changed on both
 * sides.
 */
#include "PageOpenDriver.h"

#include "BareSession.h"
#include "FixturePages.h"
#include "ProcessTreeMemory.h"
#include "TextbookSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QWidget>

#include <cstdio>

// How long a child may take in all, and a page to change after a double-click.
static constexpr int ChildLimitMs = 600000;
// Once this has passed without a change the parent notes that on its output and carries on; the
// round is not given up.
static constexpr int DamageTimeoutMs = 10000;

// These names are both the argument that tells a child what to run and the outer keys of
// m_figures, so the two uses have to stay the same.
static const QString Textbook = QStringLiteral("textbook");
static const QString Bare = QStringLiteral("bare");
static const QString BareAccessible = QStringLiteral("bare-a11y");

// The flush matters in a child: its stdout is a pipe and would be buffered in blocks, so the
// parent would not see a click line while the child sits waiting for the click.
static void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// A median over no samples may be NaN, and a table cell shows that as a dash.
static QString number(double value, int decimals = 1)
{
    return std::isnan(value) ? QStringLiteral("–") : QString::number(value, 'f', decimals);
}

// A figure's median with the spread of the middle eight in ten samples.
static QString spread(const Samples &samples, double scale)
{
    if (samples.count() == 0)
        return QStringLiteral("–");
    // The scale divides, so it is the number of stored units in one shown unit: with 1024, a
    // median of 2048 KiB appears as 2.0.
    return QStringLiteral("%1 (%2–%3)")
        .arg(number(samples.median() / scale), number(samples.p10() / scale), number(samples.p90() / scale));
}

// Gives how many times b goes into a, so 110 against 100 reads 1.10×. With either side missing
// there is nothing to compare, and the cell gets a dash.
static QString ratio(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? QStringLiteral("–") : QString::number(a / b, 'f', 2) + QStringLiteral("×");
}

PageOpenDriver::PageOpenDriver(int rounds, int loads)
    : m_rounds(rounds)
    , m_loads(loads)
{
}

// Runs in the child process. The order of openings is part of the measurement, since each figure
// depends on which page was shown before. The first page that fails to load ends the run with 1,
// which makes the parent discard the output of this child.
int PageOpenDriver::runChild(const QString &kind, int loads, int outside, const QSize &size)
{
    std::unique_ptr<PageSession> session;
    // Both bare kinds get the same session class; the kind itself is not handed to it.
    if (kind == Textbook)
        session = std::make_unique<TextbookSession>();
    else
        session = std::make_unique<BareSession>();
    if (!session->prepare(size)) {
        say(QStringLiteral("error the blank page did not load"));
        return 1;
    }
    // The size is read back after the view is shown, because the size asked for may be empty or
    // may not be what the window got. The parent passes the program's size on to the bare views.
    const QSize shown = session->pageWidget()->size();
    say(QStringLiteral("viewSize %1 %2").arg(shown.width()).arg(shown.height()));

    // Opens a page and prints its load and frame times. With a null name the page is opened just
    // the same but nothing is printed, which serves to bring the session to a known page. A
    // missing frame time is NaN and prints as "nan", the word runOnce looks for.
    const auto report = [&](const char *what, const char *which, int position) {
        const PageSession::Opening opening = session->open(position);
        if (!opening.ok) {
            say(QStringLiteral("error page %1 did not load").arg(position));
            return false;
        }
        if (what)
            say(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(what), QLatin1String(which))
                    .arg(opening.loadMs, 0, 'f', 3).arg(opening.frameMs, 0, 'f', 3));
        return true;
    };
    // The pause lets work that follows the load finish, so that the sample does not catch the
    // processes in the middle of it.
    const auto reportMemory = [](const char *which) {
        PageSession::idle(1500);
        const ProcessTreeMemory::Sample memory = ProcessTreeMemory::of(QCoreApplication::applicationPid());
        say(QStringLiteral("memory %1 %2 %3 %4").arg(QLatin1String(which)).arg(memory.pssKiB).arg(memory.processes).arg(memory.anonymousKiB));
    };
    // Memory is taken once each page has been opened in the fresh process, so
    // that it holds that page (and the engine's cache of the one before).
    if (!report("first", "small", FixturePages::SmallPosition))
        return 1;
    reportMemory("small");
    if (!report("first", "large", FixturePages::LargePosition))
        return 1;
    reportMemory("large");
    // Opened without a figure, so that the first small page of the loop below also comes after the
    // other small page and not after the large one.
    if (!report(nullptr, nullptr, FixturePages::OtherSmallPosition))
        return 1;
    // Every load is of another page than the one shown: a small page after the
    // other small one, the large page after a small one, and a small page
    // after the large one, which shows what leaving a large page costs.
    for (int i = 0; i < loads; ++i) {
        if (!report("open", "small", FixturePages::SmallPosition)
            || !report("open", "large", FixturePages::LargePosition)
            || !report("open", "afterLarge", FixturePages::OtherSmallPosition))
            return 1;
    }
    // A count of 0, which the parent passes when it has no connection to watch with, makes this
    // return true at once.
    return openFromOutside(*session, outside) ? 0 : 1;
}

// The same openings once more, each started by a double-click the driver
// gives from outside the process: the child says where, waits for the page,
// reports when each step came, and waits for the driver to have seen the
// page drawn before it goes on.
bool PageOpenDriver::openFromOutside(PageSession &session, int cycles)
{
    // The same cases in the same order as the loop in runChild, which ends on the other small
    // page, so each case again starts from the page its name implies. The names end up as keys of
    // the figures.
    const std::pair<const char *, int> openings[] = {
        {"small", FixturePages::SmallPosition},
        {"large", FixturePages::LargePosition},
        {"afterLarge", FixturePages::OtherSmallPosition},
    };
    // The click and the area are given in the coordinates of the top-level window, so its id is
    // sent and not that of the page's widget.
    const QWidget *window = session.pageWidget()->window();
    for (int i = 0; i < cycles; ++i) {
        for (const auto &[which, position] : openings) {
            // What the page's scripts add after the load (the terms'
            // underlines) is drawn before the driver takes its picture.
            PageSession::idle(SettleMs);
            const QPoint point = session.doubleClickPoint(position);
            const QRect area = session.pageArea();
            // Nine fields with the word itself, the count talkTo checks for: window id, point,
            // area as x, y, width and height, then the case.
            say(QStringLiteral("click %1 %2 %3 %4 %5 %6 %7 %8").arg(window->winId()).arg(point.x()).arg(point.y())
                    .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).arg(QLatin1String(which)));
            // The parent may click as soon as it has read the line above. Input that arrives early
            // waits in the event queue, which is not processed until the loop inside this call
            // runs, and by then the event filter is in place.
            const PageSession::Stamps stamps = session.openOnDoubleClick(position);
            if (!stamps.loaded) {
                say(QStringLiteral("error page %1 did not load after a double-click").arg(position));
                return false;
            }
            say(QStringLiteral("inside %1 %2 %3 %4").arg(QLatin1String(which)).arg(stamps.pressed).arg(stamps.loaded)
                    .arg(stamps.framed));
            // Blocks until the parent has written its line; what the line says does not matter. A
            // closed stdin means the parent is gone, and the run ends as failed.
            char answer[64];
            if (!std::fgets(answer, sizeof answer, stdin))
                return false;
        }
    }
    return true;
}

// Reads the child's lines as they come; a "click" line asks for a double-click
// from outside, timed to the first change of the page's pixels, and the
// child's own stamps of that opening come next as an "inside" line. Returns
// the child's lines, the outside figures ("outside", "seen") added.
QString PageOpenDriver::talkTo(QProcess &child, const QString &kind)
{
    // The lines are also kept as they came, click and inside lines included, so that the message
    // about a failed child shows the whole exchange.
    QStringList lines;
    qint64 clickedAt = 0;
    QString which;
    QElapsedTimer running;
    running.start();
    // The limit is looked at between steps, so a run can exceed it by one wait or one watched
    // click.
    while (running.elapsed() < ChildLimitMs) {
        // The state of the child is checked only when no whole line is at hand, so the last lines
        // of a child that has already ended are still read.
        if (!child.canReadLine() && !child.waitForReadyRead(1000)) {
            if (child.state() == QProcess::NotRunning)
                break;
            continue;
        }
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            lines << line;
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 9 && f[0] == QLatin1String("click")) {
                which = f[8];
                // Holds up this loop until the page has changed or the time is over. The inside
                // line the child prints meanwhile stays in the pipe and is read afterwards.
                const DamageWatch::Observation seen = m_watch.doubleClickAndWatch(
                    f[1].toUInt(), f[2].toInt(), f[3].toInt(), QRect(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt()),
                    DamageTimeoutMs);
                clickedAt = seen.clickedAt;
                // Without a change no outside line is added, so the damage figure gets one sample
                // fewer while the child's own stamps of that opening still count.
                if (seen.changedAt)
                    lines << QStringLiteral("outside %1 %2").arg(which).arg(double(seen.changedAt - clickedAt) / 1e6, 0, 'f', 3);
                else
                    say(QStringLiteral("(%1: a double-click from outside drew no change of the page within %2 ms)")
                            .arg(kind).arg(DamageTimeoutMs));
            } else if (f.size() == 5 && f[0] == QLatin1String("inside") && clickedAt) {
                // Turns a stamp of the child into milliseconds since the second press, which needs
                // both processes to read the same system-wide monotonic clock. With the press at
                // 5,000,000,000 ns and a stamp of 5,042,500,000 ns the result is 42.500. A stamp
                // of 0 means the step never came and gives "nan".
                const auto since = [&](const QString &stamp) {
                    const qint64 at = stamp.toLongLong();
                    return at ? QString::number(double(at - clickedAt) / 1e6, 'f', 3) : QStringLiteral("nan");
                };
                lines << QStringLiteral("seen %1 %2 %3 %4").arg(f[1], since(f[2]), since(f[3]), since(f[4]));
                // Releases the child from its read on stdin. As the watch for this opening has
                // returned by now, the next opening cannot disturb it.
                child.write("next\n");
            }
        }
    }
    // The loop leaves a running child behind only when the time limit is reached. A killed process
    // does not count as a normal exit, so runOnce reports it as failed.
    if (child.state() != QProcess::NotRunning)
        child.kill();
    return lines.join(QLatin1Char('\n'));
}

// Runs one child from start to end and adds its lines to the figures of its kind. The lines are
// parsed only after a clean exit, so a failed child contributes no partial samples.
bool PageOpenDriver::runOnce(const QString &kind)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    // The same count serves for the openings inside the child and for those from outside; the
    // latter drop to 0 when the X connection is not there.
    QStringList arguments{QStringLiteral("--child"), kind, QStringLiteral("--loads"), QString::number(m_loads),
                          QStringLiteral("--outside"), QString::number(m_watch.isValid() ? m_loads : 0)};
    // The size is unset until a textbook child has reported one, which is why run() has to start
    // with that kind.
    if (kind != Textbook && m_viewSize.isValid())
        arguments << QStringLiteral("--size") << QStringLiteral("%1x%2").arg(m_viewSize.width()).arg(m_viewSize.height());
    child.setArguments(arguments);
    // The child starts inside the pages folder, so run() must have written it before.
    child.setWorkingDirectory(QDir(m_dir.path()).filePath(QStringLiteral("pages")));
    // Whatever the engine would keep goes into the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All children get the same three folders, so what one leaves there is still present for the
    // next, whatever its kind.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(m_dir.path()).filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(m_dir.path()).filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(m_dir.path()).filePath(QStringLiteral("config")));
    child.setProcessEnvironment(environment);
    const QString errors = QDir(m_dir.path()).filePath(QStringLiteral("stderr.txt"));
    // Going to a file, stderr needs no reading while the child runs. Each start truncates the
    // file, so it holds the output of the latest child alone.
    child.setStandardErrorFile(errors);
    child.start();
    const QString output = talkTo(child, kind);
    // The exit status and code below are meaningful only once the process has ended.
    child.waitForFinished();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        say(QStringLiteral("%1 child failed:\n%2").arg(kind, output));
        QFile log(errors);
        // Just the last 4000 bytes are shown, as the cause of a failure tends to stand near the
        // end.
        if (log.open(QIODevice::ReadOnly))
            say(QString::fromLocal8Bit(log.readAll().right(4000)));
        return false;
    }
    QMap<QString, Figures> &figures = m_figures[kind];
    // A line is recognised by its first word and its number of fields. Click and inside lines
    // match no branch and are passed over, their content having been used in talkTo.
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 3 && f[0] == QLatin1String("viewSize")) {
            // The bare views report their size too, but the program's is the one that sets the
            // standard.
            if (kind == Textbook)
                m_viewSize = QSize(f[1].toInt(), f[2].toInt());
        } else if (f.size() == 4 && f[0] == QLatin1String("first")) {
            // The line "first small 812.300 830.100" adds 812.3 to the small case; the frame time
            // in the fourth field is not kept.
            figures[f[1]].firstLoad.add(f[2].toDouble());
        } else if (f.size() == 4 && f[0] == QLatin1String("open")) {
            Figures &page = figures[f[1]];
            page.load.add(f[2].toDouble());
            // A load without a later frame is counted apart, because a NaN among the samples would
            // spoil the median and percentiles.
            if (f[3] == QLatin1String("nan"))
                ++page.framesMissing;
            else
                page.frame.add(f[3].toDouble());
        } else if (f.size() == 5 && f[0] == QLatin1String("memory")) {
            Figures &page = figures[f[1]];
            page.memoryKiB.add(f[2].toDouble());
            page.processes.add(f[3].toDouble());
            page.anonymousKiB.add(f[4].toDouble());
        } else if (f.size() == 3 && f[0] == QLatin1String("outside")) {
            figures[f[1]].outsideDamage.add(f[2].toDouble());
        } else if (f.size() == 5 && f[0] == QLatin1String("seen")) {
            Figures &page = figures[f[1]];
            page.outsidePress.add(f[2].toDouble());
            page.outsideLoad.add(f[3].toDouble());
            // Dropped here without a count, since framesMissing covers just the openings started
            // inside the child.
            if (f[4] != QLatin1String("nan"))
                page.outsideFrame.add(f[4].toDouble());
        }
    }
    return true;
}

// Returns 0 when the tables were printed, 1 when a child failed and 2 when there is no temporary
// folder to work in.
int PageOpenDriver::run()
{
    if (!m_dir.isValid())
        return 2;
    FixturePages::write(QDir(m_dir.path()).filePath(QStringLiteral("pages")));
    say(QStringLiteral("Page open: double-click on a contents entry to page shown, beside a bare QWebEngineView "
                       "(%1 rounds of one process per kind, %2 loads per case in each, platform %3)")
            .arg(m_rounds).arg(m_loads).arg(QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"))));
    for (int round = 0; round < m_rounds; ++round) {
        // The program goes first in the first round: the bare views take its
        // view's size. Then each kind takes each place in turn.
        const QStringList kinds{Textbook, Bare, BareAccessible};
        // With three kinds, round 0 runs textbook, bare, bare-a11y; round 1 bare, bare-a11y,
        // textbook; round 2 bare-a11y, textbook, bare. Drift of the machine over time is so spread
        // over the kinds.
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            if (!runOnce(kinds[(round + k) % kinds.size()]))
                return 1;
        }
    }
    printTables();
    return 0;
}

void PageOpenDriver::printTables() const
{
    const QDir pages(QDir(m_dir.path()).filePath(QStringLiteral("pages")));
    // Rounds to the nearest KB: 1500 bytes give 2012 / 1024 = 1, and 1536 bytes give 2048 / 1024 =
    // 2.
    const auto size = [&](int position) {
        return (QFileInfo(pages.filePath(FixturePages::relativePath(position))).size() + 512) / 1024;
    };
    const QString small = QStringLiteral("small page (%1 KB)").arg(size(FixturePages::SmallPosition));
    const QString large = QStringLiteral("%1-element page (%2 KB)")
                              .arg(QLocale(QLocale::English).toString(FixturePages::LargeElements))
                              .arg(size(FixturePages::LargePosition));
    // The first of each pair is the key the child printed, the second the label of the row. The
    // section() call cuts the label of the large page before its size, leaving "20,000-element
    // page".
    const std::pair<QString, QString> openings[] = {
        {QStringLiteral("small"), small + QStringLiteral(", from the other small page")},
        {QStringLiteral("large"), large + QStringLiteral(", from a small page")},
        {QStringLiteral("afterLarge"), small + QStringLiteral(", from the ") + large.section(QLatin1Char(' '), 0, 1)},
    };
    const std::pair<QString, QString> firsts[] = {
        {QStringLiteral("small"), small + QStringLiteral(", from the blank page")},
        {QStringLiteral("large"), large + QStringLiteral(", from the small page")},
    };
    const QMap<QString, Figures> textbook = m_figures.value(Textbook);
    const QMap<QString, Figures> bare = m_figures.value(Bare);
    const QMap<QString, Figures> accessible = m_figures.value(BareAccessible);

    // One table per figure: the program, the bare view, the ratio of their
    // medians, and the bare view given the program's accessibility flag; each
    // as median (p10–p90).
    const auto table = [&](const QString &title, const auto &rows, auto figure, double scale) {
        say(QString());
        say(QStringLiteral("| %1 | program | bare view | ratio | bare view + --force-renderer-accessibility |").arg(title));
        say(QStringLiteral("|---|---:|---:|---:|---:|"));
        for (const auto &[key, label] : rows) {
            // Copies that live for the whole row, because the accessors return references into
            // them. A key without figures yields empty samples and thus dashes.
            const Figures program = textbook.value(key), plain = bare.value(key), flagged = accessible.value(key);
            const Samples &t = figure(program);
            const Samples &b = figure(plain);
            const Samples &a = figure(flagged);
            say(QStringLiteral("| %1 | %2 | %3 | %4 | %5 |")
                    .arg(label, spread(t, scale), spread(b, scale), ratio(t.median(), b.median()), spread(a, scale)));
        }
    };

    say(QString());
    say(QStringLiteral("View size %1×%2 for all. Times in ms from the double-click (the bare view: from load()), "
                       "median (p10–p90) of %3 loads of each kind per case, the kinds' processes taking turns; "
                       "goal: program within 1.1× of the bare view at the median, 1.3× at p90.")
            .arg(m_viewSize.width()).arg(m_viewSize.height()).arg(m_rounds * m_loads));
    table(QStringLiteral("load finished, ms"), openings, [](const Figures &f) -> const Samples & { return f.load; }, 1);
    // Counted from the start of the opening like the load times, so a row here includes the load
    // and is not the gap after it.
    table(QStringLiteral("first frame after it, ms"), openings, [](const Figures &f) -> const Samples & { return f.frame; }, 1);
    table(QStringLiteral("first pages of a fresh process, ms"), firsts,
          [](const Figures &f) -> const Samples & { return f.firstLoad; }, 1);
    // Adds up the three kinds, so the note tells how many samples the case lacks but not which
    // kind lost them.
    for (const auto &[key, label] : openings) {
        const int missing = textbook.value(key).framesMissing + bare.value(key).framesMissing
            + accessible.value(key).framesMissing;
        if (missing > 0)
            say(QStringLiteral("(%1: %2 loads drew no frame after the load had finished; left out of the frame figures)")
                    .arg(label).arg(missing));
    }

    // Without the watch the children were asked for no outside openings, and these tables would
    // hold nothing but dashes.
    if (m_watch.isValid()) {
        say(QString());
        say(QStringLiteral("The same openings started by a double-click from outside the process (XTest; the bare view "
                           "opens the page on it), %1 of each kind per case. From the second press: first damage of the "
                           "window after which the page's area looked different, as the X server shows it (Damage and "
                           "the pixels read back, by the driver); and the process's own stamps of the same opening.")
                .arg(m_rounds * m_loads));
        table(QStringLiteral("outside: double-click → first damage of the page, ms"), openings,
              [](const Figures &f) -> const Samples & { return f.outsideDamage; }, 1);
        table(QStringLiteral("inside: → first press reached the event loop, ms"), openings,
              [](const Figures &f) -> const Samples & { return f.outsidePress; }, 1);
        table(QStringLiteral("inside: → load finished, ms"), openings,
              [](const Figures &f) -> const Samples & { return f.outsideLoad; }, 1);
        table(QStringLiteral("inside: → first frame after it, ms"), openings,
              [](const Figures &f) -> const Samples & { return f.outsideFrame; }, 1);
    }

    say(QString());
    say(QStringLiteral("Memory 1.5 s after opening the small page, then the large one, as the first pages of a fresh "
                       "process, summed over all processes of the tree (the program or bare view and its web engine "
                       "processes, %1 of them): PSS (shared pages split between the processes that map them) and "
                       "anonymous memory (what the processes allocated themselves); %2 processes of each kind.")
            .arg(number(textbook.value(QStringLiteral("small")).processes.median(), 0)).arg(m_rounds));
    // Memory is sampled after the first small and the first large page, so there is no row for
    // afterLarge.
    const std::pair<QString, QString> memories[] = {
        {QStringLiteral("small"), small},
        {QStringLiteral("large"), large},
    };
    // The samples are in KiB, and dividing by 1024 gives the MiB of the title.
    table(QStringLiteral("PSS of all processes after opening, MiB"), memories,
          [](const Figures &f) -> const Samples & { return f.memoryKiB; }, 1024);
    table(QStringLiteral("anonymous memory of all processes after opening, MiB"), memories,
          [](const Figures &f) -> const Samples & { return f.anonymousKiB; }, 1024);
}
