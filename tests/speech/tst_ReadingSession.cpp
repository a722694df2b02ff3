#include "ReadingSession.h"
#include "TestRegistry.h"
#include "UserError.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// An engine that says nothing: it records what it is given, and the test
// plays its state changes.
class FakeEngine : public SpeechEngine
{
public:
    QStringList said;
    int stops = 0;
    double rate = 0;
    bool speaking = false;

    void say(const QString &text) override
    {
        said.append(text);
        speaking = true;
    }
    void stop() override
    {
        ++stops;
        if (speaking) {
            speaking = false;
            emit stateChanged(State::Ready);
        }
    }
    void setRate(double value) override { rate = value; }

    // The current utterance begins and ends, as the real engine reports it.
    void finishUtterance()
    {
        emit stateChanged(State::Speaking);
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
    int startOffset = 0;
    int given = 0;
    QList<ReadingStart> starts;
    QStringList marks; // the marked text, "" for a cleared mark
    bool gone = false;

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
        blocks.blocks = paragraphs.mid(given, 2);
        given += int(blocks.blocks.size());
        blocks.complete = given >= paragraphs.size();
        return blocks;
    }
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

Q_DECLARE_METATYPE(ReadingStart::Kind)

// The reading state machine: one sentence per utterance, marked on the page,
// pause as stop and restart, and every way a reading ends.
class ReadingSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void readsSentenceBySentence();
    void startsAtTheSentenceOfTheStart_data();
    void startsAtTheSentenceOfTheStart();
    void pauseSaysTheSentenceAgain();
    void readyLeftFromAStopIsNotTheEnd();
    void pageChangeStops();
    void pageGoneMidReadingFails();
    void engineErrorFails();
    void watchdogEndsSilentSpeech();
    void pageWithoutText();
    void quickRestarts();
    void slowerSpeedAllowsLonger();
};

static const QStringList Book{
    QStringLiteral("Шум вреден. Вибрация тоже, т. е. опасна."),
    QStringLiteral("Ультразвук неслышим."),
    QStringLiteral("Инфразвук — ниже 16 Гц. Его волна длинная."),
};

void ReadingSessionTest::readsSentenceBySentence()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    QSignalSpy finished(&session, &ReadingSession::finished);
    session.start(&page, {ReadingStart::Kind::Top, {}});
    QCOMPARE(session.state(), ReadingSession::State::Reading);
    for (int i = 0; i < 5; ++i)
        engine.finishUtterance();
    QCOMPARE(engine.said,
        (QStringList{"Шум вреден.", "Вибрация тоже, то есть опасна.", "Ультразвук неслышим.", "Инфразвук — ниже 16 герц.",
            "Его волна длинная."}));
    QCOMPARE(page.marks,
        (QStringList{"Шум вреден.", "Вибрация тоже, т. е. опасна.", "Ультразвук неслышим.", "Инфразвук — ниже 16 Гц.",
            "Его волна длинная.", ""}));
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QCOMPARE(finished.count(), 1);
}

void ReadingSessionTest::startsAtTheSentenceOfTheStart_data()
{
    QTest::addColumn<ReadingStart::Kind>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("first");
    QTest::newRow("selection inside the second sentence") << ReadingStart::Kind::Selection << 15 << "Вибрация тоже, т. е. опасна.";
    QTest::newRow("point on the blank between") << ReadingStart::Kind::Point << 11 << "Вибрация тоже, т. е. опасна.";
    QTest::newRow("top at the paragraph's start") << ReadingStart::Kind::Top << 0 << "Шум вреден.";
    QTest::newRow("point at the paragraph's end") << ReadingStart::Kind::Point << 40 << "Ультразвук неслышим.";
}

void ReadingSessionTest::startsAtTheSentenceOfTheStart()
{
    QFETCH(ReadingStart::Kind, kind);
    QFETCH(int, offset);
    QFETCH(QString, first);
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    page.startOffset = offset;
    ReadingSession session(&engine);
    session.start(&page, {kind, QPoint(30, 40)});
    QCOMPARE(page.starts.size(), 1);
    QCOMPARE(page.starts[0].kind, kind);
    QCOMPARE(page.starts[0].point, QPoint(30, 40));
    QCOMPARE(page.marks.value(0), first);
    QCOMPARE(engine.said.size(), 1);
}

