#include "ApplicationTitle.h"
#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "Unit3.h"
#include "Unit4.h"
#include "X11.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>

namespace {

// A caption as the window manager shows it in the title bar.
QString titleBarText(const QWidget *window)
{
    // The window manager writes this property itself, so it tells what is shown rather than what
    // was asked for. It reads as empty until it is set, which is why captionsOfEveryWindow() polls
    // it.
    return X11::text(window, "_NET_WM_VISIBLE_NAME");
}

// Presses a key once the window has the focus, as a user waits for it.
void pressIn(QWidget *window, quint32 key)
{
    // The key goes to the window that holds the X focus, so sending it earlier could press it in
    // the window behind.
    if (!QTest::qWaitForWindowActive(window, X11::Patience))
        qWarning("%s did not get the focus", qPrintable(window->windowTitle()));
    X11::pressKey(key);
}

// A window's title as Qt holds it, beside the text the window manager shows for it;
// captionsReadAsDesigned() requires the two to be equal.
struct Caption
{
    QString designed;
    QString shown;
};

} // namespace

// The main window and the windows it opens, on a real X server under a
// window manager, used with the real keyboard and pointer.
class DesktopMainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainWindowIsMaximised();
    void enterInTheAddressBoxNavigates_data();
    void enterInTheAddressBoxNavigates();
    void captionsReadAsDesigned_data();
    void captionsReadAsDesigned();
    void boxesShowTheirWholeCaption_data();
    void boxesShowTheirWholeCaption();
    void draggingTheSplitterResizesOrShutsTheTree_data();
    void draggingTheSplitterResizesOrShutsTheTree();

private:
    // Answers the box a command opens with Enter.
    static void answerBoxOf(QAction *command);
    // Opens every window the main window leads to and reads its caption.
    static QList<Caption> captionsOfEveryWindow();

    std::unique_ptr<DesktopSession> m_session;
};

void DesktopMainWindowTest::init()
{
    m_session = std::make_unique<DesktopSession>();
    QVERIFY(m_session->enter());
}

void DesktopMainWindowTest::cleanup()
{
    // Must happen before the next init(): the forms are global, and a session destroyed after its
    // successor was built would take down the successor's forms.
    m_session.reset();
}

void DesktopMainWindowTest::answerBoxOf(QAction *command)
{
    ModalWatcher watcher([](QWidget *box) { pressIn(box, X11::Return); });
    X11::click(DesktopSession::toolButton(command));
    // Both parts are needed: before the box opens there is no modal window either.
    QTRY_VERIFY_WITH_TIMEOUT(watcher.seen().opened && !QApplication::activeModalWidget(), X11::Patience);
}

void DesktopMainWindowTest::mainWindowIsMaximised()
{
    QTRY_VERIFY_WITH_TIMEOUT(X11::isMaximised(X11::windowOf(Form1)), X11::Patience);
    // frameGeometry() and workArea() both give an empty rectangle when the server has no answer,
    // and two empty ones would compare equal below.
    QVERIFY(X11::workArea().isValid());
    QTRY_COMPARE_WITH_TIMEOUT(X11::frameGeometry(Form1), X11::workArea(), X11::Patience);
    QVERIFY(Form1->windowState() & Qt::WindowMaximized);
}

void DesktopMainWindowTest::enterInTheAddressBoxNavigates_data()
{
    // {dir} stands for the textbook folder, the current directory.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint32>("key");
    // Two keys and four ways to write an address make eight rows.
    const std::pair<const char *, quint32> keys[] = {{"Enter", X11::Return}, {"keypad Enter", X11::KeypadEnter}};
    for (const auto &[keyName, key] : keys) {
        QTest::addRow("absolute path, %s", keyName) << "{dir}/Data/uch/70.htm" << key;
        QTest::addRow("relative path, %s", keyName) << "Data/uch/70.htm" << key;
        QTest::addRow("file address, %s", keyName) << "file://{dir}/Data/uch/70.htm" << key;
        QTest::addRow("about:blank, %s", keyName) << "about:blank" << key;
    }
}

