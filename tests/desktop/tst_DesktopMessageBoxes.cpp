#include "ApplicationTitle.h"
#include "MessageBoxes.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "X11.h"

// The program's boxes on a real X server, where the window manager puts a
// frame around them.
class DesktopMessageBoxesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boxSitsInTheMiddleOfTheScreen_data();
    void boxSitsInTheMiddleOfTheScreen();
};

void DesktopMessageBoxesTest::initTestCase()
{
    QVERIFY(X11::windowsAreManaged());
}

void DesktopMessageBoxesTest::boxSitsInTheMiddleOfTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << QStringLiteral("Невозможно!");
    // Long enough for the box to wrap it when it is shown.
    QTest::newRow("wrapped") << QStringLiteral(
        "Адрес chrome://gpucrash не открывается: учебник показывает только свои страницы "
        "и страницы из сети по адресам http и https, а служебные адреса обозревателя, "
        "файлы вне учебника и прочие схемы адресов ему недоступны.");
}

void DesktopMessageBoxesTest::boxSitsInTheMiddleOfTheScreen()
{
    QFETCH(QString, text);
    ApplicationTitle::set(QStringLiteral("Интернет"));
    // The box opens over a window of the program, as it always does.
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, X11::Patience));
    QPoint offset;
    bool centred = false;
    const QPoint middle = X11::workArea().center();
    ModalWatcher watcher([&](QWidget *box) {
        QVERIFY(QTest::qWaitForWindowExposed(box, X11::Patience));
        const auto offCentre = [&] {
            const QRect frame = X11::frameGeometry(box);
            offset = frame.isEmpty() ? QPoint(9999, 9999) : frame.center() - middle;
            return offset.manhattanLength();
        };
        // The window manager may still be settling the box's frame.
        centred = QTest::qWaitFor([&] { return offCentre() <= 4; }, X11::Patience);
        box->close();
    });
    MessageBoxes::showError(text);
    QVERIFY(watcher.seen().opened);
    QVERIFY2(centred,
             qPrintable(QStringLiteral("the box's frame is off the middle of the screen by (%1, %2)")
                            .arg(offset.x()).arg(offset.y())));
}

REGISTER_TEST(DesktopMessageBoxesTest);
#include "tst_DesktopMessageBoxes.moc"
