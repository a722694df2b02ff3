#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "PrintPreviewProbe.h"
#include "X11.h"

#include <QScreen>
#include <QToolBar>

// The print preview on a small desktop: a 1280 × 1024 screen whose panels
// leave 1024 × 768 to the windows, as a small classroom screen does.
class DesktopPrintPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewFillsMostOfASmallScreenWithEveryTool();
    void printKeyPrintsFromThePreview();

private:
    // Stays XCB_NONE until the edges are reserved, so the clean-up can tell whether there is a
    // window to destroy.
    xcb_window_t m_panel = XCB_NONE;
};

void DesktopPrintPreviewTest::initTestCase()
{
    // The panel must come once the window manager takes windows in.
    QVERIFY(X11::windowsAreManaged());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The margins come from the real screen size: on 1280 × 1024 both are 256, which leaves 1024 ×
    // 768.
    m_panel = X11::reserveEdges(screen.width() - 1024, screen.height() - 768);
    QTRY_COMPARE_WITH_TIMEOUT(X11::workArea().size(), QSize(1024, 768), X11::Patience);
    // Qt learns of the new work area through events of its own, so its view is waited for as well;
    // a window sized from the old one would come out too large.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768),
                              X11::Patience);
}

void DesktopPrintPreviewTest::cleanupTestCase()
{
    if (m_panel != XCB_NONE) {
        xcb_destroy_window(X11::connection(), m_panel);
        // xcb only queues requests; without the flush the panel could outlive this function and go
        // on narrowing the work area.
        xcb_flush(X11::connection());
    }
}

void DesktopPrintPreviewTest::previewFillsMostOfASmallScreenWithEveryTool()
{
    DesktopSession session;
    QVERIFY(session.enter());
    QVERIFY(PageFixture::navigate(Form1->webBrowser(),
                                  session.pages.writePage(5, QStringLiteral("<h1>Заземление</h1><p>Текст.</p>"))));

    QStringList hidden;
    QRect frame;
    ModalWatcher preview([&](QWidget *window) {
        if (!QTest::qWaitForWindowActive(window, X11::Patience))
            qWarning("the preview did not get the focus");
        // The window manager may still be settling the preview's frame: its
        // place and size are taken once they fit the work area, or as they
        // are after the wait.
        if (!QTest::qWaitFor([&] {
                frame = X11::frameGeometry(window);
                return !frame.isEmpty() && X11::workArea().contains(frame);
            }, X11::Patience))
            qWarning("the preview's frame did not settle within the work area");
        const auto *tools = window->findChild<QToolBar *>();
        for (QAction *action : tools ? tools->actions() : QList<QAction *>()) {
            const QWidget *button = tools->widgetForAction(action);
            if (!action->isSeparator() && (!button || !button->isVisible()))
                hidden << action->text();
        }
        if (!tools)
            hidden << QStringLiteral("the whole tool bar");
        window->close();
    });
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton4")));
    QTRY_VERIFY_WITH_TIMEOUT(preview.seen().opened && !QApplication::activeModalWidget(), 2 * X11::Patience);
    QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("hidden behind the tool bar's arrow: ") + hidden.join(u", ")));
    // Large enough to read the sheet: most of what the panels leave.
    const QRect area = X11::workArea();
    QVERIFY2(area.contains(frame), "the preview reaches out of the work area");
    QVERIFY2(frame.width() >= area.width() * 3 / 4 && frame.height() >= area.height() * 3 / 4,
             qPrintable(QStringLiteral("the preview opens small: %1 × %2 of %3 × %4")
                            .arg(frame.width()).arg(frame.height()).arg(area.width()).arg(area.height())));
}

// The preview's print command is a tool button, which the keyboard cannot
// reach; Ctrl+P in the preview opens the print dialog as the button does.
void DesktopPrintPreviewTest::printKeyPrintsFromThePreview()
{
    DesktopSession session;
    QVERIFY(session.enter());
    QVERIFY(PageFixture::navigate(Form1->webBrowser(),
                                  session.pages.writePage(5, QStringLiteral("<h1>Заземление</h1><p>Текст.</p>"))));

    ModalWatcher::Seen printDialog;
    ModalWatcher preview([&](QWidget *window) {
        if (!QTest::qWaitForWindowActive(window, X11::Patience))
            qWarning("the preview did not get the focus");
        // The student sees the sheet, then presses the key.
        if (!waitForPreviewedSheets(window, X11::Patience))
            qWarning("the preview shows no sheet");
        {
            ModalWatcher print([](QWidget *dialog) {
                if (!QTest::qWaitFor([dialog] { return X11::hasInputFocus(dialog); }, X11::Patience))
                    qWarning("the keyboard does not reach the print dialog");
                X11::pressChord({X11::Escape});
            });
            print.ignoreUntilShown(window);
            if (!QTest::qWaitFor([window] { return X11::hasInputFocus(window); }, X11::Patience))
                qWarning("the keyboard does not reach the preview");
            X11::pressChord({X11::Control, 'p'});
            if (!QTest::qWaitFor([&] { return print.seen().opened && QApplication::activeModalWidget() == window; },
                                 X11::Patience))
                qWarning("no print dialog opened and closed");
            printDialog = print.seen();
        }
        window->close();
    });
    X11::pressChord({X11::Control, 'p'});
    QTRY_VERIFY_WITH_TIMEOUT(preview.seen().opened && !QApplication::activeModalWidget(), 3 * X11::Patience);
    QVERIFY2(printDialog.opened, "Ctrl+P in the preview opened no print dialog");
    QCOMPARE(printDialog.className, QStringLiteral("QPrintDialog"));
}

REGISTER_TEST(DesktopPrintPreviewTest);
#include "tst_DesktopPrintPreview.moc"
