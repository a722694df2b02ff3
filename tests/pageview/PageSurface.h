#pragma once

#include "HtmlView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWidget>

// The widget the engine paints a page in, where a user's clicks and keys
// land, and the ways a user reaches a page through it.
class PageSurface
{
public:
    explicit PageSurface(HtmlView *view) : m_view(view) {}

    QWidget *widget() const
    {
        QWidget *surface = m_view;
        while (surface->focusProxy())
            surface = surface->focusProxy();
        return surface;
    }

    // Gives the page the keyboard focus, as a click in it would.
    bool focus() const
    {
        m_view->activateWindow();
        widget()->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == widget(); }, 10000);
    }

    // Brings the pointer over a point from elsewhere, as a user's hand does,
    // and waits until the engine has seen it there.
    void moveTo(QPoint point) const
    {
        QTest::mouseMove(widget(), QPoint(point.x() + 300, point.y() + 150));
        QTest::qWait(100);
        QTest::mouseMove(widget(), point);
        QTest::qWait(300);
    }

    void click(QPoint point) const
    {
        moveTo(point);
        QTest::mouseClick(widget(), Qt::LeftButton, {}, point);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private:
    HtmlView *m_view;
};
