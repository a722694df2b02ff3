#pragma once

#include "SpeechEngine.h"

#include <QList>
#include <QVoice>

#include <memory>

class QTextToSpeech;
class SpeechRuntimeFolder;

// The program's speech engine: Qt TextToSpeech (speech-dispatcher on Linux),
// made on first use, with a Russian voice.
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    explicit QtSpeechEngine(QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    // Makes the engine if it is not there yet; throws UserError when there
    // is none, it does not start, or it has no Russian voice.
    void ensureStarted();

    void say(const QString &text) override;
    void stop() override;
    void setRate(double rate) override;

    // The engine's voices, Russian ones first; starts the engine.
    QList<QVoice> voices();
    void setVoice(const QVoice &voice);
    QVoice voice() const;

private:
    std::unique_ptr<SpeechRuntimeFolder> m_runtimeFolder;
    QTextToSpeech *m_speech = nullptr;

    void chooseRussian();
    static QString engineName();
};