void DesktopMainWindowTest::enterInTheAddressBoxNavigates()
{
    QFETCH(QString, typed);
    QFETCH(quint32, key);
    HtmlView *view = Form1->webBrowser();
    const QString page = m_session->pages.writePage(70, QStringLiteral("<p>семьдесят</p>"));
    typed.replace(QStringLiteral("{dir}"), m_session->pages.path());
    // The session already shows the blank page, so a real page is opened first and the typed
    // address has somewhere to lead away from.
    const bool toBlank = typed == QLatin1String("about:blank");
    if (toBlank)
        QVERIFY(PageFixture::navigate(view, page));

    // "Интернет", then a click into the box, as a user reaches it.
    auto *box = control<QComboBox>(Form1, "ComboBox1");
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton6")));
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), X11::Patience);
    X11::click(box->lineEdit());
    // An editable combo box may hold the focus itself or through its line edit; either will do.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()),
                             X11::Patience);
    // The text is typed by Qt straight into the focused widget; the key under test, sent below,
    // takes the way through the X server.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(box->currentText(), typed);

    QVERIFY(PageFixture::loadWith(view, [key] { X11::pressKey(key); }));
    // The three ways to write the path must end at one address: both "Data/uch/70.htm" and the
    // absolute path become the file's URL.
    QCOMPARE(view->LocationURL(), toBlank ? typed : QUrl::fromLocalFile(page).toString());
    // An editable combo box by default adds the entered text to its list on Enter; here the list
    // must stay empty.
    QCOMPARE(box->count(), 0);
}

QList<Caption> DesktopMainWindowTest::captionsOfEveryWindow()
{
    QList<Caption> captions;
    // Appends in the order of the calls, and captionsReadAsDesigned() expects that order: main
    // window, search, find, confirmation, credits.
    const auto read = [&captions](QWidget *window) {
        if (!QTest::qWaitFor([window] { return !titleBarText(window).isEmpty(); }, X11::Patience))
            qWarning("the window manager shows no caption");
        captions.append({window->windowTitle(), titleBarText(window)});
    };
    read(Form1);

    // Runs while the search window is open, and walks through the find dialog and the confirmation
    // before that window closes.
    ModalWatcher search([&](QWidget *window) {
        read(window);
        if (!QTest::qWaitForWindowActive(window, X11::Patience))
            qWarning("the search window did not get the focus");
        // The engine's find dialog, from the search window's third kind.
        QTest::mouseClick(control<QRadioButton>(Form4, "RadioButton2"), Qt::LeftButton);
        control<QLineEdit>(Form4, "Edit1")->setText(QStringLiteral("шум"));
        QTest::mouseClick(control<QPushButton>(Form4, "BitBtn1"), Qt::LeftButton);
        QWidget *find = nullptr;
        // Cleared on each poll, so a dialog seen earlier but no longer visible is not kept.
        const bool found = QTest::qWaitFor([&find] {
            find = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("FindDialog") && widget->isVisible())
                    find = widget;
            }
            return find != nullptr;
        }, X11::Patience);
        if (found) {
            read(find);
            qobject_cast<QDialog *>(find)->reject();
        }
        ModalWatcher confirm([&](QWidget *box) {
            read(box);
            pressIn(box, X11::Return);
        });
        // The search window is still on the screen at this point; the watcher must pass it over
        // and take the box that closing it brings up.
        confirm.ignoreUntilShown(window);
        window->close();
    });
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton7")));
    // The window is hidden once the confirmation has been answered, so this covers the whole
    // nested sequence.
    if (!QTest::qWaitFor([&search] { return search.seen().opened && !Form4->isVisible(); }, 30000))
        qWarning("the search window did not open and close");

    ModalWatcher credits([&](QWidget *window) {
        read(window);
        window->close();
    });
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton8")));
    if (!QTest::qWaitFor([&credits] { return credits.seen().opened && !Form3->isVisible(); }, 30000))
        qWarning("the credits window did not open and close");
    return captions;
}

void DesktopMainWindowTest::captionsReadAsDesigned_data()
{
    QTest::addColumn<bool>("afterHelp");
    QTest::newRow("at the start") << false;
    QTest::newRow("after Help changed the title") << true;
}

