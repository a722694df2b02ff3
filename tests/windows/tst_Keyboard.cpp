/*
 * Sends synthetic keys, clicks and wheel turns to the main window, then checks which command ran,
 * which box opened, where the focus went and what zoom resulted. The helpers reach the window
 * through the global Form1 and the fixture's static accessors, so they work only between init()
 * and cleanup(). Tests name a place as a string: focusOn() clicks there, and focusedIn() gives the
 * widget that must then hold the focus. Command keys go to whatever QApplication::focusWidget()
 * returns, so a test waits for the focus to settle before it presses one. Where a key opens a
 * window, a ModalWatcher is set up beforehand to record and close it.
 */
#include "ApplicationTitle.h"
#include "HtmlDocument.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "Unit4.h"
#include "FormControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

QWidget *pageWidget()
{
    // The engine draws into the view's innermost focusable widget.
    QWidget *page = MainWindowFixture::view();
    // Focus given to a widget with a proxy lands on the proxy, so QApplication::focusWidget()
    // reports the end of this chain and not the view. A view without a proxy is returned itself.
    while (page->focusProxy())
        page = page->focusProxy();
    return page;
}

// Moves the focus by real clicks, as a user would. Any name other than "address" and "page" means
// the contents tree. The focus may arrive after the return, so callers wait for focusedIn().
void focusOn(const QString &place)
{
    if (place == QLatin1String("address")) {
        // The address box may be hidden, and the command shows it; the click then needs a visible
        // line edit to land on.
        Form1->ToolButton6Click();
        QTest::mouseClick(control<QComboBox>(Form1, "ComboBox1")->lineEdit(), Qt::LeftButton);
    } else if (place == QLatin1String("page")) {
        QTest::mouseClick(pageWidget(), Qt::LeftButton, {}, QPoint(50, 50));
    } else {
        // An item view takes its mouse events on the viewport, so the click goes there, although
        // the tree itself then holds the focus.
        QTest::mouseClick(MainWindowFixture::tree()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }
}

// Must tell places apart by the same names as focusOn(), with the same fallback to the tree; a
// place added to one has to be added to the other.
QWidget *focusedIn(const QString &place)
{
    // The click went to the line edit, but an editable combo box is its line edit's focus proxy,
    // so the box is what Qt reports as focused.
    if (place == QLatin1String("address"))
        return control<QComboBox>(Form1, "ComboBox1");
    if (place == QLatin1String("page"))
        return pageWidget();
    return MainWindowFixture::tree();
}

// The script is written as a function body: it has to return its value for the caller to get one.
QVariant evaluate(const QString &script)
{
    return PageFixture::evaluate(MainWindowFixture::view(), script);
}

// Closes a window that a command opened: the boxes with Esc, the others
// directly, as their own closing is not what is tested here.
void closeWindow(QWidget *opened)
{
    // Form4 is a global window of the program, so it is only hidden and stays usable; the file
    // dialog is rejected, which ends it with no file chosen.
    if (opened == Form4)
        Form4->hide();
    else if (auto *dialog = qobject_cast<QFileDialog *>(opened))
        dialog->reject();
    else
        QTest::keyClick(opened, Qt::Key_Escape);
}

// The factor is a floating-point number, so it is rounded: truncating 109.9999 would give 109
// where the tests expect 110.
int zoomPercent()
{
    return qRound(MainWindowFixture::view()->ZoomFactor() * 100);
}

// Qt counts the wheel in eighths of a degree, 120 to a usual notch; positive turns away from the
// user. QTest's mouse helpers are not used: the event is built by hand and sendEvent() delivers it
// before returning, so it can live on the stack.
void turnWheelOverPage(int angleDelta, Qt::KeyboardModifiers modifiers)
{
    QWidget *page = pageWidget();
    const QPointF at(50, 50);
    QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &wheel);
}

} // namespace

// The program used from the keyboard alone: every command's key, the page's
// zoom, the mouse's history buttons over the page, and Tab through the window.
class KeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuItemsShowTheirKeys();
    void noTwoCommandsShareAKey();
    // Qt Test calls a _data slot first, then runs the slot of the same name once for each row,
    // with init() and cleanup() around every run.
    void keysRunTheirMenuCommands_data();
    void keysRunTheirMenuCommands();
    void addressKeyShowsTheBoxWithTheFocus();
    void mouseHistoryButtonsOverThePage_data();
    void mouseHistoryButtonsOverThePage();
    void zoomKeysAndWheel_data();
    void zoomKeysAndWheel();
    void zoomHoldsForTheNextPagesAndIsTold();
    void tabGoesRoundTheWindowThroughThePage();
    void fileDialogSpeaksRussian();

