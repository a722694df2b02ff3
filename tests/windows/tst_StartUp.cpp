#include "ApplicationTitle.h"
#include "FormControls.h"
#include "HtmlView.h"
#include "MessageBoxes.h"
#include "ModalWatcher.h"
#include "ProgramStart.h"
#include "Project1.h"
#include "StartImages.h"
#include "TestRegistry.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Counts how often a window is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget *window) { window->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        shows += event->type() == QEvent::Show;
        return false;
    }
};

// Presses keys on the start window the moment it is first shown, before it
// has painted, queued as the platform queues the user's input.
class KeysOnFirstShow : public QObject
{
public:
    explicit KeysOnFirstShow(QList<int> keys)
        : m_keys(std::move(keys))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Show && receiver == Form2 && !std::exchange(m_pressed, true)) {
            for (const int key : std::as_const(m_keys)) {
                for (const QEvent::Type press : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                        Form2->windowHandle(), press, key, Qt::NoModifier);
                }
            }
        }
        return false;
    }

private:
    QList<int> m_keys;
    bool m_pressed = false;
};

} // namespace

// Start-up, the start window, and how a run ends.
class StartUpTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onlyTheStartWindowIsShown();
    void startWindowFirstThenTheOthersInOrder();
    void enteringAtOnceShowsTheMainWindow();
    void keysBeforeTheFirstPaintActInTheRun_data();
    void keysBeforeTheFirstPaintActInTheRun();
    void startWindowIsLaidOutAsDeclared();
    void startPicturesLookAsTheirSources_data();
    void startPicturesLookAsTheirSources();
    void enteringShowsTheMainWindowForGood();
    void leavingEndsTheRunWithoutTheMainWindow_data();
    void leavingEndsTheRunWithoutTheMainWindow();
    void plainMessageBoxClosesWithItsKeys_data();
    void plainMessageBoxClosesWithItsKeys();
    void errorBoxShowsTheErrorText();

private:
    // Runs the program's loop; the script acts once the start window is up.
    [[nodiscard]] int runWith(const std::function<void()> &script);
};

void StartUpTest::init()
{
    QVERIFY(startTheProgramsWindows());
}

void StartUpTest::cleanup()
{
    Project1::destroyForms();
}

int StartUpTest::runWith(const std::function<void()> &script)
{
    QTimer start;
    start.setSingleShot(true);
    connect(&start, &QTimer::timeout, Form2, [&script] {
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        script();
    });
    start.start(0);
    // A run that does not end by itself is ended with a result that fails
    // the test. Both timers go with the test.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    stuck.start(60000);
    return Project1::run();
}

void StartUpTest::onlyTheStartWindowIsShown()
{
    QVERIFY(Form1 && Form2 && Form3 && Form4);
    QWidgetList shown;
    const int result = runWith([&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                shown << window;
        }
        Form2->close();
    });
    QCOMPARE(result, 0);
    QCOMPARE(shown, QWidgetList{Form2});
    QCOMPARE(ApplicationTitle::current(), ApplicationTitle::fromProgramPath(QCoreApplication::applicationFilePath()));
    // The title names the task-bar entry and is no part of any caption.
    QCOMPARE(Form2->windowIconText(), ApplicationTitle::current());
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

// The real start: the start window is painted before the other windows are
// made, and the message loop then makes them one at a time, in their order.
void StartUpTest::startWindowFirstThenTheOthersInOrder()
{
    Project1::destroyForms();
    Project1::createFormsShowingStartWindow();
    QVERIFY(Form2 && Form2->isVisible() && Form2->hasBeenPainted());
    QVERIFY(!Form1 && !Form3 && !Form4);
    QStringList made;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, &watcher, [&made] {
        const QString now = QString(Form1 ? QStringLiteral("1") : QString())
                            + (Form3 ? QStringLiteral("3") : QString())
                            + (Form4 ? QStringLiteral("4") : QString());
        if (made.isEmpty() || made.last() != now)
            made << now;
    });
    watcher.start();
    QTRY_VERIFY(Form4);
    watcher.stop();
    for (const QString &step : std::as_const(made))
        QVERIFY2(QStringLiteral("134").startsWith(step), qPrintable(made.join(QLatin1Char(' '))));
    QVERIFY(!Form1->isVisible() && !Form3->isVisible() && !Form4->isVisible());
}

