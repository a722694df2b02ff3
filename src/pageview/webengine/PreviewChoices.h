#pragma once

#include <QObject>

class QBoxLayout;
class QCheckBox;
class QPrintPreviewDialog;

// The print preview's own choices, as check boxes under its tool bar: whether
// the sheets carry their headings (title, page number, book, date), on at
// first, and whether the page's marks are printed, off at first. Each change
// draws the preview again.
class PreviewChoices : public QObject
{
    Q_OBJECT
public:
    explicit PreviewChoices(QPrintPreviewDialog *preview);

    bool headings() const;
    bool marks() const;

private:
    QCheckBox *addCheckBox(QPrintPreviewDialog *preview, QBoxLayout *row, const QString &text, bool checked);

    QCheckBox *m_headings = nullptr;
    QCheckBox *m_marks = nullptr;
};
