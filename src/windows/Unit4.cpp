#include "Unit4.h"
#include "ui_Unit4.h"

#include "FormPlacement.h"
#include "HandlerGuard.h"
#include "MessageBoxes.h"
#include "TopicMatcher.h"
#include "Unit1.h"
#include "ui_Unit1.h"

#include <QCloseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
    const QString query = ui->Edit1->text();
    if (ui->RadioButton3->isChecked())
        searchTopic(query);
    if (ui->RadioButton1->isChecked())
        Form1->Button1Click();
    if (ui->RadioButton2->isChecked())
        Form1->Button2Click();
    // The main window takes no input while this one is shown; its tree gets
    // the keyboard focus when the main window is active again. Here the
    // focus goes back to the query box for the next query.
    ui->Edit1->clear();
    Form1->ui->TreeView1->setFocus();
    ui->Edit1->setFocus();
}

void TForm4::searchTopic(const QString &query)
{
    QTreeWidget *tree = Form1->ui->TreeView1;
    // The iterator goes through the entries in depth-first order, which is
    // the order of their positions.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *entry = *it;
        if (!TopicMatcher::matches(entry->text(0), query))
            continue;
        expandSubtree(entry);
        for (QTreeWidgetItem *above = entry->parent(); above; above = above->parent())
            above->setExpanded(true);
        tree->setCurrentItem(entry);
        entry->setSelected(true);
        tree->scrollToItem(entry);
        Form1->TreeView1DblClick();
        return;
    }
}

void TForm4::expandSubtree(QTreeWidgetItem *entry)
{
    entry->setExpanded(true);
    for (int i = 0; i < entry->childCount(); ++i)
        expandSubtree(entry->child(i));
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
