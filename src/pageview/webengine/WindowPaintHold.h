#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWebEnginePage;
class QWidget;

// Holds back the repaint of the view's window while a navigation begins.
// The window hosts the page, so it is composed through OpenGL and each of its
// repaints (the contents' new selection, the status bar's "opening" text, the
// progress bar) takes the GUI thread for a whole window's composition. The
// engine's own work for the navigation runs on that thread too and would wait
// behind each such repaint. Held until the engine has drawn the new page's
// first frame (or the load failed, or a short limit passed), the window is
// painted once, with the new page in it.
class WindowPaintHold : public QObject
{
    Q_OBJECT
public:
    WindowPaintHold(QWidget *view, QWebEnginePage *page, QObject *parent);
    ~WindowPaintHold() override;

    // From now until the navigation about to start has shown its page.
    void hold();
    bool isHolding() const { return m_window != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Release { Now, Later };
    // Lets the window paint again, and paints what it was held from.
    void release(Release when);
    void pageCommitted();
    void frameRendered();

    QWidget *m_view;
    QPointer<QWidget> m_window;
    bool m_repaintHeld = false;
    bool m_committed = false;
    QMetaObject::Connection m_frames;
    QTimer m_limit;
};
