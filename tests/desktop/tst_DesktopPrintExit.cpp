#include "TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// Leaving the program while "Печать" waits for a busy page ends it at the
// first request, successfully, in every way a user leaves.
class DesktopPrintExitTest : public QObject
{
    Q_OBJECT
private slots:
    void leavingWhilePrintWaits_data();
    void leavingWhilePrintWaits();
};

void DesktopPrintExitTest::leavingWhilePrintWaits_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+Q") << QStringLiteral("keys");
    QTest::newRow("Exit button") << QStringLiteral("button");
    QTest::newRow("Alt+F4") << QStringLiteral("alt-f4");
    QTest::newRow("title bar") << QStringLiteral("title-bar");
}

void DesktopPrintExitTest::leavingWhilePrintWaits()
{
    QFETCH(QString, way);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/print_exit_program"), {way});
    QVERIFY(program.waitForStarted());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAllStandardOutput()).contains("leaving")
                                 || program.state() == QProcess::NotRunning, 120000);
    // It says so before its event loop can take the request: once it has,
    // it may end at any moment, and a test process the machine runs late
    // finds it gone and its last words in the pipe together.
    output += program.readAllStandardOutput();
    QVERIFY2(output.contains("leaving"), "the program ended before it asked to leave");
    // The page's script would hold the print for 15 s; the program does not
    // wait for it, nor for a second request.
    QVERIFY2(program.state() == QProcess::NotRunning || program.waitForFinished(30000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

REGISTER_TEST(DesktopPrintExitTest);
#include "tst_DesktopPrintExit.moc"
