/*
 * Searches a small book with real key presses and clicks, then checks that the search window stays
 * inside the work area when its results make it taller. Both tests hand a ModalWatcher the steps
 * to take once the window is shown, and set it up before clicking the tool button that opens it.
 * The steps leave what they saw in captured locals and end by closing the window; the test body
 * waits for it to hide and then checks those locals.
 */
#include "BookIndex.h"
#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "Unit4.h"
#include "X11.h"

#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>

// The search through the book's text on a real desktop: the focus as the
// window manager gives it, the keys as the X server routes them.
class DesktopTextSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void typedQueryOpensItsPageWithTheWordMarked();
    void windowGrownForResultsStaysOnScreen();
};

namespace {

// Closes the search window, answering its question with Yes.
void closeConfirmed(QWidget *window)
{
    // Stands before close() is called and is gone when this function returns, so the question has
    // to be answered within close(). Enter means Yes only while Yes is the question's default
    // button.
    ModalWatcher confirm([](QWidget *box) {
        if (QTest::qWaitForWindowActive(box, X11::Patience))
            X11::pressKey(X11::Return);
    });
    // The search window is still open here and must not be taken for the question.
    confirm.ignoreUntilShown(window);
    window->close();
}

} // namespace

void DesktopTextSearchTest::typedQueryOpensItsPageWithTheWordMarked()
{
    DesktopSession session;
    QVERIFY(session.enter());
    // Only page 50 holds IP54, far down the page; page 49 shares just the word for protection. One
    // result therefore shows that the query narrows the list.
    session.pages.writePage(50, QStringLiteral("<p>Средства защиты.</p>").repeated(80)
                                    + QStringLiteral("<p>Корпус со степенью защиты <b id=\"ip\">IP54</b> "
                                                     "защищён от пыли.</p>"));
    session.pages.writePage(49, QStringLiteral("<p>Основные меры защиты.</p>"));
    Form4->startTextIndex();
    QTRY_VERIFY_WITH_TIMEOUT(Form4->textIndexer().index(), X11::Patience);

    auto *edit = control<QLineEdit>(Form4, "Edit1");
    auto *list = control<QListView>(Form4, "ListBox1");
    // The step that did not happen, or empty when all did.
    QString stuck = QStringLiteral("the search window did not open");
    ModalWatcher search([&](QWidget *window) {
        if (!QTest::qWaitForWindowActive(window, X11::Patience))
            qWarning("the search window did not get the focus");
        const auto closeWindow = [window] { closeConfirmed(window); };
        // Names the step before waiting and clears the name on success, so the first step that
        // fails leaves its name in stuck. A QVERIFY here would return from the lambda only, with
        // the window still open.
        const auto step = [&stuck](const char *what, const std::function<bool()> &done) {
            stuck = QString::fromLatin1(what);
            if (!QTest::qWaitFor(done, X11::Patience))
                return false;
            stuck.clear();
            return true;
        };
        X11::click(control<QRadioButton>(Form4, "RadioButton4"));
        if (!step("choosing the kind moves the focus to the query box", [edit] { return QApplication::focusWidget() == edit; }))
            return closeWindow();
        for (const quint32 key : {quint32('i'), quint32('p'), quint32('5'), quint32('4')})
            X11::pressKey(key);
        if (!step("the results follow the typing", [list] { return list->model()->rowCount() == 1; }))
            return closeWindow();
        // "Поиск" leaves the query, and the focus, in the query box.
        auto *button = control<QPushButton>(Form4, "BitBtn1");
        // The query and the focus are already as wanted before the click, so the count is what
        // proves that the button was pressed.
        QSignalSpy clicked(button, &QPushButton::clicked);
        X11::click(button);
        if (!step("the search button keeps the query and the focus in the query box", [&] {
                return clicked.count() == 1 && edit->text() == QLatin1String("ip54")
                       && QApplication::focusWidget() == edit;
            }))
            return closeWindow();
        // Down into the list, Enter on the result.
        const quint32 down = 0xff54;
        X11::pressKey(down);
        if (!step("the down arrow goes on to the results", [list] { return QApplication::focusWidget() == list; }))
            return closeWindow();
        X11::pressKey(X11::Return);
        // While the page lacks the element the script gives an empty string and the wait goes on.
        // Yellow set as an inline style reads back as rgb(255, 255, 0).
        if (!step("Enter opens the result's page with the word marked", [] {
                return Form1->webBrowser()->LocationURL().endsWith(QLatin1String("/Data/uch/50.htm"))
                       && PageFixture::evaluate(Form1->webBrowser(),
                                                QStringLiteral("var e = document.getElementById('ip');"
                                                               "return e ? e.style.backgroundColor : '';"))
                                  .toString()
                              == QLatin1String("rgb(255, 255, 0)");
            }))
            return closeWindow();
        if (control<QTreeWidget>(Form1, "TreeView1")->currentItem() != Form1->entryAt(50) || !window->isVisible())
            stuck = QStringLiteral("the entry is selected and the search window stays open");
        closeWindow();
    });
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton7")));
    QTRY_VERIFY_WITH_TIMEOUT(search.seen().opened && !Form4->isVisible(), 4 * X11::Patience);
    QCOMPARE(edit->text(), QStringLiteral("ip54"));
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY2(stuck.isEmpty(), qPrintable(stuck));
}

