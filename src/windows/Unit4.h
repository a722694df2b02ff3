#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm4;
}

// The search window: one query and three kinds of search.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    void BitBtn1Click();

    std::unique_ptr<Ui::TForm4> ui;
};

extern TForm4 *Form4;
