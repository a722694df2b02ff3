#include "MessageBoxes.h"

#include "ApplicationTitle.h"
#include "ErrorText.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

// The window manager draws the caption in the title bar beside the window
// menu's icon and up to three buttons, each about as wide as the bar is high.
// A box sized to its text alone can be narrower than that and show its caption
// cut short, so it is made wide enough for the whole bar.
static void makeRoomForCaption(QMessageBox &box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() + 8;
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 5 * barHeight;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

static int execCentred(QMessageBox &box)
{
    box.setWindowModality(Qt::ApplicationModal);
    makeRoomForCaption(box);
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
