#include "MessageBoxes.h"

#include "ApplicationTitle.h"
#include "ErrorText.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

static int execCentred(QMessageBox &box)
{
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    return box.exec();
}

void MessageBoxes::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle::current(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("PlainMessageBox"));
    execCentred(box);
}

void MessageBoxes::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle::current(),
                    ErrorText::forDisplay(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    execCentred(box);
}

bool MessageBoxes::confirm(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    // The captions are the program's own, ampersands included: on this
    // platform they mark the Alt+Y and Alt+N accelerators.
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    execCentred(box);
    return box.clickedButton() == yes;
}
