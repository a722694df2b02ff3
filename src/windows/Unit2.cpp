#include "Unit2.h"
#include "ui_Unit2.h"

#include "FirstPaint.h"
#include "FormPlacement.h"
#include "Project1.h"
#include "StartImages.h"
#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    setWindowIcon(StartImages::windowIcon());
    ui->BitBtn1->setIcon(StartImages::launchGlyph());
    ui->BitBtn2->setIcon(StartImages::exitGlyph());
    ui->BitBtn1->setFocus();

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    // "Выход" closes the window it sits on, like a close button.
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    FirstPaint::then(this, [this] { emit firstPainted(); });
}

TForm2::~TForm2() = default;

// Pressed before start-up has made the other windows, it makes the main
// window first.
void TForm2::BitBtn1Click()
{
    Project1::createMainWindowFirst();
    hide();
    Form1->show();
}

bool TForm2::hasBeenPainted() const
{
    return FirstPaint::happened(this);
}

// The start window is the application's main form: closing it ends the run.
void TForm2::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}
