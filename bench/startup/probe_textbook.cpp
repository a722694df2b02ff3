// The program's own start-up, step for step as its main() does it, reporting
// the time from launch to the start window's first paint and to the moment the
// page view module has been loaded behind it.
#include "LaunchClock.h"
#include "Project1.h"
#include "Unit2.h"

#include <QApplication>
#include <QTimer>

namespace {

// The start window is made and painted inside the start-up call, so its first
// paint is caught on the way: the same moment TForm2::firstPainted marks.
class FirstPaintWatcher : public QObject
{
public:
    explicit FirstPaintWatcher(const LaunchClock &clock) : m_clock(clock) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && qobject_cast<TForm2 *>(watched)) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { m_clock.report("firstPaint"); });
        }
        return false;
    }

private:
    const LaunchClock &m_clock;
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const LaunchClock clock(argc, argv);
    clock.report("main");
    QApplication app(argc, argv);
    clock.report("application");
    Project1::initialize();
    clock.report("initialized");
    FirstPaintWatcher watcher(clock);
    app.installEventFilter(&watcher);
    Project1::createFormsShowingStartWindow();
    clock.report("formsCreated");
    // run() loads the page view module in its first queued call; this one
    // comes after it.
    QTimer::singleShot(0, qApp, [&clock] {
        QTimer::singleShot(0, qApp, [&clock] {
            clock.report("pageViewLoaded");
            QCoreApplication::quit();
        });
    });
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
