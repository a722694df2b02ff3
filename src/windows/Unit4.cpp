#include "Unit4.h"
#include "ui_Unit4.h"

#include "FormPlacement.h"
#include "HandlerGuard.h"
#include "MessageBoxes.h"
#include "Unit1.h"

#include <QCloseEvent>

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    connectGuarded(ui->BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connectGuarded(ui->RadioButton1, &QRadioButton::clicked, this, &TForm4::RadioButton1Click);
    connectGuarded(ui->RadioButton2, &QRadioButton::clicked, this, &TForm4::RadioButton2Click);
    connectGuarded(ui->RadioButton3, &QRadioButton::clicked, this, &TForm4::RadioButton3Click);
    // The window opens with the focus in the query box.
    ui->Edit1->setFocus();
}

TForm4::~TForm4() = default;

void TForm4::BitBtn1Click()
{
    if (ui->RadioButton3->isChecked())
        Form1->openTopic(query());
    if (ui->RadioButton1->isChecked())
        Form1->Button1Click();
    if (ui->RadioButton2->isChecked())
        Form1->Button2Click();
    // The main window takes no input while this one is shown; its tree gets
    // the keyboard focus when the main window is active again.
    ui->Edit1->clear();
    Form1->focusContents();
}

QString TForm4::query() const
{
    return ui->Edit1->text();
}

void TForm4::RadioButton1Click()
{
    ui->Edit1->setFocus();
}

void TForm4::RadioButton2Click()
{
    ui->Edit1->setFocus();
}

void TForm4::RadioButton3Click()
{
    ui->Edit1->setFocus();
}

void TForm4::FormCloseQuery(bool &canClose)
{
    canClose = MessageBoxes::confirm(QStringLiteral("Вы уверенны?"), QStringLiteral("Confirm"));
}

void TForm4::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}
