/*
 * Exercises full-text search from the query box to the marked page, using the real search window
 * and the index behind it. Most tests write a small book, wait for Form4's indexer to hold an
 * index, then work inside inSearchWindow, where they type, click and read the results model and
 * the status line. Others run the marking script on a page directly, or check the window's layout
 * without any book. The windows are globals shared by all helpers, so init and cleanup rebuild
 * them around each test and data row.
 */
#include "BookIndex.h"
#include "FormControls.h"
#include "FullTextResultsModel.h"
#include "MainWindowFixture.h"
#include "PageMarks.h"
#include "SearchWindowSession.h"
#include "TestRegistry.h"
#include "Unit4.h"
#include "WordMarkScript.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>

// The search through the book's text, through the real search window and
// main window: the results list, and a result opening its page with marks.
class TextSearchWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void resultOpensItsPageWithTheWordsMarked_data();
    void resultOpensItsPageWithTheWordsMarked();
    void resultsFollowTheTypingAndKeepTheQuery();
    void resultsWaitForAPauseInTheTyping();
    void pageMarksEverySpellingOfTheForm_data();
    void pageMarksEverySpellingOfTheForm();
    void statusSaysWhatWasFound_data();
    void statusSaysWhatWasFound();
    void resultsWaitForTheIndex();
    void listTakesRoomOnlyForThisKind();
    void tabReachesTheListOnlyWhenItHoldsResults();
    void screenReaderReadsTitleAndSnippet();
    void resultTipIsWrappedBesideItsRow();
    void indexIsBuiltOnceTheMainWindowIsShown();

private:
    // The accessors find controls by object name in Form4 at each call, so they are valid only
    // while that window exists.
    static QLineEdit *edit() { return control<QLineEdit>(Form4, "Edit1"); }
    static QListView *list() { return control<QListView>(Form4, "ListBox1"); }
    static QLabel *status() { return control<QLabel>(Form4, "Label1"); }
    static QRadioButton *byText() { return control<QRadioButton>(Form4, "RadioButton4"); }
    // Row of the result for the given entry number, or -1 when that entry is not among the
    // results.
    static int rowOf(int position);
    // Types the text into the focused control, a key press for each letter.
    static void type(const QString &text) { typeIntoFocus(text); }
    // Ids of the highlighted elements in the main window's page, which is why the test pages give
    // ids to the elements that matter.
    static QStringList marks() { return highlightedOnPage(Form1->webBrowser()); }
    // Writes the pages and builds the index of them, waiting until it is ready.
    void writeBook();
    static QLabel *shownTip();

    // m_main is used by all tests but one. The test of the program's start drops it and keeps its
    // pages in m_pages instead, so the two are not in use together.
    std::unique_ptr<MainWindowFixture> m_main;
    std::unique_ptr<PageFixture> m_pages;
};

void TextSearchWindowTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

// The second branch serves the test that discards the fixture and starts the windows itself.
void TextSearchWindowTest::cleanup()
{
    if (m_main)
        m_main.reset();
    else if (Form1)
        Project1::destroyForms();
    // Released after the windows are gone, so the book's files outlast the windows that read them.
    m_pages.reset();
}

// Sets up the counts the tests rely on. "вибрация" is found on pages 27 and 41; "шум" on 27 and 28
// by their text and on 41 by its title; "производственный" on 28 by its text and on 41 by its
// title.
void TextSearchWindowTest::writeBook()
{
    const QString filler = QStringLiteral("<p>Строка текста, чтобы страница была длинной.</p>").repeated(60);
    // "Вибрация." and "Производственный шум и вибрация".
    m_main->pages.writePage(27, filler
                                    + QStringLiteral("<p id=\"first\">Длительное воздействие <b id=\"word\">вибрации</b> "
                                                     "вредно.</p><ul><li id=\"second\">Вибрация машин</li></ul>"
                                                     "<p id=\"other\">Про шум отдельно.</p>")
                                    + filler);
    m_main->pages.writePage(41, QStringLiteral("<p id=\"short\">О вибрациях кратко.</p>"));
    m_main->pages.writePage(28, QStringLiteral("<p>Производственный шум.</p>"));
    Form4->startTextIndex();
    // index() is null until the build has handed over its result, so a non-null value is the sign
    // that searches can be answered.
    QTRY_VERIFY_WITH_TIMEOUT(Form4->textIndexer().index(), 30000);
}

