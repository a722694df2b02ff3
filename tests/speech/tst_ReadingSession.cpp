/*
 * Drives a ReadingSession with a fake engine and a fake page, and checks what it says, marks and
 * signals. start() takes paragraphs from the page, marks a sentence there and gives its spoken
 * form to the engine; Speaking followed by Ready moves it to the next one. Reading ends with
 * finished after the last sentence, with failed on an error or a silence, or without failed on
 * stop(). The fakes emit their signals synchronously, so only the watchdog tests have to wait for
 * real time.
 */
#include "ReadingSession.h"
#include "TestRegistry.h"
#include "UserError.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// An engine that says nothing: it records what it is given, and the test
// plays its state changes.
class FakeEngine : public SpeechEngine
{
public:
    QStringList said;
    // Counts each call of stop(), also one that finds nothing being said.
    int stops = 0;
    double rate = 0;
    bool speaking = false;
    // Set by the test alone; it stands for an engine that is not ready to speak yet.
    bool starting = false;

    // Reports no state change: the test decides when the utterance begins and ends.
    void say(const QString &text) override
    {
        said.append(text);
        speaking = true;
    }
    void stop() override
    {
        ++stops;
        // Ready is emitted only when an utterance was cut short. The flag is cleared first, so
        // that a say() called from a slot of the signal keeps its own speaking = true.
        if (speaking) {
            speaking = false;
            emit stateChanged(State::Ready);
        }
    }
    void setRate(double value) override { rate = value; }
    bool isStarting() const override { return starting; }

    // The current utterance begins and ends, as the real engine reports it.
    void finishUtterance()
    {
        // Speaking has to come first, because the session ignores a Ready that no Speaking went
        // before.
        emit stateChanged(State::Speaking);
        // Cleared before Ready, since the session answers that signal by saying the next sentence
        // at once. Clearing it afterwards would wipe out the flag of the new utterance, and a
        // later stop() would emit nothing.
        speaking = false;
        emit stateChanged(State::Ready);
    }
};

// A page of paragraphs handed out two at a time; it records the marks and
// can be made to fail, as a page that has gone does.
class FakePage : public ReadingPage
{
public:
    QStringList paragraphs;
    // Character offset in the first paragraph at which begin() reports the start.
    int startOffset = 0;
    // How many paragraphs have been handed out since begin(); more() goes on from here.
    int given = 0;
    QList<ReadingStart> starts;
    QStringList marks; // the marked text, "" for a cleared mark
    bool gone = false;

    // Starts again from the first paragraph and takes the first batch from more(), so a page that
    // is gone throws here too, after the start has been recorded.
    ReadingBlocks begin(const ReadingStart &start) override
    {
        starts.append(start);
        given = 0;
        ReadingBlocks blocks = more();
        blocks.startOffset = startOffset;
        return blocks;
    }
    ReadingBlocks more() override
    {
        if (gone)
            throw UserError(QStringLiteral("Страница сменилась"));
        ReadingBlocks blocks;
        // Past the end mid() gives what is left, so three paragraphs come as two and then one;
        // given is then 3 and complete becomes true.
        blocks.blocks = paragraphs.mid(given, 2);
        given += int(blocks.blocks.size());
        blocks.complete = given >= paragraphs.size();
        return blocks;
    }
    // block counts from the first paragraph of the reading, not of the batch, and from and to are
    // offsets in the page's own text, with to just past the last character.
    void mark(int block, int from, int to) override
    {
        if (gone)
            throw UserError(QStringLiteral("Страница сменилась"));
        marks.append(paragraphs[block].mid(from, to - from));
    }
    void clearMark() override
    {
        if (gone)
            throw UserError(QStringLiteral("Страница сменилась"));
        marks.append(QString());
    }
};

} // namespace

// Lets a start's kind be a column of the test data.
Q_DECLARE_METATYPE(ReadingStart::Kind)

