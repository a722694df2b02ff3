#include "TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

// A named pipe, wherever it comes from, is never opened: the program says so
// and ends at once when told to. An engine that opened one would wait on it
// for good, and the process would never end.
class PipeExitTest : public QObject
{
    Q_OBJECT
private slots:
    void pipesNeverHoldTheProgram();
};

void PipeExitTest::pipesNeverHoldTheProgram()
{
#ifndef Q_OS_UNIX
    QSKIP("needs named pipes");
#else
    QProcess scenario;
    scenario.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its own process group, so that a program that does not end is ended
    // with all its engine processes, which would hold the test's output.
    scenario.setChildProcessModifier([] { ::setpgid(0, 0); });
    scenario.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pipe_exit_scenario"));
    QVERIFY(scenario.waitForStarted());
    // Whatever happens below, the scenario and its engine processes end.
    const pid_t group = pid_t(scenario.processId());
    const auto endAll = qScopeGuard([&scenario, group] {
        ::kill(-group, SIGKILL);
        scenario.waitForFinished();
    });
    QByteArray out;
    QElapsedTimer sinceLeaving;
    while (!out.contains("leaving\n") && scenario.state() == QProcess::Running && scenario.waitForReadyRead(60000))
        out += scenario.readAllStandardOutput();
    sinceLeaving.start();
    QVERIFY2(out.contains("leaving\n"), out.constData());
    const bool ended = scenario.waitForFinished(2000);
    const qint64 took = sinceLeaving.elapsed();
    QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after being told to end").arg(took)));
    QCOMPARE(scenario.exitStatus(), QProcess::NormalExit);
    QCOMPARE(scenario.exitCode(), 0);
    out += scenario.readAllStandardOutput();
    const QString said = QString::fromUtf8(out);
    // The page's move to a pipe and the typed pipe each get the reason.
    QVERIFY2(said.contains(QStringLiteral("2.htm» — не обычный файл")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("typed.htm» — не обычный файл")), qPrintable(said));
#endif
}

REGISTER_TEST(PipeExitTest);
#include "tst_PipeExit.moc"
