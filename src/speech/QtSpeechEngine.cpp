#include "QtSpeechEngine.h"

#include "SpeechRuntimeFolder.h"
#include "SpeechWorker.h"
#include "UserError.h"

#include <QTextToSpeech>

QtSpeechEngine::QtSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
}

// The engine goes first, on its thread, then the speech-dispatcher it may
// have started and the folder that one kept its socket in.
QtSpeechEngine::~QtSpeechEngine()
{
    if (m_worker) {
        m_worker->deleteLater();
        m_thread.quit();
        m_thread.wait();
    }
    m_runtimeFolder.reset();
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
    m_thread.setObjectName(QStringLiteral("speech"));
    m_worker = new SpeechWorker;
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &SpeechWorker::ready, this, &QtSpeechEngine::workerReady);
    connect(m_worker, &SpeechWorker::startFailed, this, &QtSpeechEngine::workerFailed);
    connect(m_worker, &SpeechWorker::stateChanged, this, &QtSpeechEngine::workerStateChanged);
    m_thread.start();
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
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, name] { worker->start(name); });
}

void QtSpeechEngine::workerReady(const QList<QVoice> &voices, const QVoice &chosen)
{
    m_starting = false;
    m_ready = true;
    m_voices = voices;
    m_voice = chosen;
    emit ready();
}

void QtSpeechEngine::workerFailed(const QString &message)
{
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
