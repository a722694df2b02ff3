/*
 * Drives the main window through its tool-bar buttons, menu items, address box and keys, and
 * checks what a user would see: modal boxes, the application title, the page in the view, the
 * status and progress bars. Qt Test runs init() before and cleanup() after every test function and
 * data row, so each case gets its own fixture and then reaches the windows through globals such as
 * Form1. A function ending in _data fills the rows that its namesake reads with QFETCH. Modal
 * windows are answered by a ModalWatcher, which has to exist before the command runs; its callback
 * acts on the window, and seen() is read afterwards. Page loads are waited for, with spies set up
 * before the step that starts the load.
 */
#include "ApplicationTitle.h"
#include "FormControls.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "PrintPreviewProbe.h"
#include "TestRegistry.h"
#include "UrlOpenerSpy.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The main window's tool bar and menu commands, used as a student would.
class MainWindowCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowIsLaidOutAsDeclared();
    void refusalsOnTheBlankPage_data();
    void refusalsOnTheBlankPage();
    void backReturnsToTheBlankPageThenRefuses();
    void forwardIsRefusedOnTheBlankPageDespiteHistory();
    void forwardWithoutHistoryShowsTheViewsError();
    void titleStaysAfterHelp();
    void menuItemsRunTheirCommands_data();
    void menuItemsRunTheirCommands();
    void openThenCancelEmptiesTheAddressBox();
    void openShowsThePickedFileAndKeepsTheDirectory();
    void openListsSizesAndDatesInRussian_data();
    void openListsSizesAndDatesInRussian();
    void addressBoxComesAndGoes();
    void enterInTheAddressBoxNavigates_data();
    void enterInTheAddressBoxNavigates();
    void typedTextWithoutSchemeGoesWhereItReads_data();
    void typedTextWithoutSchemeGoesWhereItReads();
    void progressAndStatusFollowALoad();
    void failedLoadIsNotReportedReady();
    void pipeOpenedOrTypedIsRefusedInWords_data();
    void pipeOpenedOrTypedIsRefusedInWords();
    void statusBarShowsTheHoveredLink();
    void printOpensThePreviewOfAPage();
    void modalWindowsBlockTheMainWindow_data();
    void modalWindowsBlockTheMainWindow();
    void modalWindowsAreHiddenNotDestroyed();
    void exitEndsTheRun_data();
    void exitEndsTheRun();

private:
    // Runs a command that shows one modal box, answers it, and returns what it showed.
    static ModalWatcher::Seen answerBoxOf(const std::function<void()> &command);

    // Lives from init() to cleanup(). Its pages member is the folder in which the tests write the
    // HTML files they load.
    std::unique_ptr<MainWindowFixture> m_main;
};

void MainWindowCommandsTest::init()
{
    // Many tests compare the address with about:blank without navigating first, so the fixture has
    // to leave the view on the blank page.
    m_main = std::make_unique<MainWindowFixture>();
}

void MainWindowCommandsTest::cleanup()
{
    // Destroyed here rather than by the next assignment in init(): make_unique would build the new
    // fixture first, and two main windows would then exist side by side.
    m_main.reset();
}

