#pragma once

#include "ReadingPage.h"
#include "SentenceSplitter.h"
#include "SpeechEngine.h"
#include "SpeechNormalizer.h"

#include <QList>
#include <QObject>
#include <QTimer>

// Reads a page aloud one sentence at a time: marks the sentence on the page,
// gives it to the engine, and moves on when the engine is Ready again. Pause
// is a stop that remembers the sentence, which resume says again from its
// start (the engine's own pause is not relied on). A sentence that goes on
// far longer than its length allows (an engine that never finishes, as with
// no sound device) ends the reading with a message.
class ReadingSession : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Reading, Paused };
    Q_ENUM(State)

    explicit ReadingSession(SpeechEngine *engine, QObject *parent = nullptr);
    ~ReadingSession() override;

    // Reads the page from the start given, after stopping any reading; the
    // page must outlive the reading. Throws UserError when the page has no
    // text there or does not answer.
    void start(ReadingPage *page, const ReadingStart &from);
    void pause();
    void resume();
    void stop();
    State state() const { return m_state; }

    // The speed for the sentences from the next one on, -1 … 1.
    void setRate(double rate);
    double rate() const { return m_rate; }

    // How long a sentence may take: base plus so much per character, at the
    // voice's own speed (slower speeds allow proportionally more).
    void setWatchdogLimits(int baseMs, int perCharacterMs);

signals:
    void stateChanged(ReadingSession::State state);
    // Reading ended by itself at the end of the page.
    void finished();
    // Reading ended because of a fault; the text says which, in Russian.
    void failed(const QString &message);

private:
    struct Sentence {
        int block = 0;
        SentenceSplitter::Span span;
        QString text;
    };

    SpeechEngine *m_engine;
    SentenceSplitter m_splitter;
    SpeechNormalizer m_normalizer;
    ReadingPage *m_page = nullptr;
    QList<Sentence> m_sentences;
    int m_current = 0;
    int m_blocksGiven = 0;
    bool m_pageComplete = false;
    State m_state = State::Idle;
    // The engine's Ready counts as the sentence's end only after it has
    // reported Speaking for it: a Ready left over from a stop is ignored.
    bool m_heardSpeaking = false;
    bool m_awaitingSpeech = false;
    double m_rate = 0;
    QTimer m_watchdog;
    int m_watchdogBaseMs = 5000;
    int m_watchdogPerCharacterMs = 120;
    int m_sentenceLimitMs = 0;

    void addBlocks(const ReadingBlocks &blocks);
    void fetchMoreIfNeeded();
    void speakCurrent();
    void silence();
    void setState(State state);
    void engineStateChanged(SpeechEngine::State state);
    void sentenceDone();
    void fail(const QString &message);
    int watchdogLimit(const QString &text) const;
};
