#pragma once

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class TForm3;
}

// The credits window: credit lines rising across it, moved by a timer.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    void FormCreate();
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();

    std::unique_ptr<Ui::TForm3> ui;
    QTimer *Timer1 = nullptr;
};

extern TForm3 *Form3;