// The watcher presses Return on the box, which activates its default button. A box that never
// appears gives no failure here, just a warning; the caller's comparison of the returned title or
// text is what fails then. QVERIFY is no option in this function, because it expands to a bare
// return and the function returns a value.
ModalWatcher::Seen MainWindowCommandsTest::answerBoxOf(const std::function<void()> &command)
{
    ModalWatcher watcher([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    command();
    // Waits for both halves, the box having opened and no modal window being left, so that the
    // caller's next step does not run while the main window is still blocked.
    if (!QTest::qWaitFor([&] { return watcher.seen().opened && !QApplication::activeModalWidget(); }))
        qWarning("the box did not open and close");
    return watcher.seen();
}

void MainWindowCommandsTest::windowIsLaidOutAsDeclared()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Главное окно"));
    // The state is a set of flags, so the one of interest is masked out; an equality test would
    // break as soon as another flag was set beside it.
    QVERIFY(Form1->windowState() & Qt::WindowMaximized);
    // Compared as a whole list further down, so a missing, an extra or a moved button fails, not
    // just a wrong caption.
    const QStringList captions{"Открыть", "Назад", "Вперед", "Обновить", "Интернет",
                               "Печать", "Поиск", "Программа", "Справка", "Читать вслух", "Выход"};
    QStringList shown;
    // actions() returns separators too. One added to the bar would fail here, as it has neither a
    // caption nor an icon.
    for (QAction *action : control<QToolBar>(Form1, "ToolBar1")->actions()) {
        shown << action->text();
        QVERIFY(!action->icon().isNull());
        QWidget *button = MainWindowFixture::toolButton(action);
        // The action and its button carry the same object name, so a lookup by name needs the
        // type, as in findChild<QAction *>, to tell the two apart.
        QCOMPARE(button->objectName(), action->objectName());
        // Lower bounds, not exact sizes: a wider font may stretch a button without failing the
        // test.
        QVERIFY(button->width() >= 66 && button->height() >= 36);
    }
    QCOMPARE(shown, captions);
    QCOMPARE(control<QAction>(Form1, "ToolButton1")->toolTip(), QStringLiteral("Ашу"));
    // No caption gains an underlined accelerator (the items' keys are the
    // keyboard's test).
    int items = 0;
    for (QAction *menu : control<QMenuBar>(Form1, "MainMenu1")->actions()) {
        // Checked before the «Вид» menu is skipped, so that menu's own title must be free of
        // accelerators as well.
        QVERIFY(!menu->text().contains(QLatin1Char('&')));
        // The «Вид» menu has no pictures; its own test reads it
        // (tst_ReadingViewWindows).
        if (menu->menu()->objectName() == QLatin1String("ViewMenu"))
            continue;
        // The name has to be N followed by digits and nothing else: "N6" and "N14" are checked, a
        // name such as "ViewMenu" is passed over.
        for (QAction *item : menu->menu()->actions()) {
            // Items the program adds beyond the declared menu are not counted.
            if (!QRegularExpression(QStringLiteral("^N\\d+$")).match(item->objectName()).hasMatch())
                continue;
            ++items;
            QVERIFY(!item->text().contains(QLatin1Char('&')));
            QVERIFY(!item->icon().isNull());
        }
    }
    // The count keeps the loop honest: if the object names changed and no item matched the
    // pattern, the checks above would pass without having looked at anything.
    QCOMPARE(items, 11);
    QVERIFY(!control<QComboBox>(Form1, "ComboBox1")->isVisible());
    QVERIFY(!control<QPushButton>(Form1, "Button1")->isVisible() && !control<QPushButton>(Form1, "Button2")->isVisible());
    QCOMPARE(control<QProgressBar>(Form1, "ProgressBar1")->height(), 17);
    QCOMPARE(control<QProgressBar>(Form1, "ProgressBar1")->maximum(), 100);
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->height(), 19);
    // focusWidget() is null while none of the program's windows is active, so this needs the main
    // window to be active as well as the tree to hold the focus.
    QCOMPARE(QApplication::focusWidget(), MainWindowFixture::tree());
}

void MainWindowCommandsTest::refusalsOnTheBlankPage_data()
{
    // One row is a button's object name with the title and text of the box it must show. The
    // numbers in the names do not follow the order on the bar: "Печать" is ToolButton4 but stands
    // sixth.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("Назад") << "ToolButton2" << "Назад" << "Невозможно!";
    QTest::newRow("Вперед") << "ToolButton3" << "Вперед" << "Невозможно!";
    QTest::newRow("Печать") << "ToolButton4" << "Печать" << "Нет информация для печати!";
    QTest::newRow("Справка") << "ToolButton11" << "Справка" << "Обратитесь к автору! Справка не готова";
}

void MainWindowCommandsTest::refusalsOnTheBlankPage()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, text);
    auto *action = Form1->findChild<QAction *>(command);
    const ModalWatcher::Seen seen = answerBoxOf([action] { MainWindowFixture::click(action); });
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    // A plain refusal has no icon, which sets it apart from the Critical box in
    // forwardWithoutHistoryShowsTheViewsError().
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(ApplicationTitle::current(), title);
    // The title names the task-bar entry; the captions stay as designed.
    QCOMPARE(Form1->windowIconText(), title);
    // Qt returns the application name here as long as no display name is set. On some platforms it
    // appends a display name to window captions, so the command's title must not end up there.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
}

