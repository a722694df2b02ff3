#pragma once

#include "SpeechEngine.h"

#include <QList>
#include <QObject>
#include <QVoice>

#include <atomic>

class QTextToSpeech;

// Qt TextToSpeech on the speech thread. Making Qt's speech-dispatcher engine
// asks speech-dispatcher for every voice it has, about two seconds with
// espeak-ng's hundred voices, so it is made here rather than on the window's
// thread. Every slot runs on the speech thread, in the order it was asked
// for; what it learns comes back by signal.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // From any thread: the engine no longer waits for this worker; whatever
    // was asked of it and has not run yet is dropped.
    void leave() { m_left = true; }

public slots:
    // Makes the engine anew with a Russian voice.
    void start(const QString &engineName);
    void say(const QString &text);
    void stop();
    void setRate(double rate);
    void setVoice(const QVoice &voice);

signals:
    // The engine is made: its voices, Russian ones first, and the one chosen.
    void ready(const QList<QVoice> &voices, const QVoice &chosen);
    // The engine could not be made; the text says why, in Russian.
    void startFailed(const QString &message);
    void stateChanged(SpeechEngine::State state);

private:
    QTextToSpeech *m_speech = nullptr;
    std::atomic_bool m_left{false};

    bool chooseRussian();
    QList<QVoice> voicesRussianFirst();
};
