#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

const char *const PaintedProperty = "firstPaintDone";

// Watches one widget for its first paint. A zero timer runs the action: it
// fires after the painted picture has been handed to the window system.
class Watcher : public QObject
{
public:
    Watcher(QWidget *widget, std::function<void()> action)
        : QObject(widget)
        , m_widget(widget)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            m_widget->removeEventFilter(this);
            m_widget->setProperty(PaintedProperty, true);
            QTimer::singleShot(0, m_widget, std::move(m_action));
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_action;
};

} // namespace

void FirstPaint::then(QWidget *widget, std::function<void()> action)
{
    if (happened(widget))
        QTimer::singleShot(0, widget, std::move(action));
    else
        new Watcher(widget, std::move(action));
}

bool FirstPaint::happened(const QWidget *widget)
{
    return widget->property(PaintedProperty).toBool();
}