void MainWindowCommandsTest::backReturnsToTheBlankPageThenRefuses()
{
    const QString page = m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    // The history now holds about:blank and page 1. The first Back has an entry to go to and loads
    // it; the second one below starts on the blank page and gets the box.
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton2")); }));
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
    // The title changes on a Back that succeeds too, not just on a refused one.
    QCOMPARE(ApplicationTitle::current(), QStringLiteral("Назад"));
    QCOMPARE(answerBoxOf([] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton2")); }).text, QStringLiteral("Невозможно!"));
}

void MainWindowCommandsTest::forwardIsRefusedOnTheBlankPageDespiteHistory()
{
    const QString page = m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    // Goes back through the view itself, not the button, which leaves page 1 as an entry ahead.
    // Forward could therefore move, yet it is refused: the blank page decides, not the history.
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { QVERIFY(MainWindowFixture::view()->GoBack().ok()); }));
    const ModalWatcher::Seen seen = answerBoxOf([] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton3")); });
    QCOMPARE(seen.title, QStringLiteral("Вперед"));
    QCOMPARE(seen.text, QStringLiteral("Невозможно!"));
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
}

void MainWindowCommandsTest::forwardWithoutHistoryShowsTheViewsError()
{
    const QString page = m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    // Taken before the command and compared afterwards: the view's error belongs in the box and
    // must not replace the message in the status bar as well.
    const QString status = control<QStatusBar>(Form1, "StatusBar1")->currentMessage();
    const ModalWatcher::Seen seen = answerBoxOf([] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton3")); });
    // On a real page the blank-page refusal does not apply, so the command reaches the view, whose
    // own error text is shown in a Critical box titled with the command's caption.
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, QStringLiteral("Вперед"));
    QCOMPARE(seen.text, QStringLiteral("В журнале просмотра нет следующей страницы."));
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QUrl::fromLocalFile(page).toString());
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), status);
    QVERIFY(Form1->isVisible());
}

void MainWindowCommandsTest::titleStaysAfterHelp()
{
    // Sets the title to "Справка", the value that the load, the reload and the address box below
    // must leave in place. The returned box is not needed here.
    answerBoxOf([] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton11")); });
    const QString page = m_main->pages.writePage(1, QStringLiteral("<p>1</p>"));
    // Commands other than Back, Forward, Print and Help leave the title alone.
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton5")); }));
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton6"));
    QCOMPARE(ApplicationTitle::current(), QStringLiteral("Справка"));
    // Back must still change the title. Without this step, a title that had simply stopped
    // updating would pass the check above.
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { MainWindowFixture::click(control<QAction>(Form1, "ToolButton2")); }));
    QCOMPARE(ApplicationTitle::current(), QStringLiteral("Назад"));
}

void MainWindowCommandsTest::menuItemsRunTheirCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    // These four commands each raise a box on the blank page with a different title, so the title
    // alone tells which command the menu item ran.
    QTest::newRow("Поиск / Назад") << "N6" << "Назад";
    QTest::newRow("Поиск / Вперед") << "N7" << "Вперед";
    QTest::newRow("Файл / Печать") << "N3" << "Печать";
    QTest::newRow("О программе / Справка") << "N12" << "Справка";
}

void MainWindowCommandsTest::menuItemsRunTheirCommands()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    auto *action = Form1->findChild<QAction *>(item);
    // trigger() runs the item's action without opening its menu, so this covers the wiring of the
    // item and not the menu's display.
    QCOMPARE(answerBoxOf([action] { action->trigger(); }).title, title);
}

