#include "Unit3.h"
#include "ui_Unit3.h"

#include "CreditsAnimation.h"
#include "FormPlacement.h"
#include "Unit1.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent, SteppingTimer::Clock clock)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TForm3>())
    , Timer1(new SteppingTimer(this, std::move(clock)))
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    keepOwnColours();
    // The picture covers the whole client area, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    connect(Timer1, &SteppingTimer::timeout, this, &TForm3::Timer1Timer);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    FormCreate();
}

TForm3::~TForm3() = default;

// The credits keep their look whatever colours the reader chooses for the
// other windows: every colour of the palette is the window's own.
void TForm3::keepOwnColours()
{
    QPalette own = QApplication::palette();
    own.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(own);
}

void TForm3::FormCreate()
{
    // A native window knows its frame where the platform tells it before the
    // first showing (Windows does); elsewhere the outer size is the client size.
    winId();
    Credits = std::make_unique<CreditsAnimation>(frameGeometry().size());
    Timer1->start();
}

CreditsAnimation &TForm3::credits()
{
    Credits->advance(Timer1->takeUnseenSteps());
    return *Credits;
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

// The steps elapsed while hidden are taken before the first paint; from then
// on every tick is a step. The picture catches up when it is painted.
void TForm3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    credits();
    Timer1->setSeen(true);
    FormShow();
}

void TForm3::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        Timer1->setSeen(false);
}

void TForm3::paintEvent(QPaintEvent *event)
{
    FormPaint(event->region());
}
