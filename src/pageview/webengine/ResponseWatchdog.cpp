#include "ResponseWatchdog.h"

#include "RendererProbe.h"

#include <QWebEnginePage>

ResponseWatchdog::ResponseWatchdog(QWebEnginePage *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
    m_loadWait.setSingleShot(true);
    m_answerWait.setSingleShot(true);
    setLimit(m_limit);
    connect(&m_loadWait, &QTimer::timeout, this, &ResponseWatchdog::probe);
    connect(&m_answerWait, &QTimer::timeout, this, &ResponseWatchdog::giveUp);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_started = true; });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_succeeded = m_succeeded || ok;
        if (m_started)
            stop();
    });
    // A navigation sent to a page process just before it ended is lost with
    // it; it runs again (in a new process) once the engine has noticed.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        if (!m_navigation || m_succeeded || m_repeated || !m_sinceStart.isValid()
            || m_sinceStart.elapsed() > m_limit)
            return;
        m_repeated = true;
        QTimer::singleShot(0, this, &ResponseWatchdog::start);
    });
}

void ResponseWatchdog::setLimit(int milliseconds)
{
    m_limit = milliseconds;
    m_loadWait.setInterval(milliseconds * 2 / 3);
    m_answerWait.setInterval(milliseconds - milliseconds * 2 / 3);
}

void ResponseWatchdog::run(std::function<void()> navigation)
{
    m_navigation = std::move(navigation);
    m_repeated = false;
    start();
}

void ResponseWatchdog::start()
{
    stop();
    m_started = false;
    m_succeeded = false;
    m_sinceStart.start();
    m_navigation();
    // A discarded page comes back with the navigation; shown before it, it
    // would first reload the page that hung.
    if (m_hiddenByDiscard) {
        m_hiddenByDiscard = false;
        m_page->setVisible(m_visibleBeforeDiscard);
    }
    m_loadWait.start();
}

void ResponseWatchdog::stop()
{
    m_loadWait.stop();
    m_answerWait.stop();
}

void ResponseWatchdog::probe()
{
    m_answerWait.start();
    // A late answer to an earlier probe counts as well: the process answers.
    // Without a page process the engine answers at once, empty-handed; that
    // is no answer.
    RendererProbe::ask(m_page, this, [this] {
        if (m_page->renderProcessPid() != 0)
            m_answerWait.stop();
    });
}

void ResponseWatchdog::discard(bool navigationRepeats)
{
    stop();
    emit givingUp(navigationRepeats);
    // Only a hidden page can be discarded; it stays hidden until the next
    // navigation.
    if (!m_hiddenByDiscard) {
        m_visibleBeforeDiscard = m_page->isVisible();
        m_hiddenByDiscard = true;
    }
    m_page->setVisible(false);
    m_page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void ResponseWatchdog::giveUp()
{
    if (m_mayGiveUp && !m_mayGiveUp())
        return;
    const bool repeat = !m_repeated && m_navigation;
    discard(repeat);
    if (repeat) {
        m_repeated = true;
        start();
    }
    emit gaveUp(repeat);
}