void MainWindowCommandsTest::openThenCancelEmptiesTheAddressBox()
{
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton6"));
    // Puts text into the box without sending it, so the empty text expected below can come from
    // nothing but the cancelled Open command.
    control<QComboBox>(Form1, "ComboBox1")->setEditText(QStringLiteral("typed but not sent"));
    ModalWatcher watcher([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton1"));
    QVERIFY(watcher.seen().opened);
    QCOMPARE(watcher.seen().className, QStringLiteral("QFileDialog"));
    QCOMPARE(control<QComboBox>(Form1, "ComboBox1")->currentText(), QString());
    // Cancelling loads nothing: the view is still on the page it had before the dialog.
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
}

void MainWindowCommandsTest::openShowsThePickedFileAndKeepsTheDirectory()
{
    // A second folder, so that the picked file lies outside the current directory. With one folder
    // for both, a dialog that changed the directory would go unnoticed.
    PageFixture elsewhere;
    const QString page = elsewhere.writePage(5, QStringLiteral("<p>открыт</p>"));
    QDir::setCurrent(m_main->pages.path());
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    ModalWatcher watcher([page](QWidget *dialog) {
        // The user types the file's path into the name box and presses Enter.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // "fileNameEdit" is the name box of Qt's own file dialog; a native dialog has no such
        // child widget. Inside a lambda QVERIFY returns from the lambda and not from the test,
        // though the failure is still recorded.
        QVERIFY(name);
        name->setText(page);
        QTest::keyClick(name, Qt::Key_Return);
        // Return normally accepts the dialog and hides it. If the name was not accepted, the
        // dialog is closed here, since the command would otherwise go on waiting for it.
        if (dialog->isVisible())
            dialog->close();
    });
    control<QAction>(Form1, "N2")->trigger();
    QVERIFY(watcher.seen().opened);
    QTRY_VERIFY(loads.count() > 0);
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QUrl::fromLocalFile(page).toString());
    // currentPath() may come back with symbolic links resolved, and a temporary folder can lie
    // behind one, so the expected path is resolved too.
    QCOMPARE(QDir::currentPath(), QDir(m_main->pages.path()).canonicalPath());
}

void MainWindowCommandsTest::openListsSizesAndDatesInRussian_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shownSize");
    // Units are steps of 1024: 3000 / 1024 is 2.93, shown as "2,9" with the Russian decimal comma,
    // where steps of 1000 would give 3. The 100 bytes of the next row stay below one step and show
    // no decimals.
    QTest::newRow("kilobytes") << 3000 << QStringLiteral("2,9 кБ");
    QTest::newRow("bytes") << 100 << QStringLiteral("100 Б");
}