// Lets tests name a result by its entry number, independent of the order in which results are
// ranked. A linear scan is enough for these few rows.
int TextSearchWindowTest::rowOf(int position)
{
    QAbstractItemModel *model = list()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(FullTextResultsModel::PositionRole).toInt() == position)
            return row;
    }
    return -1;
}

void TextSearchWindowTest::resultOpensItsPageWithTheWordsMarked_data()
{
    // Both ways of opening a result run through the same checks, each with its own main window.
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double-click") << true;
}

void TextSearchWindowTest::resultOpensItsPageWithTheWordsMarked()
{
    QFETCH(bool, byDoubleClick);
    writeBook();
    // The test macros leave by a plain return, so a failed check inside the lambda ends the lambda
    // and not the test function around it.
    inSearchWindow([byDoubleClick] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        // Choosing the kind of search must hand the focus to the query box, because the typing
        // below goes to whatever has the focus.
        QCOMPARE(QApplication::focusWidget(), edit());
        // The accusative "вибрацию" stands on neither page. The two results come from other forms:
        // "вибрации" and "Вибрация" on 27, "вибрациях" on 41.
        type(QStringLiteral("вибрацию"));
        QTRY_COMPARE(list()->model()->rowCount(), 2);
        QCOMPARE(status()->text(), QStringLiteral("Найдено страниц: 2"));
        const int row = rowOf(27);
        QVERIFY(row >= 0);

        // Created before the result is opened so that even a load completing at once is recorded.
        QSignalSpy loaded(Form1->webBrowser(), &HtmlView::DocumentComplete);
        if (byDoubleClick) {
            // visualRect is in viewport coordinates, so the mouse events have to go to the
            // viewport and not to the list itself.
            const QPoint where = list()->visualRect(list()->model()->index(row, 0)).center();
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, where);
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, where);
        } else {
            // From the query box down into the list, to the row, and Enter.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list());
            // The first Down already landed on row 0, so the target needs as many further presses
            // as its row number: none for row 0, one for row 1.
            for (int i = 0; i < row; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QVERIFY(loaded.wait(30000) || !loaded.isEmpty());
        QVERIFY(loaded.last().at(0).toString().endsWith(QStringLiteral("/Data/uch/27.htm")));
        // The words are marked once the page has loaded: the innermost
        // elements that hold a form of the word, and nothing else.
        QTRY_COMPARE(marks(), (QStringList{"word", "second"}));
        // Collects how far the page is scrolled, where the first mark lies relative to the visible
        // area, and how tall that area is.
        const QVariant scrolled = PageFixture::evaluate(
            Form1->webBrowser(),
            QStringLiteral("var r = document.getElementById('word').getBoundingClientRect();"
                           "return [window.scrollY, r.top, window.innerHeight];"));
        const QVariantList at = scrolled.toList();
        // The mark must lie within the visible part of a page that really scrolled. With a height
        // of 600, a top of 200 passes, while -40 or 650 fails; the one pixel of slack at the top
        // absorbs fractional positions.
        QVERIFY2(at[0].toDouble() > 0 && at[1].toDouble() >= -1 && at[1].toDouble() < at[2].toDouble(),
                 qPrintable(QStringLiteral("scrollY %1, mark at %2").arg(at[0].toDouble()).arg(at[1].toDouble())));

        // The entry is selected in the tree, its branch expanded, as the topic
        // search leaves it; the search window stays open.
        QTreeWidgetItem *entry = Form1->entryAt(27);
        QCOMPARE(MainWindowFixture::tree()->currentItem(), entry);
        // Selection is checked apart from the current item because a tree can have a current item
        // that is not selected.
        QVERIFY(entry->isSelected() && entry->parent()->isExpanded());
        QVERIFY(Form4->isVisible());
    });
}

void TextSearchWindowTest::resultsFollowTheTypingAndKeepTheQuery()
{
    writeBook();
    inSearchWindow([] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        type(QStringLiteral("шум"));
        // Pages 27, 28 and 41, the last one through its title.
        QTRY_COMPARE(list()->model()->rowCount(), 3);
        // A further word narrows the results, since a page must match both. Page 28 mentions only
        // noise and drops out, leaving 27 and 41.
        type(QStringLiteral(" вибрация"));
        QTRY_COMPARE(list()->model()->rowCount(), 2);
        QCOMPARE(rowOf(28), -1);

        // "Поиск" runs the search at once, and leaves the query and the focus.
        edit()->setText(QStringLiteral("производственный"));
        QTest::mouseClick(control<QPushButton>(Form4, "BitBtn1"), Qt::LeftButton);
        // Compared without polling: the button has to search before the click returns, unlike
        // typing, which waits for a pause.
        QCOMPARE(list()->model()->rowCount(), 2);
        QCOMPARE(edit()->text(), QStringLiteral("производственный"));
        QCOMPARE(QApplication::focusWidget(), edit());
        // Searching alone must not select anything in the tree; that belongs to opening a result.
        QVERIFY(MainWindowFixture::tree()->selectedItems().isEmpty());
    });
}

