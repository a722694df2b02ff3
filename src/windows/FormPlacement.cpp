/*
 * Moves a form to its declared position, if it has one, and pins a fixed-border form to its
 * current size.
 */
#include "FormPlacement.h"

#include <QPoint>
#include <QVariant>
#include <QWidget>

void FormPlacement::apply(QWidget *form, Border border)
{
    const QVariant position = form->property("formPosition");
    if (position.isValid())
        form->move(position.toPoint());
    if (border == FixedDialog) {
        // Changing the flags hides a window already on screen, so apply() belongs before show().
        form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                             | Qt::MSWindowsFixedSizeDialogHint);
        form->setFixedSize(form->size());
    }
}
