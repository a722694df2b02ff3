/*
 * Builds each box on the stack and blocks in exec() until the user answers. The object names tell
 * the boxes apart, and the application title is read anew for each message or error.
 */
#include "MessageBoxes.h"

#include "ApplicationTitle.h"
#include "CentredMessageBox.h"
#include "ErrorText.h"

#include <QPushButton>

void MessageBoxes::showMessage(const QString &text)
{
    CentredMessageBox box(QMessageBox::NoIcon, ApplicationTitle::current(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("PlainMessageBox"));
    box.exec();
}

void MessageBoxes::showError(const QString &message)
{
    CentredMessageBox box(QMessageBox::Critical, ApplicationTitle::current(),
                          ErrorText::forDisplay(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

bool MessageBoxes::confirm(const QString &text, const QString &caption)
{
    CentredMessageBox box(QMessageBox::Question, caption, text);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    // The captions are the program's own, ampersands included: on this
    // platform they mark the Alt+Y and Alt+N accelerators.
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc and the window's close button count as a click on No, so confirm() returns false for
    // them.
    box.setEscapeButton(no);
    box.exec();
    // Compared by pointer, since exec() gives no standard button code for added buttons.
    return box.clickedButton() == yes;
}
