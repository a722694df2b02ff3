#include "PreviewChoices.h"

#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

PreviewChoices::PreviewChoices(QPrintPreviewDialog *preview)
    : QObject(preview)
{
    m_headings = addCheckBox(preview, QStringLiteral("Заголовок и номера страниц"), true);
    m_marks = addCheckBox(preview, QStringLiteral("Печатать выделение"), false);
}

bool PreviewChoices::headings() const
{
    return m_headings->isChecked();
}

bool PreviewChoices::marks() const
{
    return m_marks->isChecked();
}

QCheckBox *PreviewChoices::addCheckBox(QPrintPreviewDialog *preview, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, preview);
    box->setChecked(checked);
    if (auto *bar = preview->findChild<QToolBar *>())
        bar->addWidget(box);
    auto *sheets = preview->findChild<QPrintPreviewWidget *>();
    connect(box, &QCheckBox::toggled, sheets, &QPrintPreviewWidget::updatePreview);
    return box;
}
