#include "FormControls.h"
#include "HtmlView.h"
#include "PageFixture.h"
#include "Project1.h"
#include "TestRegistry.h"
#include "Unit1.h"
#include "Unit2.h"
#include "X11.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// The program's own start-up on a real X server under a window manager, the
// other windows made by the event loop as in the program, "Запуск" pressed
// once the main window has been made ahead: the main window keeps the native
// window it was made with when it is shown and when the page view arrives
// (no flicker, and the window manager keeps it maximised).
class DesktopStartUpTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void mainWindowKeepsItsWindowWhenTheViewComes();
};

void DesktopStartUpTest::cleanup()
{
    Project1::destroyForms();
}

void DesktopStartUpTest::mainWindowKeepsItsWindowWhenTheViewComes()
{
    PageFixture pages;
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    // Made ahead, hidden, so that the press only has to map it.
    QTRY_VERIFY_WITH_TIMEOUT(Form1 && Form1->testAttribute(Qt::WA_WState_Created), X11::Patience);
    QVERIFY(!Form1->isVisible());
    const xcb_window_t made = X11::windowOf(Form1);
    QVERIFY(QTest::qWaitForWindowActive(Form2, X11::Patience));

    X11::click(control<QPushButton>(Form2, "BitBtn1"));
    QTRY_VERIFY_WITH_TIMEOUT(Form1->isVisible(), X11::Patience);
    QCOMPARE(X11::windowOf(Form1), made);

    QTRY_VERIFY_WITH_TIMEOUT(Form1->findChild<HtmlView *>(QStringLiteral("WebBrowser1")), X11::Patience);
    QTRY_VERIFY_WITH_TIMEOUT(X11::isMaximised(X11::windowOf(Form1)), X11::Patience);
    QCOMPARE(X11::windowOf(Form1), made);
    QVERIFY(QTest::qWaitForWindowActive(Form1, X11::Patience));
}

REGISTER_TEST(DesktopStartUpTest);
#include "tst_DesktopStartUp.moc"