static const QStringList Book{
    // The dots of "т. е." do not end a sentence, so this paragraph has two. The first takes
    // offsets 0 to 10, 11 is the blank, the second runs from 12 to 39, and 40 is the paragraph's
    // end. The start rows below rely on these numbers.
    QStringLiteral("Шум вреден. Вибрация тоже, т. е. опасна."),
    QStringLiteral("Ультразвук неслышим."),
    QStringLiteral("Инфразвук — ниже 16 Гц. Его волна длинная."),
};

namespace {

// A reading of the book's three paragraphs with the fake engine.
struct Reading {
    FakeEngine engine;
    FakePage page;
    // Declared last, so it is built after the engine it points to and destroyed before the engine
    // and the page.
    ReadingSession session{&engine};
    explicit Reading(const QStringList &paragraphs) { page.paragraphs = paragraphs; }
};

} // namespace

// The reading state machine: one sentence per utterance, marked on the page,
// pause as stop and restart, and every way a reading ends.
class ReadingSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init() and cleanup() around each test function and data row, so no state carries
    // over.
    void init() { m_reading = std::make_unique<Reading>(Book); }
    void cleanup() { m_reading.reset(); }
    void readsSentenceBySentence();
    void startsAtTheSentenceOfTheStart_data();
    void startsAtTheSentenceOfTheStart();
    void pauseSaysTheSentenceAgain();
    void readyLeftFromAStopIsNotTheEnd();
    void pageChangeStops();
    void pageGoneMidReadingFails();
    void engineErrorFails();
    void watchdogEndsSilentSpeech();
    void engineStartIsNotTimed();
    void pageWithoutText();
    void quickRestarts();
    void slowerSpeedAllowsLonger();

private:
    std::unique_ptr<Reading> m_reading;
};


void ReadingSessionTest::readsSentenceBySentence()
{
    QSignalSpy finished(&m_reading->session, &ReadingSession::finished);
    m_reading->session.start(&m_reading->page, {ReadingStart::Kind::Top, {}});
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Reading);
    // The book holds five sentences. Each finished utterance starts the next within the call, and
    // the fifth ends the reading.
    for (int i = 0; i < 5; ++i)
        m_reading->engine.finishUtterance();
    QCOMPARE(m_reading->engine.said,
        (QStringList{"Шум вреден.", "Вибрация тоже, то есть опасна.", "Ультразвук неслышим.", "Инфразвук — ниже 16 герц.",
            "Его волна длинная."}));
    // Marks show the page's own text, while the engine got the spoken form: "т. е." became "то
    // есть" and "Гц" became "герц". The sixth entry is the mark cleared at the end.
    QCOMPARE(m_reading->page.marks,
        (QStringList{"Шум вреден.", "Вибрация тоже, т. е. опасна.", "Ультразвук неслышим.", "Инфразвук — ниже 16 Гц.",
            "Его волна длинная.", ""}));
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Idle);
    QCOMPARE(finished.count(), 1);
}

void ReadingSessionTest::startsAtTheSentenceOfTheStart_data()
{
    QTest::addColumn<ReadingStart::Kind>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("first");
    // Offset 15 lies in the middle of the second sentence, which is still read from its beginning.
    QTest::newRow("selection inside the second sentence") << ReadingStart::Kind::Selection << 15 << "Вибрация тоже, т. е. опасна.";
    QTest::newRow("point on the blank between") << ReadingStart::Kind::Point << 11 << "Вибрация тоже, т. е. опасна.";
    QTest::newRow("top at the paragraph's start") << ReadingStart::Kind::Top << 0 << "Шум вреден.";
    // Nothing is left in the first paragraph at 40, so reading begins with the next one.
    QTest::newRow("point at the paragraph's end") << ReadingStart::Kind::Point << 40 << "Ультразвук неслышим.";
}

