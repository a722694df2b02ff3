#include "Unit4.h"
#include "ui_Unit4.h"

#include "FormPlacement.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
}

TForm4::~TForm4() = default;

void TForm4::BitBtn1Click()
{
}