void MainWindowCommandsTest::openListsSizesAndDatesInRussian()
{
    QFETCH(int, bytes);
    QFETCH(QString, shownSize);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("страница.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    // Closing flushes the buffered bytes; before that the dialog could list a smaller size.
    file.close();
    // Filled in the callback and compared after it. A comparison failing inside the callback would
    // return before dialog->close().
    QString size;
    QString date;
    int dateWidth = 0;
    int dateNeeds = 0;
    ModalWatcher watcher([&](QWidget *dialog) {
        static_cast<QFileDialog *>(dialog)->setDirectory(folder.path());
        const auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        // Looked up afresh on each call, because the file model fills in the background and the
        // root index changes with the directory. An invalid index means that no file is listed
        // yet.
        const auto row = [list] {
            const QModelIndex root = list->rootIndex();
            return list->model()->rowCount(root) > 0 ? list->model()->index(0, 0, root) : QModelIndex();
        };
        // If the row does not turn up within ten seconds, the texts stay empty and the date
        // comparison below fails; the dialog is closed either way.
        if (list && QTest::qWaitFor([&] { return row().isValid(); }, 10000)) {
            // In Qt's file model column 0 is the name, 1 the size, 2 the type and 3 the
            // modification date.
            size = row().siblingAtColumn(1).data().toString();
            date = row().siblingAtColumn(3).data().toString();
            // The date shows whole, beside the item view's margins.
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            // Widths are measured while the dialog is still open. The margins count both sides: a
            // style metric of 2 gives 2 * (2 + 1) = 6 pixels on top of the text's own width.
            dateWidth = list->header()->sectionSize(3);
            dateNeeds = list->fontMetrics().horizontalAdvance(date) + margins;
        }
        dialog->close();
    });
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton1"));
    QVERIFY(watcher.seen().opened);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The expected text is built from the file's real time with an explicit Russian locale, so the
    // result does not depend on the language of the machine.
    QCOMPARE(date, russian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
    QCOMPARE(size, shownSize);
    // Had no row been found, both widths would be 0 and this would hold; the date comparison above
    // catches that case first.
    QVERIFY2(dateWidth >= dateNeeds, qPrintable(QStringLiteral("the date column is %1 pixels wide, its text needs %2")
                                                     .arg(dateWidth)
                                                     .arg(dateNeeds)));
}

void MainWindowCommandsTest::addressBoxComesAndGoes()
{
    const int stripWithout = control<QFrame>(Form1, "CoolBar1")->height();
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton6"));
    QVERIFY(control<QComboBox>(Form1, "ComboBox1")->isVisible());
    // The box shows at once, but the strip gets its new height in a later layout pass, so the
    // height is polled while the visibility is checked directly.
    QTRY_VERIFY(control<QFrame>(Form1, "CoolBar1")->height() > stripWithout);
    // Item views receive the mouse through their viewport, so the click goes there and not to the
    // tree widget itself.
    QTest::mouseClick(MainWindowFixture::tree()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!control<QComboBox>(Form1, "ComboBox1")->isVisible());
    QTRY_COMPARE(control<QFrame>(Form1, "CoolBar1")->height(), stripWithout);
}

void MainWindowCommandsTest::enterInTheAddressBoxNavigates_data()
{
    QTest::addColumn<bool>("typePage");
    QTest::addColumn<int>("key");
    // Qt has separate codes for the two keys: Key_Return on the main block and Key_Enter on the
    // keypad. A handler that knew just one of them would fail one of the rows.
    QTest::newRow("a typed file path, Enter") << true << int(Qt::Key_Return);
    QTest::newRow("a typed file path, keypad Enter") << true << int(Qt::Key_Enter);
    QTest::newRow("an empty text, Enter") << false << int(Qt::Key_Return);
}

void MainWindowCommandsTest::enterInTheAddressBoxNavigates()
{
    QFETCH(bool, typePage);
    QFETCH(int, key);
    const QString page = m_main->pages.writePage(2, QStringLiteral("<p>адрес</p>"));
    // "Интернет", then a click into the box; the keys go where the focus is.
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton6"));
    auto *box = control<QComboBox>(Form1, "ComboBox1");
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QWidget *focused = QApplication::focusWidget();
    // An editable combo box may hand the focus to its inner line edit, so either of the two is
    // accepted.
    QVERIFY(focused == box || box->isAncestorOf(focused));
    if (typePage)
        QTest::keyClicks(focused, page);
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    // Other keys do nothing of the program's.
    QTest::keyClick(focused, Qt::Key_End);
    // A load that End had wrongly started would be reported later, so it gets a moment to arrive
    // before the count is checked.
    QTest::qWait(100);
    QCOMPARE(loads.count(), 0);
    // A real keypad sends its Enter with the keypad modifier set, so the simulated key does the
    // same.
    QTest::keyClick(focused, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    if (typePage) {
        QTRY_VERIFY(loads.count() > 0);
        QCOMPARE(MainWindowFixture::view()->LocationURL(), QUrl::fromLocalFile(page).toString());
    } else {
        // The empty text goes to the view, which stays on its page.
        QTest::qWait(300);
        QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
        QVERIFY(!QApplication::activeModalWidget());
    }
    // By default an editable combo box adds the entered text to its list on Enter; this one must
    // stay without entries.
    QCOMPARE(control<QComboBox>(Form1, "ComboBox1")->count(), 0);
}

void MainWindowCommandsTest::typedTextWithoutSchemeGoesWhereItReads_data()
{
    // The text typed, a local file of that name made first or not, and the
    // address the browser is handed (none: the view shows the local file).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("browserAddress");
    QTest::newRow("host name") << "www.example.com" << false << "http://www.example.com";
    QTest::newRow("host name and path") << "example.org/news/today" << false << "http://example.org/news/today";
    // By URL syntax "example.org:8080" also reads as the scheme "example.org" followed by a path.
    // The row requires it to be taken as a host and a port.
    QTest::newRow("host name and port") << "example.org:8080" << false << "http://example.org:8080";
    // Has the same shape as the first row; the existing file is what turns it from a web address
    // into a local page.
    QTest::newRow("local file named like a host") << "www.example.org" << true << "";
    // Both rows for a missing page end in 99.htm, the name that the test looks for in the status
    // bar.
    QTest::newRow("missing page") << "99.htm" << false << "";
    QTest::newRow("missing page in a folder") << "Data/uch/99.htm" << false << "";
}

void MainWindowCommandsTest::typedTextWithoutSchemeGoesWhereItReads()
{
    QFETCH(QString, typed);
    QFETCH(bool, fileExists);
    QFETCH(QString, browserAddress);
    if (fileExists)
        m_main->pages.write(typed, "<!DOCTYPE html><p>local</p>");
    // Collects the addresses handed to the browser in its opened list, so it has to exist before
    // Return is pressed.
    UrlOpenerSpy browser;
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton6"));
    auto *box = control<QComboBox>(Form1, "ComboBox1");
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (browserAddress.isEmpty() && fileExists) {
        // The typed name is resolved against the current directory, so this branch relies on that
        // being the folder where pages.write() put the file.
        const QString local = QUrl::fromLocalFile(QDir::current().absoluteFilePath(typed)).toString();
        QTRY_COMPARE(MainWindowFixture::view()->LocationURL(), local);
        QCOMPARE(browser.opened, QList<QUrl>());
    } else if (browserAddress.isEmpty()) {
        // A missing local page is no web address: the view says so and stays.
        QTRY_VERIFY(control<QStatusBar>(Form1, "StatusBar1")->currentMessage().contains(QStringLiteral("99.htm")));
        QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
        QCOMPARE(browser.opened, QList<QUrl>());
    } else {
        // The whole list is compared, so an address handed over twice fails as well as a wrong
        // one.
        QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl(browserAddress)});
        QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(),
                 QStringLiteral("Открыто в браузере: ") + browserAddress);
        // Nothing signals that a load did not happen, so the view gets 300 ms in which a wrong
        // navigation could show.
        QTest::qWait(300);
        QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
    }
    QVERIFY(!QApplication::activeModalWidget());
}

