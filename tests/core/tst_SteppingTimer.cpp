#include "SteppingTimer.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

// The step timer on a clock the test moves: which spans of time become
// steps while unseen, and that unseen it never ticks.
class SteppingTimerTest : public QObject
{
    Q_OBJECT
private slots:
    void unseenTimeBecomesSteps_data();
    void unseenTimeBecomesSteps();
    void seenItTicksAndUnseenItSleeps();
};

// A script of what happens, one letter a move: "s" start, "x" stop, "v" seen,
// "h" unseen, "t" take the steps, a number the milliseconds that pass.
void SteppingTimerTest::unseenTimeBecomesSteps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<qint64>("steps");
    QTest::newRow("whole steps only") << "s 95 t" << qint64(3);
    QTest::newRow("a begun step carries over") << "s 45 t 45 t" << qint64(3);
    QTest::newRow("not before the start") << "100 s 30 t" << qint64(1);
    QTest::newRow("not while stopped") << "s 60 x 300 s 60 t" << qint64(4);
    QTest::newRow("not while seen") << "s 60 v 300 h 60 t" << qint64(4);
    QTest::newRow("taken only once") << "s 90 t t" << qint64(3);
    QTest::newRow("restarting keeps the count") << "s 90 s 90 t" << qint64(6);
}

void SteppingTimerTest::unseenTimeBecomesSteps()
{
    QFETCH(QString, script);
    QFETCH(qint64, steps);
    qint64 now = 1000;
    SteppingTimer timer(nullptr, [&now] { return now; });
    timer.setInterval(30);
    qint64 taken = 0;
    for (const QString &move : script.split(QLatin1Char(' '))) {
        if (move == QLatin1String("s"))
            timer.start();
        else if (move == QLatin1String("x"))
            timer.stop();
        else if (move == QLatin1String("v"))
            timer.setSeen(true);
        else if (move == QLatin1String("h"))
            timer.setSeen(false);
        else if (move == QLatin1String("t"))
            taken += timer.takeUnseenSteps();
        else
            now += move.toLongLong();
    }
    QCOMPARE(taken, steps);
}

void SteppingTimerTest::seenItTicksAndUnseenItSleeps()
{
    SteppingTimer timer;
    timer.setInterval(10);
    QSignalSpy ticks(&timer, &SteppingTimer::timeout);
    timer.start();
    QVERIFY(timer.isActive());
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);

    timer.setSeen(true);
    QTRY_VERIFY(ticks.count() >= 3);
    timer.stop();
    QVERIFY(!timer.isActive());
    const qsizetype stopped = ticks.count();
    QTest::qWait(100);
    QCOMPARE(ticks.count(), stopped);
    timer.start();
    QTRY_VERIFY(ticks.count() > stopped);
    timer.setSeen(false);
    const qsizetype hidden = ticks.count();
    QTest::qWait(100);
    QCOMPARE(ticks.count(), hidden);
    QVERIFY(timer.isActive());
}

REGISTER_TEST(SteppingTimerTest);
#include "tst_SteppingTimer.moc"