private:
    // Held by pointer so that every run gets a newly built window; its pages member writes the
    // test pages to disk.
    std::unique_ptr<MainWindowFixture> m_main;
};

void KeyboardTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    // Without an active window QApplication::focusWidget() is null and the keys would have no
    // target. Activation is asynchronous, hence the wait; if it fails here, Qt Test skips the test
    // itself.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void KeyboardTest::cleanup()
{
    m_main.reset();
}

void KeyboardTest::menuItemsShowTheirKeys()
{
    // Object name to key, in portable text so that the interface language does not matter. An
    // empty string means the item must be there and have no key.
    const QMap<QString, QString> keys{
        {"N2", "Ctrl+O"}, {"N3", "Ctrl+P"}, {"N4", "Ctrl+Q"},
        {"N6", "Alt+Left"}, {"N7", "Alt+Right"}, {"N8", "F5"}, {"N9", "Ctrl+L"}, {"N13", "Ctrl+F"},
        {"N11", ""}, {"N12", "F1"}, {"N14", ""},
        // The study commands beside the declared menu.
        {"ReadAloud", "F8"}, {"ReadAloudPause", "Ctrl+F8"}, {"ReadAloudStop", "Shift+F8"},
        {"ReadAloudSlower", "Ctrl+F7"}, {"ReadAloudFaster", "Ctrl+F9"}, {"ReadAloudVoices", ""},
        {"TermsAction", "Ctrl+T"}, {"SelfCheckAction", "Ctrl+K"},
        {"BookmarkPage", "Ctrl+D"}, {"AddNote", "Ctrl+Shift+D"}, {"ShowNotes", "Ctrl+B"},
        {"SaveNotes", "Ctrl+S"}, {"OpenNotes", ""},
    };
    QMap<QString, QString> shown;
    for (QAction *menu : control<QMenuBar>(Form1, "MainMenu1")->actions()) {
        for (QAction *item : menu->menu()->actions()) {
            // Every item named N and digits is collected, listed or not, so a new one without an
            // entry above fails the comparison. Other items count only when listed, and a listed
            // item that is gone from the menus fails too.
            if (QRegularExpression(QStringLiteral("^N\\d+$")).match(item->objectName()).hasMatch()
                || keys.contains(item->objectName()))
                shown.insert(item->objectName(), item->shortcut().toString(QKeySequence::PortableText));
        }
    }
    QCOMPARE(shown, keys);
}

// Every key of the main window runs one command: a key two commands share
// would run neither (Qt calls it ambiguous and drops it).
void KeyboardTest::noTwoCommandsShareAKey()
{
    QMap<QString, QString> commandOfKey;
    QStringList shared;
    // The search takes in actions at any depth under the window, including those that stand in no
    // menu.
    for (QAction *action : Form1->findChildren<QAction *>()) {
        for (const QKeySequence &key : action->shortcuts()) {
            const QString text = key.toString(QKeySequence::PortableText);
            // An action is known by its object name, or by its text if it has none; two actions
            // with the same one count as a single command and may share a key.
            const QString command = action->objectName().isEmpty() ? action->text() : action->objectName();
            if (commandOfKey.contains(text) && commandOfKey.value(text) != command)
                shared << text + QStringLiteral(": ") + commandOfKey.value(text) + QStringLiteral(", ") + command;
            // The latest holder replaces the earlier one, so a key held by A, B and C is reported
            // as A, B and then B, C.
            commandOfKey.insert(text, command);
        }
    }
    QCOMPARE(shared, QStringList());
}