void TextSearchWindowTest::resultsWaitForAPauseInTheTyping()
{
    writeBook();
    inSearchWindow([] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        // A slow machine only makes the wait longer, never shorter.
        QElapsedTimer sinceLastKey;
        type(QStringLiteral("шу"));
        sinceLastKey.start();
        // The last letter completes the word. The clock restarts after it, so the measured time
        // covers the wait since the final key and not the earlier ones.
        type(QStringLiteral("м"));
        sinceLastKey.restart();
        // Still empty right after the last key, which shows that the search does not run inside
        // the key press.
        QCOMPARE(list()->model()->rowCount(), 0);
        QTRY_COMPARE(list()->model()->rowCount(), 3);
        // Only a lower bound is asserted. Fewer than 150 ms would mean the search did not wait for
        // the typing to settle.
        QVERIFY2(sinceLastKey.elapsed() >= 150, qPrintable(QString::number(sinceLastKey.elapsed())));
    });
}

// The forms are given in folded spelling, lower case with "е" for "ё", while the pages spell the
// word in other ways. The second paragraph of each page has to stay unmarked.
void TextSearchWindowTest::pageMarksEverySpellingOfTheForm_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QStringList>("marked");
    const QString other = QStringLiteral("<p id=\"other\">Объём цистерны.</p>");
    QTest::newRow("as folded") << QStringLiteral("<p id=\"plain\">емкость бака</p>") + other
                               << QStringList{"емкость"} << QStringList{"plain"};
    QTest::newRow("with ё in capitals") << QStringLiteral("<p id=\"yo\">Ёмкость бака</p>") + other
                                        << QStringList{"емкость"} << QStringList{"yo"};
    // A soft hyphen is a real character inside the text node, so a plain comparison with "емкость"
    // would fail although the reader sees an ordinary word.
    QTest::newRow("with a soft hyphen") << QStringLiteral("<p id=\"shy\">ём&shy;кость бака</p>") + other
                                        << QStringList{"емкость"} << QStringList{"shy"};
    // "1,41" is one number, but "1, 41" with a space is two, so only the first paragraph may be
    // marked.
    QTest::newRow("decimal comma") << QStringLiteral("<p id=\"number\">Запас 1,41.</p><p id=\"part\">Ряд 1, 41.</p>")
                                   << QStringList{"1,41"} << QStringList{"number"};
}

void TextSearchWindowTest::pageMarksEverySpellingOfTheForm()
{
    QFETCH(QString, body);
    QFETCH(QStringList, forms);
    QFETCH(QStringList, marked);
    HtmlView *view = Form1->webBrowser();
    // The page is opened directly and the script run by hand, so this tests the marking alone,
    // without the index or the search window.
    QVERIFY(PageFixture::navigate(view, m_main->pages.writePage(41, body)));
    // The script returns how many marks it made; the next check tells whether they are on the
    // right elements.
    QCOMPARE(PageFixture::evaluate(view, WordMarkScript::forForms(forms)).toInt(), int(marked.size()));
    QCOMPARE(marks(), marked);
}

void TextSearchWindowTest::statusSaysWhatWasFound_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("said");
    QTest::newRow("no page") << QStringLiteral("радиация") << QStringLiteral("Ничего не найдено");
    // A query of signs alone gets its own message, so the reader learns that the query is at fault
    // and not the book.
    QTest::newRow("no letters")
        << QStringLiteral("?! …") << QStringLiteral("Ничего не найдено: в запросе нет ни букв, ни цифр");
    // 300 repetitions exceed the limit of 32 words. The search still runs on the first 32, and as
    // they are all "шум" it finds the usual three pages.
    QTest::newRow("too long") << QStringLiteral("шум ").repeated(300)
                              << QStringLiteral("Найдено страниц: 3 (запрос длинный, искались первые 32 слова)");
    QTest::newRow("empty box") << QString() << QString();
}

