#include "CreditsAnimation.h"
#include "FormControls.h"
#include "TestRegistry.h"
#include "Unit1.h"
#include "Unit3.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

// The credits window through its real widgets: the buttons, the timer that
// keeps the block moving while the window is hidden, and what the window shows.
// The window's clock, which times the hidden steps, is the test's own.
class CreditsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void declaredAtCreation();
    void hiddenBlockFollowsTheClock_data();
    void hiddenBlockFollowsTheClock();
    void stopAndStartToggle();
    void movingCreditsReachTheScreen();
    void stoppedWindowKeepsShowingTheCredits();
    void okHasTheFocusWhenShown();
    void everyCloseReturnsToMoving_data();
    void everyCloseReturnsToMoving();
    void reopeningShowsTheBlockMovedOn();

private:
    // Opens the credits the way the main window's command does, runs the
    // action once the window is up, and returns when the showing has ended.
    void openFromMainWindow(const std::function<void()> &whileShown);

    std::unique_ptr<TForm3> form;
    std::unique_ptr<TForm1> mainWindow;
    qint64 now = 0; // milliseconds on the window's clock
};

namespace {

// The window's pixels right of the buttons, where only the picture shows.
QImage shownPicture(QWidget *window)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shot.copy(100, 0, shot.width() - 100, shot.height());
}

QImage expectedPicture(CreditsAnimation &credits, const QSize &client)
{
    return credits.picture().copy(100, 0, client.width() - 100, client.height());
}

} // namespace

void CreditsWindowTest::init()
{
    now = 0;
    form = std::make_unique<TForm3>(nullptr, [this] { return now; });
}

void CreditsWindowTest::cleanup()
{
    mainWindow.reset();
    form.reset();
}

void CreditsWindowTest::declaredAtCreation()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Автор"));
    QCOMPARE(form->size(), QSize(762, 371));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(control<QPushButton>(form, "BitBtn2")->text(), QStringLiteral("Стоп"));
    QCOMPARE(control<QPushButton>(form, "BitBtn1")->text(), QStringLiteral("OK"));
    QVERIFY(control<QPushButton>(form, "BitBtn1")->isDefault());
    // The timer runs from creation on, before the window is ever shown.
    QVERIFY(control<SteppingTimer>(form, "Timer1")->isActive());
    QCOMPARE(control<SteppingTimer>(form, "Timer1")->interval(), 30);
    const QImage &picture = form->Credits->picture();
    QCOMPARE(picture.depth(), 32);
    QCOMPARE(picture.size(), form->frameGeometry().size());
    QVERIFY(picture.width() >= 762 && picture.height() >= 371);
    QCOMPARE(form->Credits->creditsY(), picture.height() + 50);
    QCOMPARE(form->Credits->steps(), 0);
    now += 3 * 30 + 29;
    QCOMPARE(form->credits().steps(), 3);
    QCOMPARE(form->Credits->creditsY(), picture.height() + 47);
}

void CreditsWindowTest::hiddenBlockFollowsTheClock_data()
{
    QTest::addColumn<qint64>("hiddenFor");
    QTest::addColumn<qint64>("steps");
    QTest::newRow("a few steps") << qint64(100) << qint64(3);
    QTest::newRow("past the first pass") << qint64(30 * 500 + 10) << qint64(500);
    QTest::newRow("a day") << qint64(24) * 3600 * 1000 << qint64(24) * 3600 * 1000 / 30;
}

// Hidden, the window takes no ticks, so an idle program sleeps; the block
// stands where a tick every 30 ms would have put it when it is shown.
void CreditsWindowTest::hiddenBlockFollowsTheClock()
{
    QFETCH(qint64, hiddenFor);
    QFETCH(qint64, steps);
    QSignalSpy ticks(control<SteppingTimer>(form, "Timer1"), &SteppingTimer::timeout);
    QTest::qWait(200);
    QCOMPARE(ticks.count(), 0);
    now += hiddenFor;
    form->show();
    QCOMPARE(form->Credits->steps(), steps);
    CreditsAnimation everyStep(form->Credits->outerSize());
    while (everyStep.steps() < steps)
        everyStep.step();
    QCOMPARE(form->Credits->creditsY(), everyStep.creditsY());
    // Shown, it ticks again, whatever its clock says.
    QTRY_VERIFY(ticks.count() > 2);
    QCOMPARE(form->Credits->steps(), steps + ticks.count());
}

void CreditsWindowTest::stopAndStartToggle()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    QCOMPARE(control<QPushButton>(form, "BitBtn2")->text(), QStringLiteral("Запуск"));
    QVERIFY(!control<SteppingTimer>(form, "Timer1")->isActive());
    const int stoppedAt = form->Credits->creditsY();
    QTest::qWait(150);
    QCOMPARE(form->Credits->creditsY(), stoppedAt);

    QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    QCOMPARE(control<QPushButton>(form, "BitBtn2")->text(), QStringLiteral("Стоп"));
    QVERIFY(control<SteppingTimer>(form, "Timer1")->isActive());
    QTRY_VERIFY(form->Credits->creditsY() != stoppedAt);
}

