#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm2;
}

// The start window: the course title and two buttons, one that enters the
// textbook and one that leaves the program. It is the application's main form:
// closing it ends the run.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void BitBtn1Click();
    bool hasBeenPainted() const;

signals:
    // The window has been painted for the first time.
    void firstPainted();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2 *Form2;