void KeyboardTest::keysRunTheirMenuCommands_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("item");
    // An empty class name here means that the command must open no window at all.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // These refusals are what a freshly built window answers: no page has been opened, so there is
    // no history to step through and nothing to print.
    const QString impossible = QStringLiteral("Невозможно!");
    const QString help = QStringLiteral("Обратитесь к автору! Справка не готова");
    const QString nothingToPrint = QStringLiteral("Нет информация для печати!");
    // Seven keys in three places give 21 rows, tagged like "Alt+Left in the tree". The place
    // matters because Qt offers a key to the focused widget before it treats it as a shortcut, so
    // a key can work in one control and be swallowed in another.
    for (const QString focus : {"tree", "page", "address"}) {
        const QByteArray in = " in the " + focus.toLatin1();
        QTest::newRow("Alt+Left" + in) << QKeySequence(Qt::ALT | Qt::Key_Left) << focus << "N6"
                                       << "QMessageBox" << "Назад" << impossible;
        QTest::newRow("Alt+Right" + in) << QKeySequence(Qt::ALT | Qt::Key_Right) << focus << "N7"
                                        << "QMessageBox" << "Вперед" << impossible;
        QTest::newRow("Ctrl+P" + in) << QKeySequence(Qt::CTRL | Qt::Key_P) << focus << "N3"
                                     << "QMessageBox" << "Печать" << nothingToPrint;
        QTest::newRow("F1" + in) << QKeySequence(Qt::Key_F1) << focus << "N12"
                                 << "QMessageBox" << "Справка" << help;
        QTest::newRow("Ctrl+F" + in) << QKeySequence(Qt::CTRL | Qt::Key_F) << focus << "N13"
                                     << "TForm4" << "Поисковое окно" << "";
        QTest::newRow("Ctrl+O" + in) << QKeySequence(Qt::CTRL | Qt::Key_O) << focus << "N2"
                                     << "QFileDialog" << "Открыть" << "";
        QTest::newRow("F5" + in) << QKeySequence(Qt::Key_F5) << focus << "N8" << "" << "" << "";
    }
}

// The key goes to the focused control, as the platform delivers it; the
// menu item it belongs to runs, with its box.
void KeyboardTest::keysRunTheirMenuCommands()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, text);

    focusOn(focus);
    // A key sent before the click's focus change has settled would test the wrong control.
    QTRY_COMPARE(QApplication::focusWidget(), focusedIn(focus));
    auto *action = Form1->findChild<QAction *>(item);
    QSignalSpy ran(action, &QAction::triggered);
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    // The spies and the watcher have to exist before the key is pressed: a command that runs a
    // modal box holds up the key press until somebody closes that box.
    ModalWatcher watcher(&closeWindow);
    QTest::keySequence(QApplication::focusWidget(), key);
    QTRY_COMPARE(ran.count(), 1);
    if (window.isEmpty()) {
        // Refresh: the shown page loads again.
        QTRY_VERIFY(loads.count() > 0);
        // Checked after the reload has been seen, which gives an unwanted box time to appear.
        QVERIFY(!watcher.seen().opened);
        return;
    }
    // Waits for both halves, a window that was seen and no modal one left, so that the record is
    // complete and nothing stays open for the next run.
    QTRY_VERIFY(watcher.seen().opened && !QApplication::activeModalWidget());
    QCOMPARE(watcher.seen().className, window);
    QCOMPARE(watcher.seen().title, title);
    QCOMPARE(watcher.seen().text, text);
    // The earlier wait ends as soon as the count reaches 1; this second look catches a key that
    // ran the command twice.
    QCOMPARE(ran.count(), 1);
}

void KeyboardTest::addressKeyShowsTheBoxWithTheFocus()
{
    focusOn(QStringLiteral("page"));
    QTRY_COMPARE(QApplication::focusWidget(), pageWidget());
    // Makes sure the box starts hidden, or the check after the key would prove nothing.
    QVERIFY(!control<QComboBox>(Form1, "ComboBox1")->isVisible());
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QVERIFY(control<QComboBox>(Form1, "ComboBox1")->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), control<QComboBox>(Form1, "ComboBox1"));
    // Typing goes straight into the box, and Enter opens what was typed.
    const QString page = m_main->pages.writePage(3, QStringLiteral("<p>адрес</p>"));
    QTest::keyClicks(QApplication::focusWidget(), page);
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QUrl::fromLocalFile(page).toString());
}

void KeyboardTest::mouseHistoryButtonsOverThePage_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("back") << Qt::BackButton << "Назад";
    QTest::newRow("forward") << Qt::ForwardButton << "Вперед";
}