void TextSearchWindowTest::statusSaysWhatWasFound()
{
    QFETCH(QString, query);
    QFETCH(QString, said);
    writeBook();
    inSearchWindow([&] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        edit()->setText(query);
        QTest::mouseClick(control<QPushButton>(Form4, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(status()->text(), said);
        // The expected row count follows from the message: one that begins with "Найдено" belongs
        // to the three-page case, while "Ничего не найдено" and the empty status mean no rows.
        QCOMPARE(list()->model()->rowCount(), said.startsWith(QStringLiteral("Найдено")) ? 3 : 0);
        // The whole status shows inside the window, above the list.
        const QLabel *line = status();
        // A cut-off label would still return its full text(), so the room is measured too: by
        // height when the label wraps, by width when it keeps to one line.
        const QRect room = line->contentsRect();
        if (line->wordWrap())
            QVERIFY(line->heightForWidth(line->width()) <= line->height());
        else
            QVERIFY(line->sizeHint().width() <= room.width());
        QVERIFY(line->geometry().right() < Form4->width());
        // The window resizes for this kind of search, so the status line must not run under the
        // list that appears below it.
        QVERIFY(line->geometry().bottom() < list()->geometry().top());
    });
}

void TextSearchWindowTest::resultsWaitForTheIndex()
{
    inSearchWindow([this] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        // Written inside the search window, so that the build can be started just before the query
        // and is still unfinished when the search runs.
        m_main->pages.writePage(27, QStringLiteral("<p>вибрация</p>"));
        // The index being built hands over on the event loop, so it is not
        // ready yet when the search runs.
        Form4->startTextIndex();
        type(QStringLiteral("вибрации"));
        QTest::mouseClick(control<QPushButton>(Form4, "BitBtn1"), Qt::LeftButton);
        QVERIFY(status()->text().startsWith(QStringLiteral("Указатель ещё строится")));
        QCOMPARE(list()->model()->rowCount(), 0);
        // No further key or click follows: the pending query has to be answered by itself once the
        // index arrives, and the status replaced with the count.
        QTRY_COMPARE_WITH_TIMEOUT(list()->model()->rowCount(), 1, 30000);
        QCOMPARE(status()->text(), QStringLiteral("Найдено страниц: 1"));
    });
}

void TextSearchWindowTest::listTakesRoomOnlyForThisKind()
{
    inSearchWindow([] {
        // Taken before the text search is chosen, as the size the window must return to exactly.
        const QSize collapsed = Form4->size();
        QTest::mouseClick(byText(), Qt::LeftButton);
        QVERIFY(list()->isVisible() && status()->isVisible());
        QVERIFY(Form4->height() >= list()->geometry().bottom());
        // Equal minimum and maximum sizes keep the window fixed for the user, so enlarging it for
        // the list has to move both limits together.
        QCOMPARE(Form4->minimumSize(), Form4->maximumSize());
        QTest::mouseClick(control<QRadioButton>(Form4, "RadioButton3"), Qt::LeftButton);
        QVERIFY(!list()->isVisible() && !status()->isVisible());
        QCOMPARE(Form4->size(), collapsed);
    });
}

void TextSearchWindowTest::tabReachesTheListOnlyWhenItHoldsResults()
{
    writeBook();
    inSearchWindow([] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        // Empty, the list would hold the focus with no sign of it.
        byText()->setFocus(Qt::TabFocusReason);
        // Tab is pressed from the radio button each time, so the same step shows whether the list
        // is in the tab order: with no rows the focus passes straight to the query box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit());

        type(QStringLiteral("шум"));
        QTRY_COMPARE(list()->model()->rowCount(), 3);
        byText()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list());

        edit()->setFocus(Qt::TabFocusReason);
        // A query with no results after a successful one: the list must leave the tab order again,
        // not just start outside it.
        edit()->setText(QStringLiteral("радиация"));
        QTest::mouseClick(control<QPushButton>(Form4, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(list()->model()->rowCount(), 0);
        byText()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit());
    });
}

void TextSearchWindowTest::screenReaderReadsTitleAndSnippet()
{
    writeBook();
    inSearchWindow([] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        // "кратко" stands on page 41 alone, so the single row can be compared word for word.
        type(QStringLiteral("кратко"));
        QTRY_COMPARE(list()->model()->rowCount(), 1);
        QAccessibleInterface *listInterface = QAccessible::queryAccessibleInterface(list());
        QVERIFY(listInterface);
        QCOMPARE(listInterface->text(QAccessible::Name), QStringLiteral("Найденные страницы"));
        // Children of the list's accessible interface are its rows, so child 0 is the one result.
        QAccessibleInterface *row = listInterface->child(0);
        QVERIFY(row);
        // The spoken name joins the entry's title and the snippet with a full stop, which lets a
        // screen reader pause between them.
        QCOMPARE(row->text(QAccessible::Name),
                 QStringLiteral("Производственный шум и вибрация. О вибрациях кратко."));
    });
}

