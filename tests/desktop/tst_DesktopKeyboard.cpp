/*
 * Presses the main window's shortcuts through the X server and checks what the program does in
 * answer. A fresh session surrounds each data row, so zoom, history and title start anew. The
 * shortcut rows put the focus on the contents tree or the page, press the chord, then look at the
 * menu action's signal and at the window it opened; the zoom rows look at the zoom factor and the
 * status bar. The ModalWatcher has to exist before the chord is sent, because its callback closes
 * the window the command opens.
 */
#include "ApplicationTitle.h"
#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "Unit4.h"
#include "X11.h"

#include <QComboBox>
#include <QFileDialog>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>

namespace {

QWidget *pageWidget()
{
    QWidget *page = Form1->webBrowser();
    // QApplication::focusWidget() reports the widget at the end of the proxy chain, so focusOn()
    // has to compare with that one and not with the view.
    while (page->focusProxy())
        page = page->focusProxy();
    return page;
}

// Puts the focus where a student would have it: the contents tree has it
// when the main window opens; the page takes it with a click.
void focusOn(const QString &place)
{
    QWidget *expected = control<QTreeWidget>(Form1, "TreeView1");
    if (place == QLatin1String("page")) {
        expected = pageWidget();
        X11::click(expected);
    }
    // For the tree nothing is clicked: this waits for the focus the main window gives it on
    // opening.
    if (!QTest::qWaitFor([expected] { return QApplication::focusWidget() == expected; }, X11::Patience))
        qWarning("the focus did not reach the %s", qPrintable(place));
}

// Closes what a command opened: a box with Esc, the file dialog and the
// search window directly (how they close is not tested here).
void closeWindow(QWidget *opened)
{
    // Hidden rather than closed, since closing the search window brings up a confirmation box that
    // nobody here would answer.
    if (opened == Form4) {
        Form4->hide();
        return;
    }
    if (auto *dialog = qobject_cast<QFileDialog *>(opened)) {
        dialog->reject();
        return;
    }
    // The X server sends Esc to whichever window has the focus, so the box must have it first.
    if (!QTest::qWaitForWindowActive(opened, X11::Patience))
        qWarning("%s did not get the focus", qPrintable(opened->windowTitle()));
    X11::pressChord({0xff1b});
}

int zoomPercent()
{
    // A factor of 1.1 gives 110; rounding drops the floating-point remainder.
    return qRound(Form1->webBrowser()->ZoomFactor() * 100);
}

} // namespace

// The keys of the main window's commands pressed on a real keyboard, routed
// by the X server and the window manager to the focused control.
class DesktopKeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysRunTheirMenuCommands_data();
    void keysRunTheirMenuCommands();
    void zoomKeys_data();
    void zoomKeys();
    void mouseBackButtonOverThePage();

private:
    std::unique_ptr<DesktopSession> m_session;
};

void DesktopKeyboardTest::init()
{
    m_session = std::make_unique<DesktopSession>();
    QVERIFY(m_session->enter());
}

void DesktopKeyboardTest::cleanup()
{
    // The assignment in init() would build a new session before destroying an old one, whose
    // destructor would then take down the new forms; so the old one goes here.
    m_session.reset();
}

void DesktopKeyboardTest::keysRunTheirMenuCommands_data()
{
    QTest::addColumn<QList<quint32>>("chord");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");

    // Eight chords in two places make 16 rows. The focused control sees a key first and could keep
    // it for itself, so both places are tried.
    for (const QString focus : {"tree", "page"}) {
        const QByteArray in = " in the " + focus.toLatin1();
        QTest::newRow("Ctrl+O" + in) << QList<quint32>{X11::Control, 'o'} << focus << "N2" << "QFileDialog";
        QTest::newRow("Alt+Left" + in) << QList<quint32>{X11::Alt, X11::Left} << focus << "N6" << "Назад";
        QTest::newRow("Alt+Right" + in) << QList<quint32>{X11::Alt, X11::Right} << focus << "N7" << "Вперед";
        QTest::newRow("F5" + in) << QList<quint32>{X11::F5} << focus << "N8" << "";
        QTest::newRow("Ctrl+L" + in) << QList<quint32>{X11::Control, 'l'} << focus << "N9" << "";
        QTest::newRow("Ctrl+P" + in) << QList<quint32>{X11::Control, 'p'} << focus << "N3" << "Печать";
        QTest::newRow("Ctrl+F" + in) << QList<quint32>{X11::Control, 'f'} << focus << "N13" << "TForm4";
        QTest::newRow("F1" + in) << QList<quint32>{X11::F1} << focus << "N12" << "Справка";
    }
}

