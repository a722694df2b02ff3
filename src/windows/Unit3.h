#pragma once

#include <QDialog>

#include <memory>

class CreditsAnimation;
class QTimer;

namespace Ui {
class TForm3;
}

// The credits window: credit lines rising across it, moved by a timer that
// runs from start-up on, also while the window is hidden.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    void FormCreate();
    void FormShow();
    void FormPaint(const QRegion &area);
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();

    // For the main window, after a showing: the credits move on, whether or
    // not the user stopped them.
    void resumeCredits();

    // The block's position counters and the picture; created with the window.
    std::unique_ptr<CreditsAnimation> Credits;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::TForm3> ui;
    QTimer *Timer1 = nullptr;
};

extern TForm3 *Form3;
