#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

// Tells whether the user has just clicked or pressed a key in a widget (or
// inside it): a page's own script moving to another address looks to the
// engine exactly like a clicked link.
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
