#pragma once

#include "SteppingTimer.h"

#include <QDialog>

#include <memory>

class CreditsAnimation;

namespace Ui {
class TForm3;
}

// The credits window: credit lines rising across it, moved by a timer that
// runs from start-up on, also while the window is hidden. Hidden, the timer
// does not wake the program: the block's position follows the elapsed time.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    // The clock times the steps taken while the window is hidden.
    explicit TForm3(QWidget *parent = nullptr, SteppingTimer::Clock clock = {});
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

    // The credits with the steps elapsed while hidden taken.
    CreditsAnimation &credits();

    // The block's position counters and the picture; created with the window.
    std::unique_ptr<CreditsAnimation> Credits;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepOwnColours();

    std::unique_ptr<Ui::TForm3> ui;
    SteppingTimer *Timer1 = nullptr;
};

extern TForm3 *Form3;