// The buttons run Back and Forward with their guard: on the blank page they
// refuse with the command's box; elsewhere they step through the history.
void KeyboardTest::mouseHistoryButtonsOverThePage()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, title);
    {
        // The inner block ends the watcher before the page loads below begin.
        ModalWatcher watcher([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        QTest::mouseClick(pageWidget(), button, {}, QPoint(50, 50));
        QTRY_VERIFY(watcher.seen().opened && !QApplication::activeModalWidget());
        QCOMPARE(watcher.seen().title, title);
        QCOMPARE(watcher.seen().text, QStringLiteral("Невозможно!"));
        // The application title set for the box is still in place after the box has closed.
        QCOMPARE(ApplicationTitle::current(), title);
    }
    const QString first = m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    const QString second = m_main->pages.writePage(2, QStringLiteral("<p>2</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), first));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), second));
    // Forward needs a page ahead of it. After both loads the view is on the second page; one step
    // back puts it on the first, so the click must lead to the second. For Back the view stays on
    // the second, and the click must lead to the first.
    if (button == Qt::ForwardButton)
        QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { QVERIFY(MainWindowFixture::view()->GoBack().ok()); }));
    const QString expected = button == Qt::BackButton ? first : second;
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [button] {
        QTest::mouseClick(pageWidget(), button, {}, QPoint(50, 50));
    }));
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QUrl::fromLocalFile(expected).toString());
    // One step for one click: the engine took no step of its own.
    QTest::qWait(300);
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QUrl::fromLocalFile(expected).toString());
}

void KeyboardTest::zoomKeysAndWheel_data()
{
    QTest::addColumn<int>("zoomedInBefore");
    QTest::addColumn<std::function<void()>>("use");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("percent");

    // The table is filled before init() has built a window, so the rows hold functions that look
    // up the focused widget or the page only when they are called.
    const auto key = [](QKeyCombination combination) {
        return std::function<void()>([combination] {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(combination));
        });
    };
    const auto wheel = [](int angleDelta) {
        return std::function<void()>([angleDelta] { turnWheelOverPage(angleDelta, Qt::ControlModifier); });
    };
    QTest::newRow("Ctrl+plus") << 0 << key(Qt::CTRL | Qt::Key_Plus) << 1 << 110;
    // The steps are not even tens: 100 goes to 110, then to 125.
    QTest::newRow("Ctrl+equals") << 0 << key(Qt::CTRL | Qt::Key_Equal) << 2 << 125;
    // More presses than there are steps, so the zoom must stop at its limit and not run past it.
    QTest::newRow("Ctrl+plus up to the largest") << 0 << key(Qt::CTRL | Qt::Key_Plus) << 15 << 300;
    QTest::newRow("Ctrl+minus") << 0 << key(Qt::CTRL | Qt::Key_Minus) << 1 << 90;
    QTest::newRow("Ctrl+minus down to the smallest") << 0 << key(Qt::CTRL | Qt::Key_Minus) << 10 << 50;
    QTest::newRow("Ctrl+0 after zooming in") << 2 << key(Qt::CTRL | Qt::Key_0) << 1 << 100;
    QTest::newRow("Ctrl+wheel away, one notch") << 0 << wheel(120) << 1 << 110;
    // A single event worth two notches takes two steps, 100 to 90 to 80.
    QTest::newRow("Ctrl+wheel towards, two notches") << 0 << wheel(-240) << 1 << 80;
    // Parts of a notch add up: 60 and 60 make 120 and one step to 110, and the third 60 is not
    // enough for another.
    QTest::newRow("Ctrl+wheel in half notches") << 0 << wheel(60) << 3 << 110;
    QTest::newRow("Ctrl+wheel beyond the largest") << 0 << wheel(120) << 20 << 300;
}

void KeyboardTest::zoomKeysAndWheel()
{
    QFETCH(int, zoomedInBefore);
    QFETCH(std::function<void()>, use);
    QFETCH(int, times);
    QFETCH(int, percent);
    focusOn(QStringLiteral("page"));
    QTRY_COMPARE(QApplication::focusWidget(), pageWidget());
    for (int i = 0; i < zoomedInBefore; ++i)
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Two presses lead to 125. The check knows no other starting count, so a row with a different
    // one needs its value added here.
    QCOMPARE(zoomPercent(), zoomedInBefore ? 125 : 100);
    for (int i = 0; i < times; ++i)
        use();
    QCOMPARE(zoomPercent(), percent);
    // The message names the zoom in force even when the last press changed nothing, as in the rows
    // that run into a limit.
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), QStringLiteral("Масштаб: %1 %").arg(percent));
    // The engine zooms by no steps of its own afterwards.
    QTest::qWait(300);
    QCOMPARE(zoomPercent(), percent);
}

