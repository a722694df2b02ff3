#pragma once

#include "SpeechEngine.h"

#include <QList>
#include <QThread>
#include <QTimer>
#include <QVoice>

#include <memory>

class SpeechRuntimeFolder;
class SpeechWorker;

// The program's speech engine: Qt TextToSpeech (speech-dispatcher on Linux)
// with a Russian voice, made on first use on a thread of its own so that the
// window goes on answering while it starts. Calls made before it is ready
// wait their turn there; what goes wrong in starting it comes back as the
// Failed state with failureText().
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    explicit QtSpeechEngine(QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    // Starts making the engine if it is not there yet (or failed); throws
    // UserError when there is no speech engine installed at all.
    void ensureStarted();

    void say(const QString &text) override;
    void stop() override;
    void setRate(double rate) override;
    QString failureText() const override { return m_failure; }

    // The engine's voices, Russian ones first; none until it is ready.
    QList<QVoice> voices() const { return m_voices; }
    bool isReady() const { return m_ready; }
    bool isStarting() const override { return m_starting; }
    // How long making the engine may take before it counts as failed.
    void setStartLimitMs(int milliseconds) { m_startLimit.setInterval(milliseconds); }
    void setVoice(const QVoice &voice);
    QVoice voice() const { return m_voice; }

signals:
    // The engine is made and its voices are known.
    void ready();
    // The engine could not be made: failureText() says why.
    void startFailed();

private:
    std::unique_ptr<SpeechRuntimeFolder> m_runtimeFolder;
    QThread *m_thread = nullptr;
    SpeechWorker *m_worker = nullptr;
    bool m_starting = false;
    bool m_ready = false;
    QString m_failure;
    QTimer m_startLimit;
    QList<QVoice> m_voices;
    QVoice m_voice;

    void startThread();
    void workerReady(const QList<QVoice> &voices, const QVoice &chosen);
    void workerFailed(const QString &message);
    void workerStateChanged(SpeechEngine::State state);
    void startTookTooLong();
    void leaveThread();
    static QString engineName();
};
