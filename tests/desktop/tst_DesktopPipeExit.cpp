#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <unistd.h>

// Named pipes in the book and in the address box never hold the program:
// Ctrl+Q ends it within 2 s, successfully.
class DesktopPipeExitTest : public QObject
{
    Q_OBJECT
private slots:
    void ctrlQEndsTheProgramAfterPipes();
};

void DesktopPipeExitTest::ctrlQEndsTheProgramAfterPipes()
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its own process group: a program held by a pipe is ended with its
    // engine processes, which would hold the test's output.
    program.setChildProcessModifier([] { ::setpgid(0, 0); });
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pipe_exit_program"));
    QVERIFY(program.waitForStarted());
    const pid_t group = pid_t(program.processId());
    const auto endAll = qScopeGuard([&program, group] {
        ::kill(-group, SIGKILL);
        program.waitForFinished();
    });
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAllStandardOutput()).contains("leaving")
                                 || program.state() == QProcess::NotRunning, 120000);
    QVERIFY2(program.state() == QProcess::Running, "the program ended before it asked to leave");
    QVERIFY2(program.waitForFinished(2000), "the program did not end within 2 s of Ctrl+Q");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

REGISTER_TEST(DesktopPipeExitTest);
#include "tst_DesktopPipeExit.moc"
