#include "CentredMessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>

namespace {

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

} // namespace

CentredMessageBox::CentredMessageBox(Icon icon, const QString &title, const QString &text,
                                     StandardButtons buttons)
    : QMessageBox(icon, title, text, buttons)
{
    // Messages quote file names, titles and texts from the book and from the
    // student's files; left to guess, the box would take them for markup.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    makeRoomForCaption();
}

// The window manager draws the caption in the title bar beside the window
// menu's icon and up to three buttons, each about as wide as the bar is high.
// A box sized to its text alone can be narrower than that and show its caption
// cut short, so it is made wide enough for the whole bar.
void CentredMessageBox::makeRoomForCaption()
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() + 8;
    const int width = metrics.horizontalAdvance(windowTitle()) + 5 * barHeight;
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void CentredMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    centreOnScreen();
}

void CentredMessageBox::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = likelyFrameMargins();
    QRect frame = geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // The position of the box itself, inside its frame: how move() reads a
    // position depends on whether the frame is known yet.
    setGeometry(frame.marginsRemoved(margins));
}

QMargins CentredMessageBox::likelyFrameMargins() const
{
    const QMargins own = marginsOf(this);
    if (!own.isNull())
        return own;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible()) {
            const QMargins margins = marginsOf(window);
            if (!margins.isNull())
                return margins;
        }
    }
    return {};
}
