#pragma once

#include <QWidget>

#include <memory>

class QCloseEvent;

namespace Ui {
class TForm4;
}

// The search window: one query and three kinds of search. The checked kind
// and the query stay between showings; every search empties the query.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // Runs the checked kind of search; throws when the page cannot be
    // searched, and then leaves the query and the focus as they are.
    void BitBtn1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    // Asks whether the window may close.
    void FormCloseQuery(bool &canClose);

    // The query as typed, for the main window's highlight command.
    QString query() const;

protected:
    // Every way of closing the window comes here.
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TForm4> ui;
};

extern TForm4 *Form4;