void MainWindowCommandsTest::progressAndStatusFollowALoad()
{
    const QString page = m_main->pages.writePage(3, QStringLiteral("<p><a href=\"4.htm\">дальше</a></p>"));
    // Both spies are set up before the load, as the steps in between are gone by the time
    // navigate() returns.
    QSignalSpy values(control<QProgressBar>(Form1, "ProgressBar1"), &QProgressBar::valueChanged);
    QSignalSpy messages(control<QStatusBar>(Form1, "StatusBar1"), &QStatusBar::messageChanged);
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    QVERIFY(!values.isEmpty());
    // Any value of 100 will do, not the last one: the bar falls back to 0 when the load is over,
    // as checked below.
    bool reachedFull = false;
    for (const QList<QVariant> &value : values)
        reachedFull = reachedFull || value.at(0).toInt() == 100;
    QVERIFY(reachedFull);
    QCOMPARE(control<QProgressBar>(Form1, "ProgressBar1")->value(), 0);
    // "Готово" accounts for one message; a second one shows that something was also reported on
    // the way.
    QVERIFY(messages.count() >= 2);
    QCOMPARE(control<QStatusBar>(Form1, "StatusBar1")->currentMessage(), QStringLiteral("Готово"));
}

void MainWindowCommandsTest::failedLoadIsNotReportedReady()
{
    // The page goes before the engine opens it.
    const QString gone = m_main->pages.writePage(40, QStringLiteral("<p>40</p>"));
    QSignalSpy done(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    // The file still exists at this point, so the call itself succeeds. It is removed in the next
    // statement, with no event processing in between, so the failure comes from the load and not
    // from the call.
    QVERIFY(MainWindowFixture::view()->Navigate(gone).ok());
    QVERIFY(QFile::remove(gone));
    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
    // The signal's second argument tells whether the load succeeded. DocumentComplete is sent for
    // a failed load too, so its arrival alone proves nothing.
    QCOMPARE(done.first().at(1).toBool(), false);
    // The status says what became of the page, not that it is ready.
    const QString status = control<QStatusBar>(Form1, "StatusBar1")->currentMessage();
    QVERIFY2(status.contains(QStringLiteral("40.htm» не найден")), qPrintable(status));
    QCOMPARE(control<QProgressBar>(Form1, "ProgressBar1")->value(), 0);
}

void MainWindowCommandsTest::pipeOpenedOrTypedIsRefusedInWords_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("picked in the Open dialog") << false;
    QTest::newRow("typed in the address box") << true;
}

