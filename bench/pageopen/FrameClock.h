#pragma once

#include <QObject>
#include <QSet>

#include <atomic>

class QQuickWidget;
class QQuickWindow;
class QWidget;

// Notes every frame the web views inside a widget render. Qt WebEngine draws
// a page through a Qt Quick widget of its own, which it may replace when the
// page moves to another renderer process, so new ones are picked up as they
// are shown.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    explicit FrameClock(QWidget *root);
    ~FrameClock() override;

    // Monotonic nanoseconds of the latest frame, 0 before the first.
    qint64 lastFrame() const { return m_lastFrame.load(); }

signals:
    void frameRendered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attachAll();
    void attach(QQuickWidget *widget);

    QWidget *m_root;
    QSet<QQuickWindow *> m_attached;
    std::atomic<qint64> m_lastFrame{0};
};
