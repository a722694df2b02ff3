#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QLabel>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

// When the engine's helper processes die, no page process can start again in
// this run. The page process already running lives on (the engine re-parents
// it) and goes on showing pages; once it is gone too, the view says plainly
// that nothing opens any more instead of promising a page that never comes.
// Its own executable: the engine stays broken for the process's life.
class EngineLossTest : public QObject
{
    Q_OBJECT
private slots:
    void deadHelperProcessesAreReportedPlainly();
};

#ifdef Q_OS_LINUX
// The parent of a process, or 0 when it is gone.
static int parentOf(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() < 2 || fields.at(0) == "Z" ? 0 : fields.at(1).toInt();
}

// The live children of the given processes.
static QList<int> childrenOf(const QList<int> &parents)
{
    QList<int> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        if (isPid && parents.contains(parentOf(pid)))
            found << pid;
    }
    return found;
}

// The engine's helper processes: the zygotes, which the engine starts
// beside the program, and those they started in turn.
static QList<int> zygotes()
{
    QList<int> found;
    QList<int> candidates = childrenOf({int(QCoreApplication::applicationPid())});
    while (!candidates.isEmpty()) {
        const int pid = candidates.takeFirst();
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!commandLine.open(QIODevice::ReadOnly) || !commandLine.readAll().contains("--type=zygote"))
            continue;
        found << pid;
        for (const int child : childrenOf({pid}))
            if (!found.contains(child))
                candidates << child;
    }
    return found;
}

// The page processes: what the zygotes started. A freshly forked page process
// may still carry its zygote's command line, so it is known by its parent.
static QList<int> pageProcesses(const QList<int> &zygotes)
{
    QList<int> found;
    for (const int pid : childrenOf(zygotes)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        commandLine.open(QIODevice::ReadOnly);
        const QByteArray text = commandLine.readAll();
        if (text.contains("--type=renderer") || (text.contains("--type=zygote") && childrenOf({pid}).isEmpty()))
            found << pid;
    }
    return found;
}

static bool shows(HtmlView *view, const QString &text)
{
    return view->Document()
        && PageFixture::evaluate(view, QStringLiteral("return document.body.innerText;")).toString().contains(text);
}
#endif

void EngineLossTest::deadHelperProcessesAreReportedPlainly()
{
#ifdef Q_OS_LINUX
    PageFixture fixture;
    std::unique_ptr<HtmlView> view(HtmlViewLoader::factory()->createHtmlView(nullptr));
    view->resize(800, 600);
    view->show();
    QVERIFY(PageFixture::navigate(view.get(), fixture.writePage(1, QStringLiteral("<p>до</p>"))));

    const QList<int> helpers = zygotes();
    const QList<int> pages = pageProcesses(helpers);
    QCOMPARE(pages.size(), 1);
    for (const int pid : helpers)
        if (!pages.contains(pid))
            ::kill(pid, SIGKILL);
    auto *notice = view->findChild<QLabel *>(QStringLiteral("CrashNotice"));
    QVERIFY(notice);

    // The page process outlives the zygotes and opens the next page.
    QTRY_VERIFY_WITH_TIMEOUT(parentOf(pages.first()) != 0 && !helpers.contains(parentOf(pages.first())), 20000);
    QVERIFY(PageFixture::navigate(view.get(), fixture.writePage(2, QStringLiteral("<p>после</p>"))));
    QVERIFY(shows(view.get(), QStringLiteral("после")));
    QVERIFY(notice->isHidden());

    // Once it has ended as well, the next navigation finds that no page
    // process starts.
    ::kill(pages.first(), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(parentOf(pages.first()) == 0, 20000);
    QSignalSpy status(view.get(), &HtmlView::StatusTextChange);
    QVERIFY(view->Navigate(fixture.writePage(3, QStringLiteral("<p>ещё</p>"))).ok());
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible() && notice->text().contains(QStringLiteral("перезапустите программу")),
                             20000);
    QVERIFY(status.last().at(0).toString().contains(QStringLiteral("перезапустите программу")));
    // From then on every navigation says it in the error box.
    const PageViewResult again = view->Navigate(fixture.writePage(4, QStringLiteral("<p>и ещё</p>")));
    QVERIFY(!again.ok());
    QVERIFY(again.error().contains(QStringLiteral("перезапустите программу")));
    QVERIFY(!view->Document());
#else
    QSKIP("the engine's helper processes are found through /proc");
#endif
}

REGISTER_TEST(EngineLossTest);
#include "tst_EngineLoss.moc"