void ReadingSessionTest::startsAtTheSentenceOfTheStart()
{
    QFETCH(ReadingStart::Kind, kind);
    QFETCH(int, offset);
    QFETCH(QString, first);
    m_reading->page.startOffset = offset;
    m_reading->session.start(&m_reading->page, {kind, QPoint(30, 40)});
    QCOMPARE(m_reading->page.starts.size(), 1);
    QCOMPARE(m_reading->page.starts[0].kind, kind);
    QCOMPARE(m_reading->page.starts[0].point, QPoint(30, 40));
    QCOMPARE(m_reading->page.marks.value(0), first);
    QCOMPARE(m_reading->engine.said.size(), 1);
}

void ReadingSessionTest::pauseSaysTheSentenceAgain()
{
    m_reading->session.start(&m_reading->page, {});
    m_reading->engine.finishUtterance();
    emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    // The fake engine emits Ready from inside this stop. The session must not take it for the
    // sentence's end, so said stays at two entries.
    m_reading->session.pause();
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Paused);
    QCOMPARE(m_reading->engine.stops, 1);
    QCOMPARE(m_reading->engine.said.size(), 2);
    m_reading->session.resume();
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Reading);
    // Resuming repeats the interrupted sentence from its start; the place within it is not kept.
    QCOMPARE(m_reading->engine.said, (QStringList{"Шум вреден.", "Вибрация тоже, то есть опасна.", "Вибрация тоже, то есть опасна."}));
    m_reading->engine.finishUtterance();
    QCOMPARE(m_reading->engine.said.last(), QStringLiteral("Ультразвук неслышим."));
}

// A Ready that arrives before the new utterance has begun (the end of the one
// stopped) must not move reading on.
void ReadingSessionTest::readyLeftFromAStopIsNotTheEnd()
{
    m_reading->session.start(&m_reading->page, {});
    // No Speaking has come since start(), so neither Ready may count: one sentence said and one
    // mark set.
    emit m_reading->engine.stateChanged(SpeechEngine::State::Ready);
    emit m_reading->engine.stateChanged(SpeechEngine::State::Ready);
    QCOMPARE(m_reading->engine.said.size(), 1);
    QCOMPARE(m_reading->page.marks.size(), 1);
}

void ReadingSessionTest::pageChangeStops()
{
    QSignalSpy failed(&m_reading->session, &ReadingSession::failed);
    m_reading->session.start(&m_reading->page, {});
    emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    m_reading->session.stop();
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Idle);
    QCOMPARE(m_reading->engine.stops, 1);
    QCOMPARE(m_reading->page.marks.last(), QString());
    // The stop's own Ready and a late one do not start the next sentence.
    m_reading->engine.finishUtterance();
    QCOMPARE(m_reading->engine.said.size(), 1);
    // Stopping on command is not a failure, so no message is due.
    QCOMPARE(failed.count(), 0);
}

void ReadingSessionTest::pageGoneMidReadingFails()
{
    QSignalSpy failed(&m_reading->session, &ReadingSession::failed);
    m_reading->session.start(&m_reading->page, {});
    // The page goes while the first sentence is being said, so the trouble shows only when the
    // session moves on.
    m_reading->page.gone = true;
    m_reading->engine.finishUtterance();
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Idle);
    QCOMPARE(failed.count(), 1);
    // The text of the exception thrown by the page reaches the listener unchanged, as the argument
    // of failed.
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Страница сменилась"));
    // The failure comes before the second sentence is given to the engine.
    QCOMPARE(m_reading->engine.said.size(), 1);
}

void ReadingSessionTest::engineErrorFails()
{
    QSignalSpy failed(&m_reading->session, &ReadingSession::failed);
    m_reading->session.start(&m_reading->page, {});
    emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    emit m_reading->engine.stateChanged(SpeechEngine::State::Failed);
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Idle);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Синтезатор речи сообщил об ошибке")));
    // An error takes the mark off the page as well, as a normal end does.
    QCOMPARE(m_reading->page.marks.last(), QString());
}