void KeyboardTest::zoomHoldsForTheNextPagesAndIsTold()
{
    const QString first = m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    const QString second = m_main->pages.writePage(2, QStringLiteral("<p>2</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), first));
    // Measured at 100 %, before any zooming, as the base for the halved width below.
    const int width = evaluate(QStringLiteral("return window.innerWidth;")).toInt();
    // With the focus in the tree, the keys must still zoom the page.
    focusOn(QStringLiteral("tree"));
    for (int i = 0; i < 5; ++i)
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(zoomPercent(), 200);
    // The wheel without Ctrl scrolls and leaves the zoom alone.
    turnWheelOverPage(120, Qt::NoModifier);
    QCOMPARE(zoomPercent(), 200);
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), second));
    QCOMPARE(zoomPercent(), 200);
    // The page is laid out at twice the size: half as many CSS pixels across.
    QTRY_COMPARE(evaluate(QStringLiteral("return window.innerWidth;")).toInt(),
                 width / 2);
    // The notice goes after a moment, and the view's own status comes back.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), QStringLiteral("Масштаб: 100 %"));
    // Ten seconds in place of the usual five, since the notice must first run out.
    QTRY_COMPARE_WITH_TIMEOUT(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), QStringLiteral("Готово"), 10000);
}

void KeyboardTest::tabGoesRoundTheWindowThroughThePage()
{
    // The two links are the page's only Tab stops, so one Tab moves from the first to the last and
    // the next one leaves the page.
    const QString page = m_main->pages.writePage(1, QStringLiteral("<p><a id=\"first\" href=\"#a\">первая</a> и <a id=\"last\" href=\"#b\">вторая</a></p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    Form1->ToolButton6Click();
    QTRY_COMPARE(QApplication::focusWidget(), control<QComboBox>(Form1, "ComboBox1"));
    // Top to bottom, left to right: the address box, the contents, the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), MainWindowFixture::tree());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), pageWidget());
    // Into the page's first link, and from the last one out of the page,
    // round to the start.
    QTRY_COMPARE(evaluate(QStringLiteral("return document.activeElement.id;")).toString(), QStringLiteral("first"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(evaluate(QStringLiteral("return document.activeElement.id;")).toString(), QStringLiteral("last"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), control<QComboBox>(Form1, "ComboBox1"));
    // And back again with Shift+Tab, into the page's last link.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), pageWidget());
    QTRY_COMPARE(evaluate(QStringLiteral("return document.activeElement.id;")).toString(), QStringLiteral("last"));
    // The box hidden, Tab goes between the contents and the page only.
    QTest::mouseClick(MainWindowFixture::tree()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The click on the contents is what hides the box.
    QVERIFY(!control<QComboBox>(Form1, "ComboBox1")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), pageWidget());
}

void KeyboardTest::fileDialogSpeaksRussian()
{
    // A folder in the dialog's list, whose kind the list tells.
    m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    QMap<QString, QString> labels;
    QStringList buttons;
    QString folderKind;
    // Everything is read inside the callback, while the dialog is open; the comparisons come after
    // it has closed.
    ModalWatcher watcher([&](QWidget *opened) {
        if (auto *files = opened->findChild<QFileSystemModel *>()) {
            // Column 2 of QFileSystemModel is the kind of the entry, after name and size.
            const QModelIndex folder = files->index(QDir(m_main->pages.path()).filePath(QStringLiteral("Data")), 2);
            // The model gathers file details in the background, so the kind may be empty at first.
            QTRY_VERIFY(!files->data(folder).toString().isEmpty());
            folderKind = files->data(folder).toString();
        }
        // These are the object names inside Qt's own dialog. A label that is not found stays out
        // of the map, and its comparison below then fails against an empty string.
        for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            if (auto *label = opened->findChild<QLabel *>(QLatin1String(name)))
                labels.insert(QLatin1String(name), label->text());
        }
        if (auto *box = opened->findChild<QDialogButtonBox *>()) {
            // The ampersand only marks the access key, so it is taken out of the copied text.
            for (QAbstractButton *button : box->buttons())
                buttons << button->text().remove(QLatin1Char('&'));
        }
        closeWindow(opened);
    });
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QTRY_VERIFY(watcher.seen().opened && !QApplication::activeModalWidget());
    QCOMPARE(watcher.seen().className, QStringLiteral("QFileDialog"));
    QCOMPARE(labels.value("lookInLabel"), QStringLiteral("Перейти к:"));
    QCOMPARE(labels.value("fileNameLabel").remove(QLatin1Char('&')), QStringLiteral("Имя файла:"));
    QCOMPARE(labels.value("fileTypeLabel").remove(QLatin1Char('&')), QStringLiteral("Типы файлов:"));
    // The order of a button box depends on the platform's style. Sorted, "Открыть" comes before
    // "Отмена", as к precedes м.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Открыть", "Отмена"}));
    QCOMPARE(folderKind, QStringLiteral("Папка"));
}

REGISTER_TEST(KeyboardTest);
#include "tst_Keyboard.moc"
