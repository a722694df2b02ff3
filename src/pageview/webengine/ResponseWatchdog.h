#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWebEnginePage;

// Sees that a navigation gets through. A page whose process no longer
// answers (a script that never yields, a stopped process) holds up every
// navigation of its page; when a navigation has not finished loading within
// the limit and the page's process does not answer, the watchdog gives that
// process up (the page is discarded: its process ends, its history stays)
// and runs the navigation again in a fresh one, once. A navigation that a
// page process takes with it when it ends runs again, once, as well.
class ResponseWatchdog : public QObject
{
    Q_OBJECT
public:
    explicit ResponseWatchdog(QWebEnginePage *page, QObject *parent = nullptr);

    // The time from a navigation to giving its page up, in milliseconds:
    // two thirds to finish loading, the last third for the process to answer.
    void setLimit(int milliseconds);
    int limit() const { return m_limit; }
    // While this says no, a page that does not answer is left as it is.
    void setMayGiveUp(std::function<bool()> mayGiveUp) { m_mayGiveUp = std::move(mayGiveUp); }

    // Runs the navigation and watches it.
    void run(std::function<void()> navigation);

signals:
    // The page's process is about to be given up; its unfinished load ends
    // unsuccessfully. When the navigation runs again, that end is not the
    // navigation's: the new attempt reports its own.
    void givingUp(bool navigationRepeats);
    // The page's process was given up; the navigation runs again when it
    // had not run again already.
    void gaveUp(bool navigationRepeated);

private:
    void start();
    void stop();
    void probe();
    void giveUp();
    // Gives the page's process up; the page stays empty until the next
    // navigation.
    void discard(bool navigationRepeats);

    QWebEnginePage *m_page = nullptr;
    QTimer m_loadWait;
    QTimer m_answerWait;
    QElapsedTimer m_sinceStart;
    std::function<void()> m_navigation;
    std::function<bool()> m_mayGiveUp;
    int m_limit = 3600;
    bool m_started = false;
    bool m_succeeded = false;
    bool m_repeated = false;
    bool m_hiddenByDiscard = false;
    bool m_visibleBeforeDiscard = true;
};
