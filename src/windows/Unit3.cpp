#include "Unit3.h"
#include "ui_Unit3.h"

#include "FormPlacement.h"

#include <QTimer>

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TForm3>())
    , Timer1(new QTimer(this))
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::FormCreate()
{
    Timer1->start();
}

void TForm3::Timer1Timer()
{
}

void TForm3::BitBtn1Click()
{
    Timer1->stop();
    hide();
}

void TForm3::BitBtn2Click()
{
    if (Timer1->isActive()) {
        Timer1->stop();
        ui->BitBtn2->setText(QStringLiteral("Запуск"));
    } else {
        Timer1->start();
        ui->BitBtn2->setText(QStringLiteral("Стоп"));
    }
}
