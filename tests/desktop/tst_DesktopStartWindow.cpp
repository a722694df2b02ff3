/*
 * Checks the start window's caption, its mark on the focused button, and both Enter keys on each
 * of its two buttons. Every test gets a fresh session that begins with the focus on BitBtn1, and
 * one Tab takes it to BitBtn2. Keys go in through the X server, and the outcome is read from Qt's
 * focus, the button's picture and which windows are visible.
 */
#include "DesktopSession.h"
#include "TestRegistry.h"
#include "X11.h"

#include <QImage>
#include <QPushButton>

// The start window on a real X server under a window manager, used with the
// real keyboard.
class DesktopStartWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionReadsAsDesigned();
    void focusedButtonIsMarked();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    std::unique_ptr<DesktopSession> m_session;
};

void DesktopStartWindowTest::init()
{
    m_session = std::make_unique<DesktopSession>();
    // The tests count their Tab presses from this button.
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(Form2, "BitBtn1"));
}

void DesktopStartWindowTest::cleanup()
{
    // Without this the next init() would build its new session while the old one was still alive,
    // since the assignment destroys the old one last.
    m_session.reset();
}

void DesktopStartWindowTest::captionReadsAsDesigned()
{
    // The window manager sets this property when the title it displays differs from the one asked
    // for, so it can arrive after the window does.
    QTRY_COMPARE_WITH_TIMEOUT(X11::text(Form2, "_NET_WM_VISIBLE_NAME"), QStringLiteral("Электронный учебник"),
                              X11::Patience);
}

void DesktopStartWindowTest::focusedButtonIsMarked()
{
    // The same button is grabbed with and without the focus, so its caption and size cannot
    // account for a difference.
    const QImage focused = control<QPushButton>(Form2, "BitBtn1")->grab().toImage();
    X11::pressKey(X11::Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control<QPushButton>(Form2, "BitBtn2"), X11::Patience);
    const QImage unfocused = control<QPushButton>(Form2, "BitBtn1")->grab().toImage();
    QVERIFY2(focused != unfocused, "the focused button looks the same as without the focus");
}

void DesktopStartWindowTest::enterPressesTheFocusedButton_data()
{
    // The column types must be the ones QFETCH names in the test.
    QTest::addColumn<quint32>("key");
    QTest::addColumn<bool>("onExit");
    QTest::newRow("Enter on Запуск") << X11::Return << false;
    QTest::newRow("keypad Enter on Запуск") << X11::KeypadEnter << false;
    QTest::newRow("Enter on Выход") << X11::Return << true;
    QTest::newRow("keypad Enter on Выход") << X11::KeypadEnter << true;
}

void DesktopStartWindowTest::enterPressesTheFocusedButton()
{
    QFETCH(quint32, key);
    QFETCH(bool, onExit);
    if (onExit) {
        X11::pressKey(X11::Tab);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control<QPushButton>(Form2, "BitBtn2"), X11::Patience);
    }
    X11::pressKey(key);
    QTRY_VERIFY_WITH_TIMEOUT(!Form2->isVisible(), X11::Patience);
    if (onExit) {
        // That a window does not open cannot be waited for, so the main window gets 200 ms in
        // which to appear wrongly.
        QTest::qWait(200);
        QVERIFY(!Form1->isVisible());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(Form1->isVisible(), X11::Patience);
    }
}

REGISTER_TEST(DesktopStartWindowTest);
#include "tst_DesktopStartWindow.moc"
