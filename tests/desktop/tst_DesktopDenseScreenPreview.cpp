#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "PrintPreviewProbe.h"
#include "TestRegistry.h"
#include "X11.h"

// The whole run draws two screen pixels to each of the program's: a screen of
// twice the usual pixels to the inch, as a student's high-resolution one.
static void doubleTheScreenDensity()
{
    qputenv("QT_SCALE_FACTOR", "2");
}
Q_CONSTRUCTOR_FUNCTION(doubleTheScreenDensity)

class DesktopDenseScreenPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void previewSheetsHaveTheScreensPixels();
};

// A sheet drawn at the program's pixels would be stretched to twice them
// and blurred; the preview draws it with the screen's own pixels instead.
void DesktopDenseScreenPreviewTest::previewSheetsHaveTheScreensPixels()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    DesktopSession session;
    // A click is placed in the X server's pixels; "Запуск" has the focus.
    QVERIFY(PageFixture::loadWith(Form1->webBrowser(), [] { X11::pressKey(' '); }));
    QVERIFY(QTest::qWaitForWindowActive(Form1, X11::Patience));
    QVERIFY(PageFixture::navigate(Form1->webBrowser(),
                                  session.pages.writePage(5, QStringLiteral("<h1>Заземление</h1><p>Текст.</p>"))));

    int widest = -1;
    int shownWidth = -1;
    ModalWatcher preview([&](QWidget *window) {
        if (!waitForPreviewedSheets(window, X11::Patience))
            qWarning("the preview shows no sheet");
        if (QAbstractScrollArea *sheets = previewSheets(window)) {
            // Drawn at least once at the window's size.
            sheets->viewport()->repaint();
            widest = sheets->property("widestPicture").toInt();
            shownWidth = sheets->viewport()->width();
        }
        window->close();
    });
    Form1->ToolButton4Click();
    QTRY_VERIFY_WITH_TIMEOUT(preview.seen().opened && !QApplication::activeModalWidget(), 2 * X11::Patience);
    // The sheet fills the view's width, less a small gap on either side:
    // its picture has two screen pixels to each of the program's.
    QVERIFY2(shownWidth > 100 && widest >= 2 * (shownWidth - 40),
             qPrintable(QStringLiteral("the sheet's picture is %1 pixels wide, shown %2 wide").arg(widest).arg(shownWidth)));
}

REGISTER_TEST(DesktopDenseScreenPreviewTest);
#include "tst_DesktopDenseScreenPreview.moc"
