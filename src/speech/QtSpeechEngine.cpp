#include "QtSpeechEngine.h"

#include "SpeechRuntimeFolder.h"
#include "SpeechWorker.h"
#include "UserError.h"

#include <QTextToSpeech>

static constexpr int ShutdownWaitMs = 2000;
// speech-dispatcher lists its voices within seconds; one that has not
// answered by then (one caught as it ends itself after its last client went)
// never will.
static constexpr int DefaultStartLimitMs = 30000;

QtSpeechEngine::QtSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
    m_startLimit.setSingleShot(true);
    m_startLimit.setInterval(DefaultStartLimitMs);
    connect(&m_startLimit, &QTimer::timeout, this, &QtSpeechEngine::startTookTooLong);
}

// The engine goes first, on its thread, then the speech-dispatcher it may
// have started and the folder that one kept its socket in. A speech thread
// still waiting for speech-dispatcher's answer (one that hangs) is given a
// moment, then the speech-dispatcher started for it is ended, which ends the
// wait; a thread still waiting after that is left to end with the program,
// so that the program's end never waits for speech-dispatcher.
QtSpeechEngine::~QtSpeechEngine()
{
    if (m_worker) {
        m_worker->deleteLater();
        m_thread->quit();
        if (!m_thread->wait(ShutdownWaitMs)) {
            m_runtimeFolder.reset();
            if (!m_thread->wait(ShutdownWaitMs)) {
                leaveThread();
                return;
            }
        }
        delete m_thread;
    }
    m_runtimeFolder.reset();
}

// The speech thread waits for a speech-dispatcher that does not answer: it
// is left to end by itself when the wait ends, and a new one serves the next
// use.
void QtSpeechEngine::leaveThread()
{
    m_worker->leave();
    disconnect(m_worker, nullptr, this, nullptr);
    QThread *thread = m_thread;
    m_worker->deleteLater();
    thread->quit();
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_worker = nullptr;
    m_thread = nullptr;
}

void QtSpeechEngine::startTookTooLong()
{
    if (!m_starting)
        return;
    leaveThread();
    workerFailed(QStringLiteral("Синтезатор речи не отвечает: speech-dispatcher не ответил вовремя. "
                                "Попробуйте ещё раз."));
}

QString QtSpeechEngine::engineName()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) {
        throw UserError(QStringLiteral("Чтение вслух недоступно: не установлен синтезатор речи "
                                       "(пакеты qt6-speech-speechd-plugin, speech-dispatcher и "
                                       "speech-dispatcher-espeak-ng)."));
    }
    // speech-dispatcher is the engine that has Russian voices on Linux; any
    // other (on other systems) is taken as the platform gives it.
    return engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd") : engines.first();
}

void QtSpeechEngine::startThread()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker = new SpeechWorker;
    m_worker->moveToThread(m_thread);
    connect(m_worker, &SpeechWorker::ready, this, &QtSpeechEngine::workerReady);
    connect(m_worker, &SpeechWorker::startFailed, this, &QtSpeechEngine::workerFailed);
    connect(m_worker, &SpeechWorker::stateChanged, this, &QtSpeechEngine::workerStateChanged);
    m_thread->start();
}

void QtSpeechEngine::ensureStarted()
{
    if (m_ready || m_starting)
        return;
    const QString name = engineName();
    // The runtime folder is the process's environment: set before the
    // speech thread starts speech-dispatcher.
    if (!m_runtimeFolder)
        m_runtimeFolder = std::make_unique<SpeechRuntimeFolder>();
    if (!m_worker)
        startThread();
    m_starting = true;
    m_failure.clear();
    m_startLimit.start();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, name] { worker->start(name); });
}

void QtSpeechEngine::workerReady(const QList<QVoice> &voices, const QVoice &chosen)
{
    m_startLimit.stop();
    m_starting = false;
    m_ready = true;
    m_voices = voices;
    m_voice = chosen;
    emit ready();
}

void QtSpeechEngine::workerFailed(const QString &message)
{
    m_startLimit.stop();
    m_starting = false;
    m_failure = message;
    emit startFailed();
    emit stateChanged(State::Failed);
}

// An engine that reports an error is made anew at the next use.
void QtSpeechEngine::workerStateChanged(SpeechEngine::State state)
{
    if (state == State::Failed)
        m_ready = false;
    emit stateChanged(state);
}

void QtSpeechEngine::say(const QString &text)
{
    ensureStarted();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, text] { worker->say(text); });
}

void QtSpeechEngine::stop()
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->stop(); });
}

void QtSpeechEngine::setRate(double rate)
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, rate] { worker->setRate(rate); });
}

void QtSpeechEngine::setVoice(const QVoice &voice)
{
    ensureStarted();
    m_voice = voice;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, voice] { worker->setVoice(voice); });
}