void CreditsWindowTest::movingCreditsReachTheScreen()
{
    for (int i = 0; i < 250; ++i)
        form->Credits->step();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const qint64 shownAt = form->Credits->steps();
    QTRY_VERIFY(form->Credits->steps() > shownAt + 10);
    QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    // What the ticks painted, read back from the screen without a repaint.
    const auto onScreen = [this] {
        const QImage shot = form->screen()->grabWindow(form->winId()).toImage();
        return shot.convertToFormat(QImage::Format_RGB32).copy(100, 0, shot.width() - 100, shot.height());
    };
    QTRY_COMPARE(onScreen(), expectedPicture(*form->Credits, form->size()));
}

void CreditsWindowTest::stoppedWindowKeepsShowingTheCredits()
{
    // Let the block into view as if it had moved unseen since start-up.
    for (int i = 0; i < 250; ++i)
        form->Credits->step();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    QVERIFY(!control<SteppingTimer>(form, "Timer1")->isActive());

    // Every repaint of the stopped window draws the credits, not a background.
    form->repaint();
    const QImage shown = shownPicture(form.get());
    QCOMPARE(shown, expectedPicture(*form->Credits, form->size()));
    QVERIFY(shown.pixelColor(0, 0) == QColor(CreditsAnimation::FillColour));
    bool orange = false;
    for (int y = 0; y < shown.height() && !orange; ++y)
        for (int x = 0; x < shown.width() && !orange; ++x)
            orange = shown.pixel(x, y) == CreditsAnimation::Orange;
    QVERIFY(orange);
}

void CreditsWindowTest::okHasTheFocusWhenShown()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(form, "BitBtn1"));
    control<QPushButton>(form, "BitBtn2")->setFocus();
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(form, "BitBtn2"));
    form->hide();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The offscreen platform does not activate a window shown again; the
    // window's own focus child is what gets the keys when it is.
    QCOMPARE(form->focusWidget(), control<QPushButton>(form, "BitBtn1"));
}

void CreditsWindowTest::openFromMainWindow(const std::function<void()> &whileShown)
{
    if (!mainWindow)
        mainWindow = std::make_unique<TForm1>();
    QScopedValueRollback<TForm3 *> credits(Form3, form.get());
    // OK would bring the program's main window forward; here there is none.
    QScopedValueRollback<TForm1 *> main(Form1, nullptr);
    bool ran = false;
    // Runs once the showing has begun; it goes with this call.
    QTimer whenShown;
    whenShown.setSingleShot(true);
    connect(&whenShown, &QTimer::timeout, form.get(), [&] {
        if (QTest::qWaitForWindowActive(form.get()))
            whileShown();
        ran = true;
        // The action must end the showing; one that does not fails the test,
        // and the window is hidden so that the test can go on.
        if (!QTest::qWaitFor([&] { return !form->isVisible(); }, 10000)) {
            QTest::qFail("the credits window stayed open", __FILE__, __LINE__);
            form->hide();
        }
    });
    whenShown.start(0);
    control<QAction>(mainWindow, "ToolButton8")->trigger();
    QVERIFY(ran);
}

void CreditsWindowTest::everyCloseReturnsToMoving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Enter presses OK") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Esc") << "escape" << int(QDialog::Rejected);
    QTest::newRow("title bar") << "close" << int(QDialog::Rejected);
}

void CreditsWindowTest::everyCloseReturnsToMoving()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    bool hidBySelf = false;
    openFromMainWindow([&] {
        QCOMPARE(QApplication::activeModalWidget(), form.get());
        QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
        QCOMPARE(control<QPushButton>(form, "BitBtn2")->text(), QStringLiteral("Запуск"));
        if (how == QLatin1String("ok"))
            QTest::mouseClick(control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
        else
            form->close();
        hidBySelf = !form->isVisible();
    });
    QVERIFY(hidBySelf);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), result);
    QCOMPARE(control<QPushButton>(form, "BitBtn2")->text(), QStringLiteral("Стоп"));
    QVERIFY(control<SteppingTimer>(form, "Timer1")->isActive());
    const qint64 closedAt = form->credits().steps();
    now += 4 * 30;
    QCOMPARE(form->credits().steps(), closedAt + 4);
}

void CreditsWindowTest::reopeningShowsTheBlockMovedOn()
{
    for (int i = 0; i < 250; ++i)
        form->Credits->step();
    int firstY = 0;
    qint64 firstSteps = 0;
    openFromMainWindow([&] {
        firstY = form->Credits->creditsY();
        firstSteps = form->Credits->steps();
        QTest::mouseClick(control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    });
    now += 400;

    QImage shown;
    qint64 shownSteps = 0;
    openFromMainWindow([&] {
        shown = shownPicture(form.get());
        shownSteps = form->Credits->steps();
        QTest::mouseClick(control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(shownSteps > firstSteps + 12);
    CreditsAnimation everyStep(form->Credits->outerSize());
    while (everyStep.steps() < shownSteps) {
        everyStep.step();
        everyStep.catchUp();
    }
    QVERIFY(everyStep.creditsY() != firstY);
    QCOMPARE(shown, expectedPicture(everyStep, form->size()));
}

REGISTER_TEST(CreditsWindowTest);
#include "tst_CreditsWindow.moc"
