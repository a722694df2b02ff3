#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

// Printing a busy page fails in bounded time, and leaving the program while
// the engine still owes a print ends it with status 0; the engine itself
// would end it with a signal.
class PrintExitTest : public QObject
{
    Q_OBJECT
private slots:
    void printingABusyPageThenLeaving_data();
    void printingABusyPageThenLeaving();
};

void PrintExitTest::printingABusyPageThenLeaving_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("printResult");
    // The print's bounded wait ends first, with the error for the error box.
    QTest::newRow("after the print gave up")
        << QStringLiteral("wait")
        << QStringLiteral("Печать страницы не закончилась вовремя: страница слишком велика или не отвечает");
    // The program is told to end during the wait: no error to show.
    QTest::newRow("told to end while printing") << QStringLiteral("quit") << QStringLiteral("ok");
    // A page that does not answer gets no preview and no print at all.
    QTest::newRow("page busy before the print") << QStringLiteral("busy")
                                                << QStringLiteral("Страница не отвечает\nno preview");
}

void PrintExitTest::printingABusyPageThenLeaving()
{
    QFETCH(QString, mode);
    QFETCH(QString, printResult);
    QProcess scenario;
    scenario.setProcessChannelMode(QProcess::SeparateChannels);
    scenario.start(QCoreApplication::applicationDirPath() + QStringLiteral("/print_exit_scenario"), {mode});
    QVERIFY(scenario.waitForStarted());
    // Well before the page's 20 s script would let the print finish.
    QVERIFY(scenario.waitForFinished(60000));
    QCOMPARE(scenario.exitStatus(), QProcess::NormalExit);
    QCOMPARE(scenario.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(scenario.readAllStandardOutput()).trimmed(), printResult);
}

REGISTER_TEST(PrintExitTest);
#include "tst_PrintExit.moc"
