/*
 * Reads the shown page aloud: a command wraps the page view in a fresh reading page and hands it
 * to a single session, which speaks through a single engine. Engine and session are made on first
 * need, by a reading or by listing the voices, and kept until shutDown(); the page is replaced at
 * each start. The speed step is kept here, so it can change before a session exists. The session's
 * state changes come back to updateActions(), which sets the pause and stop actions.
 */
#include "ReadAloud.h"

#include "HandlerGuard.h"
#include "HtmlReadingPage.h"
#include "HtmlView.h"
#include "MessageBoxes.h"
#include "QtSpeechEngine.h"

#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QMenu>

// Speed steps of a quarter of the engine's range each way.
static constexpr int RateSteps = 4;

ReadAloud::ReadAloud(std::function<HtmlView *()> view, const Actions &actions, QObject *parent)
    : QObject(parent)
    , m_view(std::move(view))
    , m_actions(actions)
{
    // There is no session yet, so this starts with pause and stop disabled.
    updateActions();
}

ReadAloud::~ReadAloud()
{
    shutDown();
}

// May run more than once, as the destructor calls it again: resetting an empty pointer does
// nothing.
void ReadAloud::shutDown()
{
    // The session first: it stops the engine it reads with.
    m_session.reset();
    // The page goes after the session, which was given a bare pointer to it in start().
    m_page.reset();
    m_engine.reset();
    updateActions();
}

void ReadAloud::ensureSession()
{
    if (!m_engine) {
        m_engine = std::make_unique<QtSpeechEngine>();
        // Both outcomes lead to one slot, which tells them apart by asking the engine.
        connect(m_engine.get(), &QtSpeechEngine::ready, this, &ReadAloud::engineSettled);
        connect(m_engine.get(), &QtSpeechEngine::startFailed, this, &ReadAloud::engineSettled);
    }
    // Stands outside the block above, so an engine made by an earlier call is asked too.
    m_engine->ensureStarted();
    if (m_session)
        return;
    m_session = std::make_unique<ReadingSession>(m_engine.get());
    // A speed chosen before there was a session was only stored, so it is handed over here: step 3
    // gives 3 / 4 = 0.75. Without the cast the integer division would give 0.
    m_session->setRate(double(m_rateStep) / RateSteps);
    connect(m_session.get(), &ReadingSession::stateChanged, this, &ReadAloud::updateActions);
    connect(m_session.get(), &ReadingSession::finished, this, [this] {
        emit notice(QStringLiteral("Чтение вслух закончено"));
    });
    connect(m_session.get(), &ReadingSession::failed, this, [](const QString &message) {
        MessageBoxes::showError(message);
    });
}

void ReadAloud::start(const ReadingStart &from)
{
    // Asked for first: if the view cannot be had, this throws before a current reading is stopped.
    HtmlView *view = m_view();
    ensureSession();
    // Must come before the next line, which destroys the page the session was reading.
    m_session->stop();
    m_page = std::make_unique<HtmlReadingPage>(view);
    m_session->start(m_page.get(), from);
}

void ReadAloud::read()
{
    start({ReadingStart::Kind::Selection, {}});
}

void ReadAloud::readHere()
{
    start({ReadingStart::Kind::Point, m_view()->contextMenuPagePoint()});
}

void ReadAloud::togglePause()
{
    if (!m_session)
        return;
    if (m_session->state() == ReadingSession::State::Reading)
        m_session->pause();
    else
        m_session->resume();
}

void ReadAloud::stop()
{
    if (m_session)
        m_session->stop();
}

void ReadAloud::slower()
{
    changeRate(-1);
}

void ReadAloud::faster()
{
    changeRate(1);
}

// A change while reading says the current sentence again at the new speed.
void ReadAloud::changeRate(int step)
{
    // At either end the step stays put: from 4, one step faster gives 5, bounded back to 4, and
    // the notice is still shown.
    m_rateStep = qBound(-RateSteps, m_rateStep + step, RateSteps);
    const QString shown = m_rateStep == 0 ? QStringLiteral("обычная")
                                          : QStringLiteral("%1%2").arg(m_rateStep > 0 ? u'+' : u'−').arg(qAbs(m_rateStep));
    emit notice(QStringLiteral("Скорость чтения: %1").arg(shown));
    if (!m_session)
        return;
    m_session->setRate(double(m_rateStep) / RateSteps);
    // Only a running reading is restarted; a paused one takes the new rate and stays paused.
    if (m_session->state() == ReadingSession::State::Reading) {
        m_session->pause();
        m_session->resume();
    }
}

void ReadAloud::listVoices()
{
    if (!m_actions.voices)
        return;
    m_actions.voices->clear();
    // Needed before fillVoiceMenu(), which uses the engine without checking for null.
    ensureSession();
    fillVoiceMenu();
}

// The engine's voices once it is ready; until then a line that says they are coming.
void ReadAloud::fillVoiceMenu()
{
    QMenu *menu = m_actions.voices;
    menu->clear();
    // The group is a child of the menu, but clear() removes only actions, so the previous group is
    // deleted by hand. On the first fill the pointer is null, which delete accepts.
    delete m_voiceGroup;
    m_voiceGroup = new QActionGroup(menu);
    const QString chosen = m_engine->voice().name();
    for (const QVoice &voice : m_engine->voices()) {
        QAction *action = menu->addAction(QStringLiteral("%1 (%2)").arg(voice.name(), voice.locale().nativeLanguageName()));
        action->setCheckable(true);
        action->setChecked(voice.name() == chosen);
        m_voiceGroup->addAction(action);
        // The voice is captured by value, because the loop's reference is long gone when the item
        // is chosen.
        connect(action, &QAction::triggered, this, [this, voice] {
            runGuarded([this, &voice] {
                m_engine->setVoice(voice);
                emit notice(QStringLiteral("Голос: %1").arg(voice.name()));
            });
        });
    }
    if (menu->isEmpty()) {
        menu->addAction(m_engine->isStarting() ? QStringLiteral("Голоса загружаются…") : QStringLiteral("Нет голосов"))
            ->setEnabled(false);
    }
}

// The voice menu opened while the engine starts shows what came of it. It is
// filled while hidden: a shown menu measures all its items again for every
// item added, which for a hundred voices in many scripts takes minutes.
void ReadAloud::engineSettled()
{
    QMenu *menu = m_actions.voices;
    if (menu && menu->isVisible()) {
        // The position is read before hiding, so the menu returns to the same place. No items are
        // added here: popup() emits aboutToShow, and the refill has to hang on that signal.
        const QPoint at = menu->pos();
        menu->hide();
        menu->popup(at);
    }
    if (!m_engine->isReady() && !m_engine->failureText().isEmpty())
        emit notice(m_engine->failureText());
}

void ReadAloud::updateActions()
{
    // No session counts as Idle, which covers the time before the first reading and after
    // shutDown().
    const ReadingSession::State state = m_session ? m_session->state() : ReadingSession::State::Idle;
    if (m_actions.pause) {
        m_actions.pause->setEnabled(state != ReadingSession::State::Idle);
        m_actions.pause->setText(state == ReadingSession::State::Paused ? QStringLiteral("Продолжить")
                                                                         : QStringLiteral("Пауза"));
    }
    if (m_actions.stop)
        m_actions.stop->setEnabled(state != ReadingSession::State::Idle);
}
