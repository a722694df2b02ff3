/*
 * Runs a reading as a loop between the page and the engine: speakCurrent marks and says a
 * sentence, engineStateChanged waits for Speaking and then Ready, and sentenceDone moves the index
 * on, tops up the list and speaks again. m_awaitingSpeech decides whether the engine's signals
 * count, so it is cleared before the engine is told to stop. Faults met while reading go on, and a
 * watchdog that runs out, end in fail, which returns the session to Idle before it tells its
 * listeners.
 */
#include "ReadingSession.h"

#include "UserError.h"

#include <cmath>

// The sentences kept ahead of the one being read before the page is asked for
// more paragraphs.
static constexpr int SentencesAhead = 3;

ReadingSession::ReadingSession(SpeechEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("Чтение вслух остановлено: речь не звучит. Возможно, нет звукового устройства "
                            "или синтезатор речи не отвечает."));
    });
    connect(m_engine, &SpeechEngine::stateChanged, this, &ReadingSession::engineStateChanged);
}

ReadingSession::~ReadingSession()
{
    // Only the engine is silenced here; stop() would also touch the page and emit stateChanged.
    // The engine must therefore outlive a session that is not Idle.
    if (m_state != State::Idle)
        m_engine->stop();
}

void ReadingSession::start(ReadingPage *page, const ReadingStart &from)
{
    // Comes before m_page is replaced, because it clears the mark on the earlier page.
    stop();
    m_page = page;
    m_sentences.clear();
    m_current = 0;
    m_blocksGiven = 0;
    // startOffset counts characters in block 0. With sentences 0–20 and 21–40 and an offset of 20,
    // the loop below skips the first, since its exclusive end is not past the start.
    const ReadingBlocks first = page->begin(from);
    addBlocks(first);
    // The sentence that holds the start point, or the first after it.
    while (m_current < m_sentences.size() && m_sentences[m_current].block == 0
        && m_sentences[m_current].span.end <= first.startOffset)
        ++m_current;
    // Must precede the empty check: the first blocks may hold no sentence from the start point on
    // while later ones do.
    fetchMoreIfNeeded();
    if (m_current >= m_sentences.size()) {
        // The state is still Idle, so a later stop() would return early and leave this pointer
        // set.
        m_page = nullptr;
        throw UserError(QStringLiteral("На странице нет текста для чтения вслух."));
    }
    setState(State::Reading);
    speakCurrent();
}

void ReadingSession::addBlocks(const ReadingBlocks &blocks)
{
    for (const QString &text : blocks.blocks) {
        for (const SentenceSplitter::Span &span : m_splitter.split(text))
            m_sentences.append({m_blocksGiven, span, text.mid(span.start, span.end - span.start)});
        // A block without sentences is counted too: mark() gets this number back, and
        // fetchMoreIfNeeded takes its growth as a sign that the page gave something.
        ++m_blocksGiven;
    }
    m_pageComplete = blocks.complete;
}

void ReadingSession::fetchMoreIfNeeded()
{
    // The difference includes the current sentence: with 10 sentences, index 6 leaves 4 and
    // fetches nothing, while index 7 leaves 3 and asks for more.
    while (!m_pageComplete && m_sentences.size() - m_current <= SentencesAhead) {
        const int before = m_blocksGiven;
        addBlocks(m_page->more());
        if (m_blocksGiven == before)
            m_pageComplete = true; // a page that gives nothing more has no more
    }
}

void ReadingSession::speakCurrent()
{
    const Sentence &sentence = m_sentences[m_current];
    m_page->mark(sentence.block, sentence.span.start, sentence.span.end);
    // The mark uses offsets in the written text; the respelt text may differ in length and goes to
    // the engine alone.
    const QString spoken = m_normalizer.spoken(sentence.text);
    // Both flags are set before say(), so that an engine which signals from inside that call is
    // already listened to.
    m_heardSpeaking = false;
    m_awaitingSpeech = true;
    m_engine->setRate(m_rate);
    m_engine->say(spoken);
    // An engine still starting (it may take seconds) is timed from its first sound.
    m_sentenceLimitMs = watchdogLimit(spoken);
    if (m_engine->isStarting())
        m_watchdog.stop();
    else
        m_watchdog.start(m_sentenceLimitMs);
}