void DesktopMainWindowTest::captionsReadAsDesigned()
{
    QFETCH(bool, afterHelp);
    // Help changes the application's title; the second row shows that the windows' own captions do
    // not follow it.
    if (afterHelp) {
        answerBoxOf(control<QAction>(Form1, "ToolButton11"));
        QCOMPARE(ApplicationTitle::current(), QStringLiteral("Справка"));
    }
    const QList<Caption> captions = captionsOfEveryWindow();
    QStringList designed;
    for (const Caption &caption : captions) {
        designed << caption.designed;
        QCOMPARE(caption.shown, caption.designed);
    }
    // The loop proved that shown and held captions agree; this pins the held ones to fixed texts,
    // and their number and order with them.
    QCOMPARE(designed, (QStringList{"Главное окно", "Поисковое окно", "Найти", "Confirm", "Автор"}));
    // The title names the program's task-bar entry instead.
    QCOMPARE(X11::text(Form1, "_NET_WM_ICON_NAME"), ApplicationTitle::current());
}

void DesktopMainWindowTest::boxesShowTheirWholeCaption_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Назад") << "ToolButton2";
    QTest::newRow("Вперед") << "ToolButton3";
    QTest::newRow("Печать") << "ToolButton4";
    QTest::newRow("Справка") << "ToolButton11";
    QTest::newRow("Confirm") << "ToolButton7";
}

void DesktopMainWindowTest::boxesShowTheirWholeCaption()
{
    QFETCH(QString, command);
    int width = 0;
    int needed = 0;
    QString caption;
    const auto measure = [&](QWidget *box) {
        // On a busy machine the box is measured only once the window manager
        // has framed it and the server has its size.
        if (!QTest::qWaitFor([box] { return X11::titleBarHeight(box) > 0 && X11::frameGeometry(box).width() > 1; },
                             X11::Patience))
            qWarning("the window manager gave the box no title bar");
        caption = titleBarText(box);
        // The title bar holds the caption beside the window menu's icon and
        // three buttons, each about as wide as the bar is high, and the gaps
        // between them.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        needed = QFontMetrics(font).horizontalAdvance(box->windowTitle()) + 5 * X11::titleBarHeight(box);
        width = X11::frameGeometry(box).width();
        pressIn(box, X11::Return);
    };
    ModalWatcher box(measure);
    std::unique_ptr<ModalWatcher> confirm;
    if (command == QLatin1String("ToolButton7")) {
        // The search window's confirmation, when it closes.
        box.ignoreUntilShown(Form4);
        confirm = std::make_unique<ModalWatcher>([](QWidget *window) { window->close(); });
    }
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, qPrintable(command))));
    QTRY_VERIFY_WITH_TIMEOUT(box.seen().opened && !QApplication::activeModalWidget(), X11::Patience);
    QVERIFY(needed > 0);
    QCOMPARE(caption, box.seen().title);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 wide, the caption needs %2").arg(width).arg(needed)));
}

void DesktopMainWindowTest::draggingTheSplitterResizesOrShutsTheTree_data()
{
    // Where the drag leaves the tree's edge, and the tree's width then.
    QTest::addColumn<int>("draggedTo");
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 120 << 120;
    QTest::newRow("at the least width") << 30 << 30;
    QTest::newRow("just below it") << 29 << 0;
    QTest::newRow("below it") << 20 << 0;
    QTest::newRow("far below it") << 16 << 0;
    QTest::newRow("almost shut") << 3 << 0;
}

void DesktopMainWindowTest::draggingTheSplitterResizesOrShutsTheTree()
{
    QFETCH(int, draggedTo);
    QFETCH(int, width);
    auto *splitter = control<QSplitter>(Form1, "Splitter1");
    QWidget *handle = splitter->handle(1);
    const int before = splitter->sizes().value(0);
    QVERIFY(before > 100);
    // The pointer takes the handle at its middle; the tree's edge follows it
    // by that much.
    const QPoint grip = handle->rect().center();
    const QPoint from = handle->mapToGlobal(grip);
    const QPoint to = splitter->mapToGlobal(QPoint(draggedTo + grip.x(), handle->mapTo(splitter, grip).y()));
    X11::drag(from, to);
    QTRY_COMPARE_WITH_TIMEOUT(splitter->sizes().value(0), width, X11::Patience);
    // The tree shows that wide, and the page takes the rest beyond the handle.
    QCOMPARE(control<QWidget>(Form1, "TreeView1")->visibleRegion().boundingRect().width(), width);
    QCOMPARE(control<QWidget>(Form1, "WebBrowser1Host")->x(), width + splitter->handleWidth());
}

REGISTER_TEST(DesktopMainWindowTest);
#include "tst_DesktopMainWindow.moc"