void TextSearchWindowTest::resultTipIsWrappedBesideItsRow()
{
    // One long paragraph, so the snippet is long enough that an unwrapped tip would far exceed the
    // width allowed below.
    m_main->pages.writePage(
        27, QStringLiteral("<p>Длительное воздействие вибрации на работающих вызывает утомление, головную боль, "
                           "нарушения работы сердца, суставов и нервной системы, а при частом повторении "
                           "приводит к вибрационной болезни, которую лечат долго и не всегда успешно; поэтому "
                           "время работы с ручными машинами ограничивают, а рукоятки делают виброзащитными.</p>"));
    Form4->startTextIndex();
    QTRY_VERIFY_WITH_TIMEOUT(Form4->textIndexer().index(), 30000);
    inSearchWindow([] {
        QTest::mouseClick(byText(), Qt::LeftButton);
        type(QStringLiteral("вибрации"));
        QTRY_COMPARE(list()->model()->rowCount(), 1);
        const QModelIndex result = list()->model()->index(0, 0);
        const QRect row = list()->visualRect(result);
        // The pointer rests on the row, and the tip comes.
        const QPoint on = row.center();
        QTest::mouseMove(list()->viewport(), on);
        // The tooltip event is sent by hand, so the test does not depend on the hover delay. It
        // carries both the viewport position, used to find the row, and the global one.
        QHelpEvent hover(QEvent::ToolTip, on, list()->viewport()->mapToGlobal(on));
        QCoreApplication::sendEvent(list()->viewport(), &hover);
        QLabel *tip = nullptr;
        QTRY_VERIFY((tip = shownTip()));
        QTextDocument shown;
        // The tip's text is markup, so it is turned into plain text before the title and the
        // searched word are looked for.
        shown.setHtml(tip->text());
        const QString text = shown.toPlainText();
        QVERIFY2(text.contains(result.data().toString()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("вибрации")), qPrintable(text));
        // Lines a reader's eye can follow: at most about 90 letters.
        QVERIFY2(tip->width() <= 90 * tip->fontMetrics().averageCharWidth(),
                 qPrintable(QStringLiteral("the tip is %1 pixels wide").arg(tip->width())));
        // Beside the row, not at the screen's edge.
        const QRect rowOnScreen(list()->viewport()->mapToGlobal(row.topLeft()), row.size());
        // Vertically the tip may start up to four row heights from the row's lower edge, under 80
        // pixels for a 20-pixel row. Horizontally it may begin at most half its own width left of
        // the row, and not past the row's right end.
        QVERIFY2(qAbs(tip->y() - rowOnScreen.bottom()) < 4 * row.height()
                     && tip->x() >= rowOnScreen.left() - tip->width() / 2 && tip->x() <= rowOnScreen.right(),
                 qPrintable(QStringLiteral("the tip is at %1, %2; the row at %3, %4")
                                .arg(tip->x()).arg(tip->y()).arg(rowOnScreen.x()).arg(rowOnScreen.y())));
        // Tooltips belong to the whole application, so a tip left open could be found by a later
        // search for a visible one.
        QToolTip::hideText();
    });
}

// Qt keeps its tooltip class private, so the window is recognised by class name and then used as
// the QLabel it derives from. Null means no tip is visible, which lets callers poll.
QLabel *TextSearchWindowTest::shownTip()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            return qobject_cast<QLabel *>(window);
    return nullptr;
}

void TextSearchWindowTest::indexIsBuiltOnceTheMainWindowIsShown()
{
    // The fixture's windows have to go first, because this test starts the program's windows
    // itself and watches when the index begins to build.
    m_main.reset();
    m_pages = std::make_unique<PageFixture>();
    m_pages->writePage(27, QStringLiteral("<p>вибрация</p>"));
    QVERIFY(startTheProgramsWindows());
    // Creating the windows must not start the indexing; the check stands before show() to prove
    // that showing is what triggers it.
    QVERIFY(!Form4->textIndexer().isBuilding() && !Form4->textIndexer().index());
    Form1->ensureWebBrowser();
    Form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(Form4->textIndexer().index(), 30000);
    // Page 27 is the one page written, so a count of 1 shows that the index was built from this
    // test's own book.
    QCOMPARE(Form4->textIndexer().index()->pageCount(), 1);
}

REGISTER_TEST(TextSearchWindowTest);
#include "tst_TextSearchWindow.moc"
