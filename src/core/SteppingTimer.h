#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A step timer that sleeps while nobody watches its steps. While they are seen
// it ticks like a plain timer; while they are unseen it keeps no timer running,
// so an idle program is not woken, and counts the steps the elapsed time holds
// when asked. Started and stopped as one timer, whichever way it runs.
class SteppingTimer : public QObject
{
    Q_OBJECT
public:
    // Monotonic milliseconds; the default is the process's steady clock.
    using Clock = std::function<qint64()>;

    explicit SteppingTimer(QObject *parent = nullptr, Clock clock = {});

    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    int interval() const { return m_timer.interval(); }

    void start();
    void stop();
    bool isActive() const { return m_active; }

    // Seen steps come as ticks; unseen ones are only counted.
    void setSeen(bool seen);

    // The whole steps that elapsed unseen while running since the last call.
    qint64 takeUnseenSteps();

signals:
    void timeout();

private:
    void countUnseen();

    QTimer m_timer;
    Clock m_clock;
    bool m_active = false;
    bool m_seen = false;
    // The moment up to which unseen time has been turned into steps.
    qint64 m_countedUntil = 0;
    qint64 m_unseenSteps = 0;
};
