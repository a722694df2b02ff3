/*
 * Adds a row of check boxes to an existing print preview dialog and redraws its sheets on every
 * toggle. The boxes hold the state themselves, and the getters read it from them, so the code that
 * draws the sheets gets the current choice.
 */
#include "PreviewChoices.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

PreviewChoices::PreviewChoices(QPrintPreviewDialog *preview)
    : QObject(preview)
{
    // A row of their own under the tool bar, which has no room to spare on
    // a small screen.
    auto *row = new QHBoxLayout;
    m_headings = addCheckBox(preview, row, QStringLiteral("Заголовок и номера страниц"), true);
    m_marks = addCheckBox(preview, row, QStringLiteral("Печатать выделение"), false);
    row->addStretch();
    // Index 1 puts the row right after the layout's first item.
    if (auto *column = qobject_cast<QBoxLayout *>(preview->layout()))
        column->insertLayout(1, row);
}

bool PreviewChoices::headings() const
{
    return m_headings->isChecked();
}

bool PreviewChoices::marks() const
{
    return m_marks->isChecked();
}

QCheckBox *PreviewChoices::addCheckBox(QPrintPreviewDialog *preview, QBoxLayout *row, const QString &text,
                                       bool checked)
{
    auto *box = new QCheckBox(text, preview);
    // Set before the connection below, so the starting state causes no redraw.
    box->setChecked(checked);
    row->addWidget(box);
    auto *sheets = preview->findChild<QPrintPreviewWidget *>();
    connect(box, &QCheckBox::toggled, sheets, &QPrintPreviewWidget::updatePreview);
    return box;
}
