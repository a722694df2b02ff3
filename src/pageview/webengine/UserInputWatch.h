#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

// Tells whether the user has just pressed or let go a mouse button or pressed
// a key in a widget (or inside it): the engine lets a page's script do some
// things only for a while after the user's input there.
class UserInputWatch : public QObject
{
    Q_OBJECT
public:
    explicit UserInputWatch(QWidget *watched, QObject *parent = nullptr);

    bool actedWithin(int milliseconds) const;

signals:
    // The left mouse button was let go over the widget.
    void clicked();

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    QPointer<QWidget> m_watched;
    QElapsedTimer m_sinceInput;
};
