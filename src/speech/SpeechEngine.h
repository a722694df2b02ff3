#pragma once

#include <QObject>
#include <QString>

// What reading aloud needs of a speech engine: one utterance at a time, and
// its state. The program's engine is QtSpeechEngine; tests give a fake one.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    enum class State { Ready, Speaking, Failed };
    Q_ENUM(State)

    using QObject::QObject;

    // Starts saying the text; the state goes Speaking, then Ready at its end.
    virtual void say(const QString &text) = 0;
    // Ends the utterance at once; the state goes Ready.
    virtual void stop() = 0;
    // The speed, from -1 (slowest) through 0 (the voice's own) to 1.
    virtual void setRate(double rate) = 0;
    // The engine is being made: what is asked of it meanwhile waits its turn.
    virtual bool isStarting() const { return false; }
    // Why the engine last went Failed, in Russian, when it knows; else empty.
    virtual QString failureText() const { return {}; }

signals:
    void stateChanged(SpeechEngine::State state);
};
