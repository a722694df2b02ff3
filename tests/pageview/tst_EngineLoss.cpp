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
// this run; the view says so plainly instead of promising a page that never
// comes. Its own executable: the engine stays broken for the process's life.
class EngineLossTest : public QObject
{
    Q_OBJECT
private slots:
    void deadHelperProcessesAreReportedPlainly();
};

#ifdef Q_OS_LINUX
// The processes this test process started, directly or not, whose command
// line holds the text.
static QList<int> ownDescendants(const QByteArray &commandLineText)
{
    QList<int> found;
    QList<int> parents{int(QCoreApplication::applicationPid())};
    QList<int> all;
    while (!parents.isEmpty()) {
        const int parent = parents.takeFirst();
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isPid = false;
            const int pid = entry.toInt(&isPid);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!isPid || all.contains(pid) || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 2 || fields.at(1).toInt() != parent)
                continue;
            all << pid;
            parents << pid;
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(commandLineText))
                found << pid;
        }
    }
    return found;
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

    const QList<int> helpers = ownDescendants("--type=zygote");
    QVERIFY(!helpers.isEmpty());
    for (const int pid : helpers)
        ::kill(pid, SIGKILL);

    QSignalSpy status(view.get(), &HtmlView::StatusTextChange);
    auto *notice = view->findChild<QLabel *>(QStringLiteral("CrashNotice"));
    QVERIFY(notice);
    // The next navigation finds that no page process starts.
    QVERIFY(view->Navigate(fixture.writePage(2, QStringLiteral("<p>после</p>"))).ok());
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible() && notice->text().contains(QStringLiteral("перезапустите программу")),
                             20000);
    QVERIFY(status.last().at(0).toString().contains(QStringLiteral("перезапустите программу")));
    // From then on every navigation says it in the error box.
    const PageViewResult again = view->Navigate(fixture.writePage(3, QStringLiteral("<p>ещё</p>")));
    QVERIFY(!again.ok());
    QVERIFY(again.error().contains(QStringLiteral("перезапустите программу")));
    QVERIFY(!view->Document());
#else
    QSKIP("the engine's helper processes are found through /proc");
#endif
}

REGISTER_TEST(EngineLossTest);
#include "tst_EngineLoss.moc"
