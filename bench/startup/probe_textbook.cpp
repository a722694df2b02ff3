// The program's own start-up, step for step as its main() does it, reporting
// the time from launch to the start window's first paint. With --wait-click it
// goes on until "Запуск" has been pressed (by the benchmark, through the X
// server) and reports the main window's first paint ("mainPainted") and the
// moment its view has loaded the blank page ("blankLoaded"), then ends; with
// --idle as well it then sits idle and reports how often it was woken
// ("idleWakeups", per second, over all its threads).
#include "HtmlView.h"
#include "IdleWakeups.h"
#include "LaunchClock.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Catches the milestones on their way through the application's events: the
// first paint of each window, and the page view as it is first polished.
class MilestoneWatcher : public QObject
{
public:
    MilestoneWatcher(const LaunchClock &clock, bool idleAfterwards)
        : m_clock(clock)
        , m_idleAfterwards(idleAfterwards)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            notePaint(watched);
        else if (event->type() == QEvent::Polish && !m_view)
            noteView(watched);
        return false;
    }

private:
    void notePaint(QObject *watched)
    {
        if (!m_startPainted && qobject_cast<TForm2 *>(watched)) {
            m_startPainted = true;
            QTimer::singleShot(0, this, [this] { m_clock.report("firstPaint"); });
        } else if (!m_mainPainted && qobject_cast<TForm1 *>(watched)) {
            m_mainPainted = true;
            QTimer::singleShot(0, this, [this] { m_clock.report("mainPainted"); });
        }
    }

    void noteView(QObject *watched)
    {
        m_view = qobject_cast<HtmlView *>(watched);
        if (!m_view)
            return;
        connect(m_view, &HtmlView::DocumentComplete, this, [this](const QString &url, bool) {
            if (url != QLatin1String("about:blank"))
                return;
            m_clock.report("blankLoaded");
            if (!m_idleAfterwards) {
                QCoreApplication::quit();
                return;
            }
            IdleWakeups::measureThenQuit(this, 3000, 10000, [this](double perSecond) {
                std::printf("idleWakeups %.2f\n", perSecond);
                std::fflush(stdout);
            });
        });
    }

    const LaunchClock &m_clock;
    const bool m_idleAfterwards;
    bool m_startPainted = false;
    bool m_mainPainted = false;
    HtmlView *m_view = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    const LaunchClock clock(argc, argv);
    clock.report("main");
    const bool waitForClick = argc > 2 && std::strcmp(argv[2], "--wait-click") == 0;
    const bool idle = argc > 3 && std::strcmp(argv[3], "--idle") == 0;
    Project1::prepareApplication();
    QApplication app(argc, argv);
    clock.report("application");
    Project1::initialize();
    MilestoneWatcher watcher(clock, idle);
    app.installEventFilter(&watcher);
    Project1::createFormsShowingStartWindow();
    // The start window has been painted; its report comes first.
    if (!waitForClick)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