void ReadingSessionTest::pauseSaysTheSentenceAgain()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    session.start(&page, {});
    engine.finishUtterance();
    emit engine.stateChanged(SpeechEngine::State::Speaking);
    session.pause();
    QCOMPARE(session.state(), ReadingSession::State::Paused);
    QCOMPARE(engine.stops, 1);
    QCOMPARE(engine.said.size(), 2);
    session.resume();
    QCOMPARE(session.state(), ReadingSession::State::Reading);
    QCOMPARE(engine.said, (QStringList{"Шум вреден.", "Вибрация тоже, то есть опасна.", "Вибрация тоже, то есть опасна."}));
    engine.finishUtterance();
    QCOMPARE(engine.said.last(), QStringLiteral("Ультразвук неслышим."));
}

// A Ready that arrives before the new utterance has begun (the end of the one
// stopped) must not move reading on.
void ReadingSessionTest::readyLeftFromAStopIsNotTheEnd()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    session.start(&page, {});
    emit engine.stateChanged(SpeechEngine::State::Ready);
    emit engine.stateChanged(SpeechEngine::State::Ready);
    QCOMPARE(engine.said.size(), 1);
    QCOMPARE(page.marks.size(), 1);
}

void ReadingSessionTest::pageChangeStops()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    QSignalSpy failed(&session, &ReadingSession::failed);
    session.start(&page, {});
    emit engine.stateChanged(SpeechEngine::State::Speaking);
    session.stop();
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QCOMPARE(engine.stops, 1);
    QCOMPARE(page.marks.last(), QString());
    // The stop's own Ready and a late one do not start the next sentence.
    engine.finishUtterance();
    QCOMPARE(engine.said.size(), 1);
    QCOMPARE(failed.count(), 0);
}

void ReadingSessionTest::pageGoneMidReadingFails()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    QSignalSpy failed(&session, &ReadingSession::failed);
    session.start(&page, {});
    page.gone = true;
    engine.finishUtterance();
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Страница сменилась"));
    QCOMPARE(engine.said.size(), 1);
}

void ReadingSessionTest::engineErrorFails()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    QSignalSpy failed(&session, &ReadingSession::failed);
    session.start(&page, {});
    emit engine.stateChanged(SpeechEngine::State::Speaking);
    emit engine.stateChanged(SpeechEngine::State::Failed);
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Синтезатор речи сообщил об ошибке")));
    QCOMPARE(page.marks.last(), QString());
}

// No sound device: the engine says Speaking and never Ready.
void ReadingSessionTest::watchdogEndsSilentSpeech()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    session.setWatchdogLimits(50, 1);
    QSignalSpy failed(&session, &ReadingSession::failed);
    session.start(&page, {});
    emit engine.stateChanged(SpeechEngine::State::Speaking);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Чтение вслух остановлено: речь не звучит")));
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QCOMPARE(engine.stops, 1);
    QCOMPARE(page.marks.last(), QString());
}

void ReadingSessionTest::pageWithoutText()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = QStringList{QStringLiteral("  "), QStringLiteral(" — "), QStringLiteral("\n")};
    ReadingSession session(&engine);
    QVERIFY_THROWS_EXCEPTION(UserError, session.start(&page, {}));
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QVERIFY(engine.said.isEmpty());
    // Nor text after the start point.
    page.paragraphs = QStringList{QStringLiteral("Одно предложение.")};
    page.startOffset = 17;
    QVERIFY_THROWS_EXCEPTION(UserError, session.start(&page, {}));
}

// Every start stops the reading before: one utterance at a time, however
// quickly the command comes.
void ReadingSessionTest::quickRestarts()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    for (int i = 0; i < 20; ++i) {
        session.start(&page, {});
        if (i % 2)
            emit engine.stateChanged(SpeechEngine::State::Speaking);
    }
    QCOMPARE(engine.said.size(), 20);
    QCOMPARE(engine.stops, 19);
    engine.finishUtterance();
    QCOMPARE(engine.said.size(), 21);
    QCOMPARE(engine.said.last(), QStringLiteral("Вибрация тоже, то есть опасна."));
}

void ReadingSessionTest::slowerSpeedAllowsLonger()
{
    FakeEngine engine;
    FakePage page;
    page.paragraphs = Book;
    ReadingSession session(&engine);
    session.setWatchdogLimits(0, 30); // «Шум вреден.»: 330 ms at the voice's own speed
    QSignalSpy failed(&session, &ReadingSession::failed);
    session.setRate(-1);
    session.start(&page, {});
    QCOMPARE(engine.rate, -1.0);
    emit engine.stateChanged(SpeechEngine::State::Speaking);
    QTest::qWait(500);
    QCOMPARE(failed.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
}

REGISTER_TEST(ReadingSessionTest);
#include "tst_ReadingSession.moc"
