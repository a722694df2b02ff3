#include "TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// Leaving while a print is owed ends the program within moments, however
// large the page and whatever became of its process; the engine alone would
// keep it for as long as it prints, or end it with a signal.
class PrintLeaveTest : public QObject
{
    Q_OBJECT
private slots:
    void leavingWhileAPrintIsOwed_data();
    void leavingWhileAPrintIsOwed();
};

void PrintLeaveTest::leavingWhileAPrintIsOwed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<QString>("printError");
    QTest::newRow("a page of 60,000 paragraphs") << QStringLiteral("large") << 60000 << QString();
    // The engine never answers then: the print does not wait for it.
    QTest::newRow("its process killed while printing")
        << QStringLiteral("killed") << 60000
        << QStringLiteral("Печать страницы не удалась: страница закрылась во время печати\nleaving");
}

void PrintLeaveTest::leavingWhileAPrintIsOwed()
{
    QFETCH(QString, mode);
    QFETCH(int, paragraphs);
    QFETCH(QString, printError);
    QProcess scenario;
    scenario.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    scenario.start(QCoreApplication::applicationDirPath() + QStringLiteral("/print_leave_scenario"),
                   {mode, QString::number(paragraphs)});
    QVERIFY(scenario.waitForStarted());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += scenario.readAllStandardOutput()).contains("leaving")
                                 || scenario.state() == QProcess::NotRunning, 180000);
    // Timed from the moment the key was seen sent, or the end was.
    QElapsedTimer leaving;
    leaving.start();
    QVERIFY2(scenario.state() == QProcess::NotRunning || scenario.waitForFinished(60000), "the program did not end");
    output += scenario.readAllStandardOutput();
    QVERIFY2(output.contains("leaving"), qPrintable(QStringLiteral("the program ended before it was told to leave: ")
                                                        + QString::fromUtf8(output)));
    // Less than two seconds are promised (one at most for the engine); a
    // busy machine may add to them, the engine's own print of the large page
    // takes far longer.
    QVERIFY2(leaving.elapsed() < 3000, qPrintable(QString::number(leaving.elapsed())));
    QCOMPARE(scenario.exitStatus(), QProcess::NormalExit);
    QCOMPARE(scenario.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(output).trimmed(), printError.isEmpty() ? QStringLiteral("leaving") : printError);
}

REGISTER_TEST(PrintLeaveTest);
#include "tst_PrintLeave.moc"