void DesktopTextSearchTest::windowGrownForResultsStaysOnScreen()
{
    // The user has moved the search window down near the task bar (or the
    // screen is small); the results list then makes it taller.
    DesktopSession session;
    QVERIFY(session.enter());
    const QRect area = X11::workArea();
    QVERIFY(area.isValid());
    QRect moved;
    QRect grown;
    ModalWatcher search([&](QWidget *window) {
        if (!QTest::qWaitForWindowActive(window, X11::Patience))
            qWarning("the search window did not get the focus");
        // With a work area ending at 1039 and a frame 300 high, the top goes to 1039 - 300 - 40 =
        // 699 and the frame ends at 998.
        const int lowTop = area.bottom() - X11::frameGeometry(window).height() - 40;
        window->move(window->x(), lowTop);
        // The window manager carries out the move in its own time, so the frame is measured only
        // after this wait.
        if (!QTest::qWaitFor([&] { return X11::frameGeometry(window).top() == lowTop; }, X11::Patience))
            qWarning("the window manager did not move the search window");
        moved = X11::frameGeometry(window);
        X11::click(control<QRadioButton>(Form4, "RadioButton4"));
        // Settled once grown and inside the work area, or failed below.
        const bool settled = QTest::qWaitFor(
            [&] {
                // Both must hold in one reading, as the window may first grow past the edge and be
                // moved back after. From a top of 699, a frame grown to 500 would end at 1198; to
                // end at 1039 its top has to rise to 540.
                const QRect frame = X11::frameGeometry(window);
                return frame.height() > moved.height() + 100 && area.contains(frame);
            },
            X11::Patience);
        Q_UNUSED(settled);
        grown = X11::frameGeometry(window);
        closeConfirmed(window);
    });
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton7")));
    QTRY_VERIFY_WITH_TIMEOUT(search.seen().opened && !Form4->isVisible(), 4 * X11::Patience);
    // With less than 60 pixels below it, a window that grows by over 100 fits only if it moves up.
    // Without this check and the next, the last one could pass for a window that never had to.
    QVERIFY2(moved.bottom() <= area.bottom() && moved.bottom() > area.bottom() - 60, "the window was not moved low");
    QVERIFY2(grown.height() > moved.height() + 100, "the results list did not make the window taller");
    QVERIFY2(area.contains(grown), qPrintable(QStringLiteral("the grown window (%1, %2, %3 × %4) leaves the work area")
                                                  .arg(grown.x()).arg(grown.y()).arg(grown.width()).arg(grown.height())));
}

REGISTER_TEST(DesktopTextSearchTest);
#include "tst_DesktopTextSearch.moc"
