#pragma once

#include <QWidget>

// A plain window that announces its first paint exactly as the start window
// does: once the paint event has been handled, from the next loop iteration.
class BareWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void firstPainted();

protected:
    bool event(QEvent *event) override;

private:
    bool m_painted = false;
};
