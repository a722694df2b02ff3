/*
 * Owns the QTextToSpeech object and turns its states into SpeechEngine's. start makes the object,
 * checks it, picks a Russian locale, and then reports ready or startFailed; the other slots do
 * nothing while there is no object. Each slot checks m_left first, so calls still queued after
 * leave() have no effect.
 */
#include "SpeechWorker.h"

#include <QTextToSpeech>

#include <algorithm>

static bool isRussian(const QLocale &locale)
{
    return locale.language() == QLocale::Russian;
}

void SpeechWorker::start(const QString &engineName)
{
    if (m_left)
        return;
    delete m_speech;
    m_speech = new QTextToSpeech(engineName, this);
    // Making the engine can take seconds, and leave() may come from another thread meanwhile;
    // nothing is reported then.
    if (m_left)
        return;
    if (m_speech->state() == QTextToSpeech::Error) {
        const QString reason = m_speech->errorString();
        delete m_speech;
        // The null pointer is what makes the other slots skip their work after a failed start.
        m_speech = nullptr;
        emit startFailed(QStringLiteral("Синтезатор речи не запускается: %1. Проверьте, что установлен "
                                        "пакет speech-dispatcher.")
                             .arg(reason.isEmpty() ? QStringLiteral("причина неизвестна") : reason));
        return;
    }
    if (!chooseRussian()) {
        delete m_speech;
        m_speech = nullptr;
        emit startFailed(QStringLiteral("У синтезатора речи нет русского голоса. Установите пакет "
                                        "speech-dispatcher-espeak-ng."));
        return;
    }
    // Connected after both checks, so states from an engine that is turned down are not passed on.
    connect(m_speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        switch (state) {
        case QTextToSpeech::Speaking:
            emit stateChanged(SpeechEngine::State::Speaking);
            break;
        case QTextToSpeech::Error:
            emit stateChanged(SpeechEngine::State::Failed);
            break;
        // Qt's remaining states, Paused among them, count as Ready, since SpeechEngine has only
        // three.
        default:
            emit stateChanged(SpeechEngine::State::Ready);
            break;
        }
    });
    // A statement of its own, because the listing switches voices for a time and voice() has to be
    // read after they are restored.
    const QList<QVoice> voices = voicesRussianFirst();
    emit ready(voices, m_speech->voice());
}

bool SpeechWorker::chooseRussian()
{
    // A Russian locale already in use is kept; otherwise the first Russian one in the engine's
    // list is taken.
    if (isRussian(m_speech->locale()))
        return true;
    const QList<QLocale> locales = m_speech->availableLocales();
    const auto russian = std::find_if(locales.begin(), locales.end(), isRussian);
    if (russian == locales.end())
        return false;
    m_speech->setLocale(*russian);
    return true;
}

// The engine lists the voices of its current language only.
QList<QVoice> SpeechWorker::voicesRussianFirst()
{
    QList<QVoice> russian;
    QList<QVoice> others;
    const QLocale chosen = m_speech->locale();
    const QVoice chosenVoice = m_speech->voice();
    for (const QLocale &locale : m_speech->availableLocales()) {
        m_speech->setLocale(locale);
        // A voice counts as Russian by its own locale or by the one it is listed under.
        for (const QVoice &voice : m_speech->availableVoices())
            (isRussian(voice.locale()) || isRussian(locale) ? russian : others).append(voice);
    }
    // The locale goes back before the voice, because setting a locale can change the voice.
    m_speech->setLocale(chosen);
    m_speech->setVoice(chosenVoice);
    return russian + others;
}

void SpeechWorker::say(const QString &text)
{
    if (m_speech && !m_left)
        m_speech->say(text);
}

void SpeechWorker::stop()
{
    if (m_speech && !m_left)
        m_speech->stop();
}

void SpeechWorker::setRate(double rate)
{
    if (m_speech && !m_left)
        m_speech->setRate(rate);
}

void SpeechWorker::setVoice(const QVoice &voice)
{
    if (!m_speech || m_left)
        return;
    // The voice may belong to another language than the current one, so its locale is set first.
    m_speech->setLocale(voice.locale());
    m_speech->setVoice(voice);
}
