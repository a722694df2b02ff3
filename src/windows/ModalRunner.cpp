/*
 * Blocks the caller in a local event loop while the window is up; an event filter on the window
 * ends the loop when it is hidden.
 */
#include "ModalRunner.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop *loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

} // namespace

void ModalRunner::showModal(QWidget *window)
{
    QEventLoop loop;
    HideWatcher watcher(&loop);
    // The window may be deleted while the loop runs; the pointer is then null and the filter
    // removal is skipped.
    QPointer<QWidget> guarded(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->installEventFilter(&watcher);
    window->show();
    window->raise();
    window->activateWindow();
    loop.exec(QEventLoop::DialogExec);
    if (guarded)
        guarded->removeEventFilter(&watcher);
}
