#include "Unit2.h"
#include "ui_Unit2.h"

#include "FormPlacement.h"
#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStyle>
#include <QTimer>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    FormPlacement::apply(this, FormPlacement::FixedDialog);
    // Not every style draws a "yes to all" glyph; the plain "apply" check stands in.
    QIcon all = style()->standardIcon(QStyle::SP_DialogYesToAllButton);
    ui->BitBtn1->setIcon(all.isNull() ? style()->standardIcon(QStyle::SP_DialogApplyButton) : all);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui->BitBtn1->setFocus();

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    // "Выход" closes the window it sits on, like a close button.
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

TForm2::~TForm2() = default;

void TForm2::BitBtn1Click()
{
    hide();
    Form1->show();
}

bool TForm2::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Announced after the paint has reached the screen.
        QTimer::singleShot(0, this, &TForm2::firstPainted);
    }
    return handled;
}

// The start window is the application's main form: closing it ends the run.
void TForm2::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}
