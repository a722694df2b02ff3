#include "Unit3.h"
#include "ui_Unit3.h"

#include "CreditsAnimation.h"
#include "FormPlacement.h"
#include "Unit1.h"

#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TForm3>())
    , Timer1(new QTimer(this))
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    // The picture covers the whole client area, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::FormCreate()
{
    // A native window knows its frame where the platform tells it before the
    // first showing (Windows does); elsewhere the outer size is the client size.
    winId();
    Credits = std::make_unique<CreditsAnimation>(frameGeometry().size());
    Timer1->start();
}

void TForm3::FormShow()
{
    ui->BitBtn1->setFocus();
}

void TForm3::FormPaint(const QRegion &area)
{
    // Steps taken while hidden are drawn now; what they changed outside the
    // area being painted is painted next.
    const QRegion elsewhere = Credits->catchUp().subtracted(area);
    if (!elsewhere.isEmpty())
        update(elsewhere);
    const QImage &picture = Credits->picture();
    QPainter painter(this);
    for (const QRect &rect : area)
        painter.drawImage(rect.topLeft(), picture, rect);
}

void TForm3::Timer1Timer()
{
    Credits->step();
    // A hidden window only counts; the picture catches up when it is shown.
    if (isVisible())
        update(Credits->catchUp());
}

void TForm3::BitBtn1Click()
{
    Timer1->stop();
    accept();
    if (Form1)
        Form1->show();
}

void TForm3::BitBtn2Click()
{
    if (Timer1->isActive()) {
        Timer1->stop();
        ui->BitBtn2->setText(QStringLiteral("Запуск"));
    } else {
        resumeCredits();
    }
}

void TForm3::resumeCredits()
{
    ui->BitBtn2->setText(QStringLiteral("Стоп"));
    Timer1->start();
}

void TForm3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm3::paintEvent(QPaintEvent *event)
{
    FormPaint(event->region());
}