// A named pipe would hold the engine, and the program, for good.
void MainWindowCommandsTest::pipeOpenedOrTypedIsRefusedInWords()
{
#ifndef Q_OS_UNIX
    QSKIP("needs named pipes");
#else
    QFETCH(bool, typed);
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.htm"));
    // No process ever opens the other end of the pipe, and opening a pipe to read blocks until a
    // writer appears. The system call takes bytes, hence encodeName().
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    if (typed) {
        MainWindowFixture::click(control<QAction>(Form1, "ToolButton6"));
        auto *box = control<QComboBox>(Form1, "ComboBox1");
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), pipe);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        ModalWatcher watcher([pipe](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(pipe);
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->close();
        });
        control<QAction>(Form1, "ToolButton1")->trigger();
        QVERIFY(watcher.seen().opened);
    }
    // A refusal sends no signal to wait for, so a fixed pause lets a wrongly started load show up
    // before the count is expected to be 0.
    QTest::qWait(300);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
    // The refusal is told in the status bar, not in a box.
    QVERIFY(!QApplication::activeModalWidget());
    const QString status = control<QStatusBar>(Form1, "StatusBar1")->currentMessage();
    QVERIFY2(status.contains(QStringLiteral("pipe.htm» — не обычный файл")), qPrintable(status));
#endif
}

void MainWindowCommandsTest::statusBarShowsTheHoveredLink()
{
    // The sizes make the pointer positions below certain: the link fills the top 200 pixels, so y
    // = 100 is on it, and y = 400 falls into the 2000 pixels of text under it.
    const QString page = m_main->pages.writePage(
        3, QStringLiteral("<a href=\"4.htm\" style=\"display: block; height: 200px\">дальше</a>"
                          "<p style=\"height: 2000px\">текст</p>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    QStatusBar *status = control<QStatusBar>(Form1, "StatusBar1");
    QCOMPARE(status->currentMessage(), QStringLiteral("Готово"));
    // The relative "4.htm" resolves against the folder of the page itself. The target need not
    // exist, since the link is hovered and not followed.
    const QString link = QUrl::fromLocalFile(QDir(m_main->pages.path()).filePath(QStringLiteral("Data/uch/4.htm"))).toString();
    // The pointer rests on the link, then moves off it onto the text.
    QTest::mouseMove(MainWindowFixture::view(), QPoint(40, 100));
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), link, 15000);
    QTest::mouseMove(MainWindowFixture::view(), QPoint(40, 400));
    // Leaving the link brings back the message of the finished load, not an empty bar.
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), QStringLiteral("Готово"), 15000);
}

void MainWindowCommandsTest::printOpensThePreviewOfAPage()
{
    const QString page = m_main->pages.writePage(3, QStringLiteral("<h1>Печать</h1>"));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
    // Starts at -1 so that a failure message tells a preview that never opened (-1) from one that
    // showed an empty page (0).
    int darkPixels = -1;
    ModalWatcher watcher([&](QWidget *preview) {
        // Counted before the preview is closed, while there is still a page to look at.
        darkPixels = darkPixelsOnThePreviewedPage(preview);
        preview->close();
    });
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton4"));
    QCOMPARE(watcher.seen().className, QStringLiteral("PrintPreviewWindow"));
    QVERIFY2(darkPixels > 50, qPrintable(QString::number(darkPixels)));
    QCOMPARE(ApplicationTitle::current(), QStringLiteral("Печать"));
}

void MainWindowCommandsTest::modalWindowsBlockTheMainWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("onAPage");
    QTest::newRow("search window") << "ToolButton7" << false;
    QTest::newRow("credits window") << "ToolButton8" << false;
    QTest::newRow("message box") << "ToolButton11" << false;
    // Forward raises the view's error box on a real page without later history; on the blank page
    // it would show the plain refusal instead, so this row loads a page first.
    QTest::newRow("error box") << "ToolButton3" << true;
}