// "Запуск" pressed the moment the start window is painted, before start-up has
// made the other windows: the main window is made and shown at once; the
// credits and search windows follow once it has been painted, and the engine
// starts after them.
void StartUpTest::enteringAtOnceShowsTheMainWindow()
{
    Project1::destroyForms();
    Project1::createFormsShowingStartWindow();
    QVERIFY(!Form1);
    QTest::mouseClick(control<QPushButton>(Form2, "BitBtn1"), Qt::LeftButton);
    QVERIFY(Form1);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    const auto view = [] { return Form1->findChild<HtmlView *>(QStringLiteral("WebBrowser1")); };
    QVERIFY(!view());
    QTRY_VERIFY(view());
    QVERIFY(Form3 && Form4);
    QTRY_COMPARE(view()->LocationURL(), QStringLiteral("about:blank"));
    QVERIFY(!Form3->isVisible() && !Form4->isVisible());
    Form1->hide();
}

void StartUpTest::keysBeforeTheFirstPaintActInTheRun_data()
{
    // The keys pressed while the start window appears; whether they enter
    // the main window (or leave the program).
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("enters");
    QTest::newRow("Space on Запуск") << QList<int>{Qt::Key_Space} << true;
    QTest::newRow("Tab, Space on Выход") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << false;
}

// Keys pressed before the start window's first paint are not lost to
// start-up and do not act before the run: "Выход" ends it, "Запуск" enters
// the main window and the start window stays hidden.
void StartUpTest::keysBeforeTheFirstPaintActInTheRun()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, enters);
    Project1::destroyForms();
    const KeysOnFirstShow pressing(keys);
    Project1::createFormsShowingStartWindow();
    // Once the main window has been up a while, the start window is looked
    // at and the main window closed, which ends the run.
    bool startShown = false;
    QElapsedTimer mainUp;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!Form1 || !Form1->isVisible())
            return;
        if (!mainUp.isValid())
            mainUp.start();
        if (mainUp.elapsed() < 300)
            return;
        watch.stop();
        startShown = Form2->isVisible();
        Form1->close();
    });
    watch.start(20);
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    stuck.start(60000);
    QCOMPARE(Project1::run(), 0);
    QCOMPARE(mainUp.isValid(), enters);
    QVERIFY(!startShown);
}

void StartUpTest::startWindowIsLaidOutAsDeclared()
{
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Электронный учебник"));
    QCOMPARE(Form2->size(), QSize(283, 208));
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
    QVERIFY(!(Form2->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(control<QLabel>(Form2, "Label1")->text(), QStringLiteral("Охрана труда и безопасность "));
    QCOMPARE(control<QLabel>(Form2, "Label2")->text(), QStringLiteral("жизнедеятельности"));
    const QFont font = control<QLabel>(Form2, "Label1")->font();
    QVERIFY(font.bold() && font.italic());
    QCOMPARE(font.pointSize(), 14);
    QCOMPARE(control<QPushButton>(Form2, "BitBtn1")->text(), QStringLiteral("Запуск"));
    QCOMPARE(control<QPushButton>(Form2, "BitBtn2")->text(), QStringLiteral("Выход"));
    QVERIFY(!control<QPushButton>(Form2, "BitBtn1")->icon().isNull());
    QVERIFY(!control<QPushButton>(Form2, "BitBtn2")->icon().isNull());
    QVERIFY(!Form2->windowIcon().isNull());
    Form2->show();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(Form2, "BitBtn1"));
    // Neither button is the window's default: Enter presses the one that has
    // the focus, and only that one is drawn as Enter's button.
    QVERIFY(!control<QPushButton>(Form2, "BitBtn2")->isDefault());
    // Esc does nothing: there is no cancel button.
    QTest::keyClick(Form2, Qt::Key_Escape);
    QVERIFY(Form2->isVisible());
    Form2->hide();
}

void StartUpTest::startPicturesLookAsTheirSources_data()
{
    QTest::addColumn<QIcon>("shown");
    QTest::addColumn<QIcon>("source");
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 64, 128}) {
        QTest::addRow("application icon, %d", size)
            << StartImages::applicationIcon() << QIcon(QStringLiteral(":/images/app.svg")) << size;
        QTest::addRow("window icon, %d", size)
            << StartImages::windowIcon() << QIcon(QStringLiteral(":/images/form2.svg")) << size;
    }
    QStyle *style = QApplication::style();
    const QIcon all = style->standardIcon(QStyle::SP_DialogYesToAllButton);
    const QIcon launch = all.isNull() ? style->standardIcon(QStyle::SP_DialogApplyButton) : all;
    const QIcon exit = style->standardIcon(QStyle::SP_DialogCloseButton);
    // The check mark is not square: at the button's own size its source picks
    // and scales another of its pictures, which only a real screen shows alike.
    QTest::newRow("Запуск, 32") << StartImages::launchGlyph() << launch << 32;
    QTest::newRow("Выход, 16") << StartImages::exitGlyph() << exit << 16;
    QTest::newRow("Выход, 32") << StartImages::exitGlyph() << exit << 32;
}

