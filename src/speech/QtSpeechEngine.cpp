#include "QtSpeechEngine.h"

#include "SpeechRuntimeFolder.h"
#include "UserError.h"

#include <QTextToSpeech>

#include <algorithm>

static bool isRussian(const QLocale &locale)
{
    return locale.language() == QLocale::Russian;
}

QtSpeechEngine::QtSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
}

// The engine goes first, then the speech-dispatcher it may have started and
// the folder that one kept its socket in.
QtSpeechEngine::~QtSpeechEngine()
{
    delete m_speech;
    m_speech = nullptr;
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

void QtSpeechEngine::ensureStarted()
{
    if (m_speech && m_speech->state() != QTextToSpeech::Error)
        return;
    delete m_speech;
    m_speech = nullptr;
    if (!m_runtimeFolder)
        m_runtimeFolder = std::make_unique<SpeechRuntimeFolder>();
    auto *speech = new QTextToSpeech(engineName(), this);
    if (speech->state() == QTextToSpeech::Error) {
        const QString reason = speech->errorString();
        delete speech;
        throw UserError(QStringLiteral("Синтезатор речи не запускается: %1. Проверьте, что установлен "
                                       "пакет speech-dispatcher.")
                            .arg(reason.isEmpty() ? QStringLiteral("причина неизвестна") : reason));
    }
    m_speech = speech;
    connect(m_speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        switch (state) {
        case QTextToSpeech::Speaking:
            emit stateChanged(State::Speaking);
            break;
        case QTextToSpeech::Error:
            emit stateChanged(State::Failed);
            break;
        default:
            emit stateChanged(State::Ready);
            break;
        }
    });
    chooseRussian();
}

void QtSpeechEngine::chooseRussian()
{
    if (isRussian(m_speech->locale()))
        return;
    const QList<QLocale> locales = m_speech->availableLocales();
    const auto russian = std::find_if(locales.begin(), locales.end(), isRussian);
    if (russian == locales.end()) {
        throw UserError(QStringLiteral("У синтезатора речи нет русского голоса. Установите пакет "
                                       "speech-dispatcher-espeak-ng."));
    }
    m_speech->setLocale(*russian);
}

void QtSpeechEngine::say(const QString &text)
{
    ensureStarted();
    m_speech->say(text);
}

void QtSpeechEngine::stop()
{
    if (m_speech)
        m_speech->stop();
}

void QtSpeechEngine::setRate(double rate)
{
    if (m_speech)
        m_speech->setRate(rate);
}

QList<QVoice> QtSpeechEngine::voices()
{
    ensureStarted();
    QList<QVoice> russian;
    QList<QVoice> others;
    // The engine lists the voices of its current language only.
    const QLocale chosen = m_speech->locale();
    const QVoice chosenVoice = m_speech->voice();
    for (const QLocale &locale : m_speech->availableLocales()) {
        m_speech->setLocale(locale);
        for (const QVoice &voice : m_speech->availableVoices())
            (isRussian(voice.locale()) || isRussian(locale) ? russian : others).append(voice);
    }
    m_speech->setLocale(chosen);
    m_speech->setVoice(chosenVoice);
    return russian + others;
}

void QtSpeechEngine::setVoice(const QVoice &voice)
{
    ensureStarted();
    m_speech->setLocale(voice.locale());
    m_speech->setVoice(voice);
}

QVoice QtSpeechEngine::voice() const
{
    return m_speech ? m_speech->voice() : QVoice();
}