void MainWindowCommandsTest::modalWindowsBlockTheMainWindow()
{
    QFETCH(QString, command);
    QFETCH(bool, onAPage);
    if (onAPage)
        QVERIFY(PageFixture::navigate(MainWindowFixture::view(), m_main->pages.writePage(1, QStringLiteral("<p>1</p>"))));
    // Checked beforehand as well: a window that took no input to begin with would make the check
    // during the modal window meaningless.
    QVERIFY(MainWindowFixture::takesInput());
    // Starts as true so that the test fails if the callback never runs.
    bool mainTookInput = true;
    ModalWatcher watcher([&](QWidget *window) {
        mainTookInput = MainWindowFixture::takesInput();
        // Hidden, not closed: the search window would ask first.
        window->hide();
    });
    MainWindowFixture::click(Form1->findChild<QAction *>(command));
    QVERIFY(watcher.seen().opened);
    QVERIFY(!mainTookInput);
    QVERIFY(MainWindowFixture::takesInput());
}

void MainWindowCommandsTest::modalWindowsAreHiddenNotDestroyed()
{
    // A QPointer turns null when its object is destroyed, so it can tell a hidden window from a
    // deleted one.
    QPointer<TForm4> search(Form4);
    {
        // The search window asks before it closes; the answer is Yes.
        ModalWatcher confirm([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        // The search window is modal itself, so this watcher has to let it pass and wait for the
        // question it raises; otherwise Return would go to the search window. closeSearch handles
        // the window itself.
        confirm.ignoreUntilShown(Form4);
        ModalWatcher closeSearch([](QWidget *window) { window->close(); });
        MainWindowFixture::click(control<QAction>(Form1, "ToolButton7"));
        QVERIFY(closeSearch.seen().opened);
        QCOMPARE(closeSearch.seen().title, QStringLiteral("Поисковое окно"));
        QTRY_VERIFY(!Form4->isVisible());
    }
    // The inner scope has ended both watchers by now, so neither of them can answer the credits
    // window opened next.
    QVERIFY(search);

    ModalWatcher closeCredits([](QWidget *window) {
        QTest::mouseClick(control<QPushButton>(Form3, "BitBtn2"), Qt::LeftButton);
        window->close();
    });
    control<QAction>(Form1, "N14")->trigger();
    QCOMPARE(closeCredits.seen().title, QStringLiteral("Автор"));
    QVERIFY(!Form3->isVisible());
    // The window is hidden, yet its button keeps the caption "Стоп" and its timer is still
    // running: closing the credits neither resets nor stops them.
    QCOMPARE(control<QPushButton>(Form3, "BitBtn2")->text(), QStringLiteral("Стоп"));
    QVERIFY(control<SteppingTimer>(Form3, "Timer1")->isActive());
}

void MainWindowCommandsTest::exitEndsTheRun_data()
{
    // The value selects a branch in exitEndsTheRun(); "close" is what falls through to the last
    // one.
    QTest::addColumn<QString>("way");
    QTest::newRow("Выход") << "button";
    QTest::newRow("Ctrl+Q") << "key";
    QTest::newRow("title-bar close") << "close";
}

void MainWindowCommandsTest::exitEndsTheRun()
{
    QFETCH(QString, way);
    Form1->activateWindow();
    // The Ctrl+Q row sends its keys to the focus widget, which is null until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Queued so that it runs inside exec() below. Quitting before the event loop has started has
    // no effect, and the run would then go on until the timer stops it.
    QTimer::singleShot(0, Form1, [way] {
        if (way == QLatin1String("button"))
            MainWindowFixture::click(control<QAction>(Form1, "ToolButton9"));
        else if (way == QLatin1String("key"))
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        else
            Form1->close();
    });
    // A run that does not end is ended with a result that fails the test.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    stuck.start(30000);
    // An ordinary exit returns 0, while the timer above ends the loop with 99, so a hang shows up
    // as a failed comparison and not as a test that never finishes.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!Form1->isVisible());
    // Leaving the program must take the second window off the screen too, not just the main one.
    QVERIFY(!Form2->isVisible());
}

// The Q_OBJECT class is declared in a .cpp file, so the moc file is included after it; without
// that include its meta-object would be missing at link time.
REGISTER_TEST(MainWindowCommandsTest);
#include "tst_MainWindowCommands.moc"