// The start window draws pictures rendered when the program was built; pixel
// for pixel they look as the SVG images and the style's glyphs would at every
// size the window system and the buttons ask for.
void StartUpTest::startPicturesLookAsTheirSources()
{
    QFETCH(QIcon, shown);
    QFETCH(QIcon, source);
    QFETCH(int, size);
    const auto pixels = [size](const QIcon &icon) {
        return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage expected = pixels(source);
    QVERIFY(!expected.isNull());
    QCOMPARE(pixels(shown), expected);
}

void StartUpTest::enteringShowsTheMainWindowForGood()
{
    ShowCounter startShows(Form2);
    bool mainShown = false;
    bool startHidden = false;
    const int result = runWith([&] {
        QTest::mouseClick(control<QPushButton>(Form2, "BitBtn1"), Qt::LeftButton);
        mainShown = Form1->isVisible();
        startHidden = !Form2->isVisible();
        QTimer::singleShot(500, Form1, [] { Form1->close(); });
    });
    QCOMPARE(result, 0);
    QVERIFY(mainShown);
    QVERIFY(startHidden);
    // Start-up showed it; nothing shows it again.
    QCOMPARE(startShows.shows, 0);
    QVERIFY(!Form2->isVisible());
}

void StartUpTest::leavingEndsTheRunWithoutTheMainWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Выход") << true;
    QTest::newRow("title-bar close") << false;
}

void StartUpTest::leavingEndsTheRunWithoutTheMainWindow()
{
    QFETCH(bool, byButton);
    ShowCounter mainShows(Form1);
    const int result = runWith([byButton] {
        if (byButton)
            QTest::mouseClick(control<QPushButton>(Form2, "BitBtn2"), Qt::LeftButton);
        else
            Form2->close();
    });
    QCOMPARE(result, 0);
    QCOMPARE(mainShows.shows, 0);
}

void StartUpTest::plainMessageBoxClosesWithItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void StartUpTest::plainMessageBoxClosesWithItsKeys()
{
    QFETCH(int, key);
    ApplicationTitle::set(QStringLiteral("Справка"));
    // The key alone must close the box: the watcher fails a box left open.
    ModalWatcher watcher([key](QWidget *box) {
        QVERIFY(QTest::qWaitForWindowActive(box));
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    MessageBoxes::showMessage(QStringLiteral("Невозможно!"));
    QVERIFY(watcher.seen().opened);
    QCOMPARE(watcher.seen().title, QStringLiteral("Справка"));
    QCOMPARE(watcher.seen().text, QStringLiteral("Невозможно!"));
    QCOMPARE(watcher.seen().icon, QMessageBox::NoIcon);
    QCOMPARE(watcher.seen().buttons, 1);
}

void StartUpTest::errorBoxShowsTheErrorText()
{
    ApplicationTitle::set(QStringLiteral("Назад"));
    ModalWatcher watcher([](QWidget *box) { box->close(); });
    MessageBoxes::showError(QStringLiteral("В журнале просмотра нет предыдущей страницы"));
    QCOMPARE(watcher.seen().title, QStringLiteral("Назад"));
    QCOMPARE(watcher.seen().text, QStringLiteral("В журнале просмотра нет предыдущей страницы."));
    QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
    QCOMPARE(watcher.seen().buttons, 1);
}

REGISTER_TEST(StartUpTest);
#include "tst_StartUp.moc"