int ReadingSession::watchdogLimit(const QString &text) const
{
    // The factor is 1 from normal speed up, 2 at -0.5 and 3 at -1. With the default limits, 50
    // characters at -0.5 get 5000 + 120 * 50 * 2 = 17000 ms.
    const double slower = m_rate < 0 ? 1 - 2 * m_rate : 1;
    return m_watchdogBaseMs + int(std::lround(m_watchdogPerCharacterMs * text.size() * slower));
}

void ReadingSession::setWatchdogLimits(int baseMs, int perCharacterMs)
{
    m_watchdogBaseMs = baseMs;
    m_watchdogPerCharacterMs = perCharacterMs;
}

void ReadingSession::setRate(double rate)
{
    m_rate = qBound(-1.0, rate, 1.0);
}

// Ends the utterance, if any, so that its Ready is not taken for a
// sentence's end.
void ReadingSession::silence()
{
    m_watchdog.stop();
    if (m_awaitingSpeech) {
        // Cleared before stop(), since the engine may emit Ready before that call returns.
        m_awaitingSpeech = false;
        m_engine->stop();
    }
}

void ReadingSession::pause()
{
    if (m_state != State::Reading)
        return;
    silence();
    setState(State::Paused);
}

void ReadingSession::resume()
{
    if (m_state != State::Paused)
        return;
    setState(State::Reading);
    // start() lets a UserError reach its caller; here it ends the reading and is reported through
    // failed().
    try {
        speakCurrent();
    } catch (const UserError &error) {
        fail(error.description());
    }
}

void ReadingSession::stop()
{
    if (m_state == State::Idle)
        return;
    silence();
    // The session is settled as Idle before clearMark(), which may throw, so a page that does not
    // answer cannot keep it in a reading state.
    ReadingPage *page = m_page;
    m_page = nullptr;
    setState(State::Idle);
    try {
        page->clearMark();
    } catch (const UserError &) {
        // The page has gone or hangs: there is no mark left to clear.
    }
}

void ReadingSession::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void ReadingSession::engineStateChanged(SpeechEngine::State state)
{
    if (!m_awaitingSpeech)
        return;
    switch (state) {
    case SpeechEngine::State::Speaking:
        m_heardSpeaking = true;
        // Arms the timer that speakCurrent left stopped for a starting engine. A running timer is
        // left alone, so repeated Speaking reports do not extend the limit.
        if (!m_watchdog.isActive())
            m_watchdog.start(m_sentenceLimitMs);
        break;
    case SpeechEngine::State::Ready:
        if (m_heardSpeaking)
            sentenceDone();
        break;
    case SpeechEngine::State::Failed:
        // With the flag down, the silence() reached through fail() does not call stop() on the
        // failed engine.
        m_awaitingSpeech = false;
        fail(m_engine->failureText().isEmpty()
                ? QStringLiteral("Синтезатор речи сообщил об ошибке, чтение вслух остановлено. Возможно, нет "
                                 "звукового устройства или не установлены пакеты speech-dispatcher и "
                                 "speech-dispatcher-espeak-ng.")
                : m_engine->failureText());
        break;
    }
}

void ReadingSession::sentenceDone()
{
    m_awaitingSpeech = false;
    m_watchdog.stop();
    ++m_current;
    try {
        fetchMoreIfNeeded();
        if (m_current >= m_sentences.size()) {
            // Stopping first means that listeners to finished() find the session Idle.
            stop();
            emit finished();
            return;
        }
        speakCurrent();
    } catch (const UserError &error) {
        fail(error.description());
    }
}

void ReadingSession::fail(const QString &message)
{
    stop();
    emit failed(message);
}