// No sound device: the engine says Speaking and never Ready.
void ReadingSessionTest::watchdogEndsSilentSpeech()
{
    // Limits this short let the watchdog fire long before the 10 seconds allowed below.
    m_reading->session.setWatchdogLimits(50, 1);
    QSignalSpy failed(&m_reading->session, &ReadingSession::failed);
    m_reading->session.start(&m_reading->page, {});
    emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Чтение вслух остановлено: речь не звучит")));
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Idle);
    // The watchdog also stops the engine, which would otherwise still hold the silent utterance.
    QCOMPARE(m_reading->engine.stops, 1);
    QCOMPARE(m_reading->page.marks.last(), QString());
}

// The first sentence waits for the engine to start, which takes seconds:
// that wait is not the sentence's, but a silence after it begins still is.
void ReadingSessionTest::engineStartIsNotTimed()
{
    m_reading->session.setWatchdogLimits(50, 1);
    m_reading->engine.starting = true;
    QSignalSpy failed(&m_reading->session, &ReadingSession::failed);
    m_reading->session.start(&m_reading->page, {});
    // Far longer than the limits just set, so a watchdog that ran while the engine is starting
    // would have failed by now.
    QTest::qWait(300);
    QCOMPARE(failed.count(), 0);
    // Changed before the signal, so that the session sees an engine that has started when it
    // handles Speaking.
    m_reading->engine.starting = false;
    emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Чтение вслух остановлено: речь не звучит")));
}

void ReadingSessionTest::pageWithoutText()
{
    // Blanks and a lone dash give nothing to say. The third paragraph comes only with the second
    // batch, so the session has to ask for more() before it can give up.
    m_reading->page.paragraphs = QStringList{QStringLiteral("  "), QStringLiteral(" — "), QStringLiteral("\n")};
    // With nothing to read start() throws to its caller, and the session is left Idle.
    QVERIFY_THROWS_EXCEPTION(UserError, m_reading->session.start(&m_reading->page, {}));
    QCOMPARE(m_reading->session.state(), ReadingSession::State::Idle);
    QVERIFY(m_reading->engine.said.isEmpty());
    // Nor text after the start point.
    m_reading->page.paragraphs = QStringList{QStringLiteral("Одно предложение.")};
    // The sentence has 17 characters, so this offset is just past its end.
    m_reading->page.startOffset = 17;
    QVERIFY_THROWS_EXCEPTION(UserError, m_reading->session.start(&m_reading->page, {}));
}

// Every start stops the reading before: one utterance at a time, however
// quickly the command comes.
void ReadingSessionTest::quickRestarts()
{
    for (int i = 0; i < 20; ++i) {
        m_reading->session.start(&m_reading->page, {});
        // Every other reading has begun to speak when the next start comes, so restarts are tried
        // both before and after Speaking.
        if (i % 2)
            emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    }
    QCOMPARE(m_reading->engine.said.size(), 20);
    // The first start has nothing to stop; each of the other 19 stops the one before it.
    QCOMPARE(m_reading->engine.stops, 19);
    m_reading->engine.finishUtterance();
    // One finished utterance brings exactly one more sentence, so the 19 abandoned readings leave
    // nothing behind that moves on as well.
    QCOMPARE(m_reading->engine.said.size(), 21);
    QCOMPARE(m_reading->engine.said.last(), QStringLiteral("Вибрация тоже, то есть опасна."));
}

void ReadingSessionTest::slowerSpeedAllowsLonger()
{
    m_reading->session.setWatchdogLimits(0, 30); // «Шум вреден.»: 330 ms at the voice's own speed
    QSignalSpy failed(&m_reading->session, &ReadingSession::failed);
    // Set before the start, so that the limit for the first sentence already takes the slower
    // speed into account.
    m_reading->session.setRate(-1);
    m_reading->session.start(&m_reading->page, {});
    QCOMPARE(m_reading->engine.rate, -1.0);
    emit m_reading->engine.stateChanged(SpeechEngine::State::Speaking);
    // Longer than the 330 ms (11 characters at 30 ms) allowed at normal speed, so passing this
    // wait shows that the limit has grown. The last check shows that it still runs out.
    QTest::qWait(500);
    QCOMPARE(failed.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
}

REGISTER_TEST(ReadingSessionTest);
#include "tst_ReadingSession.moc"