// The window column names what opens: a box by its caption, else the
// window's class; none for the commands that open nothing.
void DesktopKeyboardTest::keysRunTheirMenuCommands()
{
    QFETCH(QList<quint32>, chord);
    QFETCH(QString, focus);
    QFETCH(QString, item);
    QFETCH(QString, window);

    focusOn(focus);
    auto *action = control<QAction>(Form1, item.toLatin1().constData());
    QSignalSpy ran(action, &QAction::triggered);
    ModalWatcher watcher(&closeWindow);
    X11::pressChord(chord);
    QTRY_COMPARE_WITH_TIMEOUT(ran.count(), 1, X11::Patience);
    if (window.isEmpty()) {
        // Time for an unwanted window to appear before its absence is checked.
        QTest::qWait(300);
        QVERIFY(!watcher.seen().opened);
        if (item == QLatin1String("N9"))
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control<QComboBox>(Form1, "ComboBox1"), X11::Patience);
        return;
    }
    // Waits until the window has opened and been closed again.
    QTRY_VERIFY_WITH_TIMEOUT(watcher.seen().opened && !QApplication::activeModalWidget(), X11::Patience);
    const bool box = watcher.seen().className == QLatin1String("QMessageBox");
    QCOMPARE(box ? watcher.seen().title : watcher.seen().className, window);
    // Checked again after the window closed: one chord must not run the command twice.
    QCOMPARE(ran.count(), 1);
}

void DesktopKeyboardTest::zoomKeys_data()
{
    QTest::addColumn<QList<quint32>>("chord");
    QTest::addColumn<int>("percent");
    QTest::newRow("Ctrl+plus (with Shift)") << QList<quint32>{X11::Control, X11::Shift, '='} << 110;
    QTest::newRow("Ctrl+= (plus unshifted)") << QList<quint32>{X11::Control, '='} << 110;
    QTest::newRow("Ctrl+keypad plus") << QList<quint32>{X11::Control, X11::KeypadAdd} << 110;
    QTest::newRow("Ctrl+minus") << QList<quint32>{X11::Control, '-'} << 90;
    QTest::newRow("Ctrl+keypad minus") << QList<quint32>{X11::Control, X11::KeypadSubtract} << 90;
}

void DesktopKeyboardTest::zoomKeys()
{
    QFETCH(QList<quint32>, chord);
    QFETCH(int, percent);
    focusOn(QStringLiteral("page"));
    X11::pressChord(chord);
    // One step from 100 % is ten points either way.
    QTRY_COMPARE_WITH_TIMEOUT(zoomPercent(), percent, X11::Patience);
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), QStringLiteral("Масштаб: %1 %").arg(percent));
    X11::pressChord({X11::Control, '0'});
    QTRY_COMPARE_WITH_TIMEOUT(zoomPercent(), 100, X11::Patience);
}

void DesktopKeyboardTest::mouseBackButtonOverThePage()
{
    const QString page = m_session->pages.writePage(1, QStringLiteral("<p>1</p>"));
    QVERIFY(PageFixture::navigate(Form1->webBrowser(), page));
    // The session began on about:blank, so one step back from page 1 must return there.
    QVERIFY(PageFixture::loadWith(Form1->webBrowser(), [] { X11::click(pageWidget(), X11::BackButton); }));
    QCOMPARE(Form1->webBrowser()->LocationURL(), QStringLiteral("about:blank"));
    QCOMPARE(ApplicationTitle::current(), QStringLiteral("Назад"));
}

REGISTER_TEST(DesktopKeyboardTest);
#include "tst_DesktopKeyboard.moc"
