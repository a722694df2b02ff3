/*
 * Drives the search window through real clicks and keys and checks what comes of it in the
 * contents tree, the shown page, the find dialog and the confirmation box. Each test row gets
 * fresh windows from init(), sets up pages or a query, and then passes its steps to
 * inSearchWindow(), which runs them while the modal window is up. What the search did to the main
 * window is checked after that call returns. Marks on a page are read back by scripts run inside
 * the page, and one test compares them with a slow reading of every element. The windows are
 * reached through the globals Form1 and Form4, so rows cannot overlap, and cleanup() must take
 * everything down before the next one starts.
 */
#include "ApplicationTitle.h"
#include "FormControls.h"
#include "HtmlDocument.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "SearchWindowSession.h"
#include "TestRegistry.h"
#include "Unit4.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// The elements of the shown page that carry a background, by id (or tag
// name), with anything but the highlight colour and a text colour noted.
const char MarksScript[] = R"JS(
var out = [];
var all = [document.documentElement].concat(Array.from(document.documentElement.getElementsByTagName('*')));
all.forEach(function (e) {
    if (!e.style.backgroundColor) return;
    var mark = e.id || e.tagName.toLowerCase();
    if (e.style.backgroundColor !== 'rgb(255, 255, 0)') mark += ' background ' + e.style.backgroundColor;
    if (e.style.color) mark += ' colour ' + e.style.color;
    out.push(mark);
});
return out;
)JS";

// Which elements should be marked for the query QUERY, found the slow way:
// every shown element's innerText read, and its shown children's. Returns
// them as indexes among the document's elements, with the marked ones.
const char AgreementScript[] = R"JS(
var q = QUERY;
var all = [document.documentElement].concat(Array.from(document.documentElement.getElementsByTagName('*')));
function shown(e) { return e.getClientRects().length > 0; }
function holds(e) { return typeof e.innerText === 'string' && e.innerText.indexOf(q) >= 0; }
var expected = [], marked = [];
all.forEach(function (e, i) {
    if (e.style.backgroundColor) marked.push(i);
    if (!shown(e) || !holds(e)) return;
    for (var c = e.firstElementChild; c; c = c.nextElementSibling)
        if (shown(c) && holds(c)) return;
    expected.push(i);
});
return {expected: expected.join(','), marked: marked.join(',')};
)JS";

// Undoes the marking of one query so that the next starts from a plain page at the top. The root
// element is cleared by a line of its own because getElementsByTagName returns only its
// descendants.
const char ClearMarksScript[] = R"JS(
var all = document.documentElement.getElementsByTagName('*');
for (var i = 0; i < all.length; ++i) all[i].style.backgroundColor = '';
document.documentElement.style.backgroundColor = '';
window.scrollTo(0, 0);
return 0;
)JS";

// Queries taken from the shown page: every word, every two neighbouring
// words (which often cross an element's edge), pieces cut at fixed steps,
// some across blocks and cells, and lone blanks and a single letter.
const char QueriesScript[] = R"JS(
var text = document.body.innerText, words = text.split(/\s+/).filter(function (w) { return w; });
var all = new Set();
words.forEach(function (w, i) { all.add(w); if (i + 1 < words.length) all.add(w + ' ' + words[i + 1]); });
for (var i = 0; i + 20 < text.length; i += 29) { all.add(text.substr(i, 5)); all.add(text.substr(i, 20)); }
var list = Array.from(all), step = Math.max(1, Math.floor(list.length / 250));
var out = [' ', '\t', '\n', '\n\n', '\u0430'];
for (var i = 0; i < list.length; i += step) out.push(list[i]);
return out;
)JS";

// A page with what makes the shown text differ from the written one.
const char TrickyBody[] = R"HTML(
<h1 id="h">Шум и <em>вибрация</em></h1>
<p id="a">Общая
   вибрация   действует на <b>весь</b> организм; <i>локальная вибрация</i> — на руки.</p>
<p id="u" style="text-transform: uppercase">вибрация машин</p>
<p id="c" style="text-transform: capitalize">ручная машина</p>
<p id="hidden" style="display: none">вибрация скрыта</p>
<p id="v">видно <span style="visibility: hidden">вибрация</span> рядом</p>
<table id="t"><tr><td>частота</td><td>вибрация</td></tr><tr><th>шум</th><td> уровень </td></tr></table>
<pre id="pre">строка  с   пробелами
вторая строка</pre>
<p id="br">первая<br>вторая<br>вибрация</p>
<p id="nb">шум&nbsp;и&nbsp;вибрация &amp; свет &lt;норма&gt;</p>
<ul><li>вибрация <span>инструмента<sup>2</sup></span></li><li>вибро<wbr>защита</li></ul>
<div id="d">Текст в блоке <div id="dd">вложенный <span class="x">вибрация</span> текст</div> после</div>
<p id="ib"><span style="display: inline-block">вибр</span><span style="display: inline-block">ация</span></p>
<script>var notShown = 'вибрация в сценарии';</script>
<!-- вибрация в комментарии -->
<template><p>вибрация в шаблоне</p></template>
<textarea>вибрация в поле</textarea>
<p id="last" title="вибрация в подсказке">конец <a href="#x">ссылки вибрация</a>.</p>
)HTML";

// Text shown in another order than written (slots of a shadow tree) or with
// another number of letters (ß shown in capitals).
const char ReorderedBody[] = R"HTML(
<p id="a">вибрация перед</p>
<div id="host"><span slot="b">вторая вибрация</span><span slot="a">первая вибрация</span></div>
<script>document.getElementById('host').attachShadow({mode: 'open'}).innerHTML =
    '<p><slot name="a"></slot> и тень <slot name="b"></slot></p>';</script>
<p id="de" style="text-transform: uppercase">straße и вибрация, <b>straße</b></p>
<p id="b">вибрация после</p>
)HTML";

// Markup that serialises into something read differently: a style sheet
// whose text holds an end tag.
const char OddMarkupBody[] = R"HTML(
<p id="a">вибрация до</p>
<script>var style = document.createElement('style'); style.textContent = 'p {} </style><p>';
document.body.appendChild(style);</script>
<p id="b">после <i>вибрация</i> и шум, <b>общая вибрация</b> тела</p>
<ul><li>локальная вибрация рук</li><li>шум и <span>вибрация станков</span></li></ul>
)HTML";

// Path of a page that ships with the textbook: "27.htm" becomes textbook/Data/uch/27.htm under the
// source root. Nothing here checks that the file exists; the test that uses the path does.
QString bundledPage(const QString &name)
{
    QString root = qEnvironmentVariable("TEXTBOOK_SOURCE_DIR");
    // An unset variable and one set to nothing both arrive as an empty string, and both fall back
    // to the folder two levels above the executable.
    if (root.isEmpty())
        root = QCoreApplication::applicationDirPath() + QStringLiteral("/../..");
    return QDir(root).filePath(QStringLiteral("textbook/Data/uch/") + name);
}

QString jsString(const QString &text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        // The backslash is escaped as well as the quote; otherwise a query ending in a backslash
        // would swallow the closing quote. Control characters, and the separators U+2028 and
        // U+2029, which older JavaScript takes for line ends, would break the literal if written
        // raw.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

// True when the entry and everything under it is opened up. An entry without children counts as
// expanded whatever its own flag says, since there is nothing to open.
bool isExpandedBelow(const QTreeWidgetItem *entry)
{
    if (entry->childCount() > 0 && !entry->isExpanded())
        return false;
    for (int i = 0; i < entry->childCount(); ++i) {
        if (!isExpandedBelow(entry->child(i)))
            return false;
    }
    return true;
}

// Collects by object name among all the widgets of the application, hidden ones included. A dialog
// that was dismissed but not destroyed is therefore still counted, which is what lets the tests
// tell reuse from a second copy.
QList<QWidget *> findDialogs()
{
    QList<QWidget *> dialogs;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("FindDialog"))
            dialogs << widget;
    }
    return dialogs;
}

} // namespace

// The search window used as a student would: the topic search, marking the
// query on the shown page, the view's find dialog, and closing.
class SearchWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every data row, not just around every test
    // function, so no row sees the tree, page or query left by another.
    void init();
    void cleanup();

    void startsAsDeclared();
    void topicSearch_data();
    void topicSearch();
    void searchWithNoKindCheckedOnlyEmptiesTheQuery();
    void radioButtonsMoveTheFocusToTheQuery();
    void afterASearchTheQueryHasTheFocus_data();
    void afterASearchTheQueryHasTheFocus();
    void enterDoesNotSearchAndEscDoesNotClose();
    void stateIsKeptAcrossClosing();
    void closingAsks_data();
    void closingAsks();

    void highlightMarksTheInnermostElements_data();
    void highlightMarksTheInnermostElements();
    void highlightScrollsToTheLastMark_data();
    void highlightScrollsToTheLastMark();
    void highlightAgreesWithReadingEveryElement_data();
    void highlightAgreesWithReadingEveryElement();
    void highlightOnTheBlankPageChangesNothing();
    void pageThatCannotBeSearchedKeepsTheQuery_data();
    void pageThatCannotBeSearchedKeepsTheQuery();

    void findDialogOpensOnceOverThePage();
    void findWithoutADocumentDoesNothing();

private:
    // Opens the search window from the main window, runs the steps while it
    // is shown, and closes it answering Yes. A box that opens during the
    // steps is answered with Enter and returned.
    static ModalWatcher::Seen inSearchWindow(const std::function<void()> &steps);
    // Sends a press and a release instead of calling a slot, so the button's own handling of the
    // mouse, including any move of the focus, takes part in the test.
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void search(QRadioButton *kind, const QString &query);
    static QStringList marks();
    static QVariant evaluate(const QString &script) { return PageFixture::evaluate(Form1->webBrowser(), script); }
    // The windows as start-up makes them, without entering the main window:
    // its view has never shown a document.
    void startWithoutADocument();

    // Null from the moment startWithoutADocument() has run; tests that call it must not use
    // m_main->pages afterwards.
    std::unique_ptr<MainWindowFixture> m_main;
    // Filled only by startWithoutADocument(), where no MainWindowFixture is there to bring its own
    // pages.
    std::unique_ptr<PageFixture> m_pages;
};

void SearchWindowTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

void SearchWindowTest::cleanup()
{
    // A live fixture is simply dropped. Without one, the windows were made by
    // startWithoutADocument() and have to be destroyed here, if start-up got as far as making
    // Form1.
    if (m_main)
        m_main.reset();
    else if (Form1)
        Project1::destroyForms();
    // Comes after the windows are gone, so that the pages fixture outlives the view that was
    // started with it.
    m_pages.reset();
}

void SearchWindowTest::startWithoutADocument()
{
    // The fixture made by init() goes first, because start-up is about to make the windows again
    // behind the same globals. Leaving m_main null also steers cleanup() to its other branch.
    m_main.reset();
    m_pages = std::make_unique<PageFixture>();
    // A QVERIFY here would return only from this helper and let the calling test run on with
    // windows that do not exist, so a failed start-up ends the whole program instead.
    if (!startTheProgramsWindows())
        qFatal("start-up did not make the windows");
    // Gives the window its view while still leaving it without a document;
    // pageThatCannotBeSearchedKeepsTheQuery checks that state before relying on it.
    Form1->ensureWebBrowser();
}

ModalWatcher::Seen SearchWindowTest::inSearchWindow(const std::function<void()> &steps)
{
    // The leading colons pick the free function of the same name. Without them the member would
    // call itself without end.
    return ::inSearchWindow(steps);
}

// One search as the user makes it: choose the kind, fill the box, press the button. A null kind
// clicks no radio button, so whatever was chosen before, or nothing at all, stays in force. The
// query replaces any text already in the box.
void SearchWindowTest::search(QRadioButton *kind, const QString &query)
{
    if (kind)
        click(kind);
    control<QLineEdit>(Form4, "Edit1")->setText(query);
    click(control<QPushButton>(Form4, "BitBtn1"));
}

QStringList SearchWindowTest::marks()
{
    // The marks come in document order, the root element first, so callers can compare them with a
    // plain ordered list. A page without marks gives an empty list.
    return evaluate(QString::fromLatin1(MarksScript)).toStringList();
}

void SearchWindowTest::startsAsDeclared()
{
    auto *edit = control<QLineEdit>(Form4, "Edit1");
    auto *searchButton = control<QPushButton>(Form4, "BitBtn1");
    auto *byTopic = control<QRadioButton>(Form4, "RadioButton3");
    auto *highlight = control<QRadioButton>(Form4, "RadioButton1");
    auto *findDialog = control<QRadioButton>(Form4, "RadioButton2");
    QCOMPARE(Form4->windowTitle(), QStringLiteral("Поисковое окно"));
    QCOMPARE(control<QGroupBox>(Form4, "GroupBox1")->title(), QStringLiteral("Поиск"));
    QCOMPARE(searchButton->text(), QStringLiteral("Поиск"));
    QVERIFY(!searchButton->icon().isNull());
    // In a dialog, Enter presses a default or auto-default button. With both properties off, Enter
    // in the query box starts no search, which enterDoesNotSearchAndEscDoesNotClose then tries
    // with real keys.
    QVERIFY(!searchButton->isDefault() && !searchButton->autoDefault());
    QCOMPARE(byTopic->text(), QStringLiteral("Поиск по теме"));
    QCOMPARE(highlight->text(), QStringLiteral("Наити и выделить"));
    QCOMPARE(findDialog->text(), QStringLiteral("Вид поиска"));
    auto *byText = control<QRadioButton>(Form4, "RadioButton4");
    QCOMPARE(byText->text(), QStringLiteral("Поиск по тексту"));
    // No kind is preselected, so a search pressed straight away runs without one;
    // searchWithNoKindCheckedOnlyEmptiesTheQuery covers that case.
    QVERIFY(!highlight->isChecked() && !findDialog->isChecked() && !byTopic->isChecked() && !byText->isChecked());
    QVERIFY(control<QWidget>(Form4, "ListBox1")->isHidden());
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(Form4->size(), QSize(351, 166));
    // Equal smallest and largest sizes mean that the window cannot be resized.
    QCOMPARE(Form4->minimumSize(), Form4->maximumSize());

    // The tab order, from the query box on.
    QStringList order;
    QWidget *widget = edit;
    // Collects six stops, starting with the query box itself and stepping on after each.
    for (int i = 0; i < 6; ++i, widget = widget->nextInFocusChain()) {
        // The focus chain also holds widgets that Tab passes over, such as labels or containers,
        // so these are skipped before a name is noted. The chain is a ring: with fewer than six
        // real stops, names would repeat and the comparison below would fail.
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
        order << widget->objectName();
    }
    QCOMPARE(order, QStringList({"Edit1", "BitBtn1", "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}));

    // The focus is compared while the window is shown. A check that fails inside such a lambda
    // leaves only the lambda: the failure is recorded, but the window is still closed and the rest
    // of the test still runs.
    inSearchWindow([] { QCOMPARE(Form4->focusWidget(), control<QLineEdit>(Form4, "Edit1")); });
}

void SearchWindowTest::topicSearch_data()
{
    QTest::addColumn<QString>("query");
    // Position of an entry to retitle before searching, or -1 to leave the tree as it is.
    QTest::addColumn<int>("renamed");
    QTest::addColumn<QString>("newTitle");
    // Position of the entry the search should select, which is also the number of its page, or -1
    // when nothing should match.
    QTest::addColumn<int>("found");

    QTest::newRow("empty query: the first entry") << QString() << -1 << QString() << 0;
    // The title only has to begin with the query. The next rows set the limits: letter case
    // matters, and a query longer than the title does not match.
    QTest::newRow("beginning of a title") << QStringLiteral("Вибрация") << -1 << QString() << 27;
    QTest::newRow("case counts") << QStringLiteral("вибрация") << -1 << QString() << -1;
    QTest::newRow("first in depth-first order")
        << QStringLiteral("Производственная санитария") << -1 << QString() << 13;
    QTest::newRow("longer than the title") << QStringLiteral("Вибрация..") << -1 << QString() << -1;
    QTest::newRow("whole title with its trailing blank")
        << QStringLiteral("Система управления охраной труда (УОТ) ") << -1 << QString() << 5;
    // Blanks are compared one for one: with two at the end of the query, the title no longer
    // begins with it.
    QTest::newRow("one blank more than the title has")
        << QStringLiteral("Цель дисциплины  ") << -1 << QString() << -1;
    QTest::newRow("a tab is not a blank") << QStringLiteral("Цель\tдисциплины") << -1 << QString() << -1;
    // Entry 38 is given a new title first, so the row passes only if the search reads the tree's
    // present text and not the titles it started with.
    QTest::newRow("edited title") << QStringLiteral("Мой раздел") << 38 << QStringLiteral("Мой раздел о санитарии")
                                  << 38;
}

void SearchWindowTest::topicSearch()
{
    QFETCH(QString, query);
    QFETCH(int, renamed);
    QFETCH(QString, newTitle);
    QFETCH(int, found);

    // Writes pages 0 to 87, so that whichever entry is selected, rightly or wrongly, has a page to
    // load. Each carries its own number.
    for (int position = 0; position < 88; ++position)
        m_main->pages.writePage(position, QStringLiteral("<p>Страница %1</p>").arg(position));
    if (renamed >= 0)
        Form1->entryAt(renamed)->setText(0, newTitle);
    QTreeWidget *tree = MainWindowFixture::tree();
    // Taken before the search, so that a search without a match can be shown to have left the
    // current entry alone.
    QTreeWidgetItem *before = tree->currentItem();
    // The spy has to be listening before the search starts the load, or a quick load could finish
    // unseen.
    QSignalSpy loaded(MainWindowFixture::view(), &HtmlView::DocumentComplete);

    inSearchWindow([&] {
        search(control<QRadioButton>(Form4, "RadioButton3"), query);
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
    });

    // The tree gets the main window's focus whether or not an entry was found, so this stands
    // before the two cases part.
    QCOMPARE(Form1->focusWidget(), tree);
    QTreeWidgetItem *entry = tree->currentItem();
    // Without a match nothing may move: same current entry, no selection and no load.
    if (found < 0) {
        QCOMPARE(entry, before);
        QVERIFY(tree->selectedItems().isEmpty());
        // A load would arrive later, through the event loop. The pause gives a wrongly started one
        // time to show itself before the spy and the address are checked.
        QTest::qWait(200);
        QVERIFY(loaded.isEmpty());
        QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
        return;
    }
    QVERIFY(entry);
    QCOMPARE(TForm1::positionOf(entry), found);
    QVERIFY(entry->isSelected());
    QCOMPARE(tree->selectedItems().size(), 1);
    QVERIFY(isExpandedBelow(entry));
    // Entries on the way down to the match must be open too, or it would be selected but out of
    // sight.
    for (QTreeWidgetItem *above = entry->parent(); above; above = above->parent())
        QVERIFY(above->isExpanded());
    // Nothing else was opened up.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Sorts each entry of the tree by its relation to the match. The first climb starts at
        // this entry and reaches the match if it is the match or lies under it; the second starts
        // at the match and reaches this entry if it lies above. Only entries that fail both must
        // be collapsed.
        QTreeWidgetItem *other = *it;
        bool related = false;
        for (const QTreeWidgetItem *up = other; up && !related; up = up->parent())
            related = up == entry;
        for (const QTreeWidgetItem *up = entry; up && !related; up = up->parent())
            related = up == other;
        if (!related)
            QVERIFY2(!other->isExpanded(), qPrintable(other->text(0)));
    }
    // The page loads after the search window has closed, so this waits for the signal instead of
    // testing once. Only then is the address settled: for position 27 it is the file URL of
    // Data/uch/27.htm in the fixture's folder.
    QTRY_VERIFY(!loaded.isEmpty());
    QCOMPARE(MainWindowFixture::view()->LocationURL(),
             QUrl::fromLocalFile(QDir(m_main->pages.path()).filePath(QStringLiteral("Data/uch/%1.htm").arg(found)))
                 .toString());
}

void SearchWindowTest::searchWithNoKindCheckedOnlyEmptiesTheQuery()
{
    // Position 27 is where a topic search for this word ends up, so a search that ran after all
    // would have both an entry to select and a page to load.
    m_main->pages.writePage(27, QStringLiteral("<p>Вибрация</p>"));
    QTreeWidgetItem *before = MainWindowFixture::tree()->currentItem();
    // The focus starts on the page, as after reading it.
    MainWindowFixture::view()->setFocus();
    // Makes the later check mean something: the tree can have the focus at the end only if the
    // search moved it there.
    QVERIFY(Form1->focusWidget() != MainWindowFixture::tree());
    const ModalWatcher::Seen box = inSearchWindow([] {
        search(nullptr, QStringLiteral("Вибрация"));
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
        QVERIFY(findDialogs().isEmpty());
    });
    QVERIFY(!box.opened);
    QCOMPARE(MainWindowFixture::tree()->currentItem(), before);
    QVERIFY(MainWindowFixture::tree()->selectedItems().isEmpty());
    QCOMPARE(Form1->focusWidget(), MainWindowFixture::tree());
    // Time for a mistaken load to show up before the address is compared.
    QTest::qWait(200);
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
}

void SearchWindowTest::afterASearchTheQueryHasTheFocus_data()
{
    // The object name of the radio button to click; the row's own name is its caption.
    QTest::addColumn<QString>("kind");
    QTest::newRow("Поиск по теме") << "RadioButton3";
    QTest::newRow("Наити и выделить") << "RadioButton1";
    QTest::newRow("Вид поиска") << "RadioButton2";
    QTest::newRow("none checked") << "";
}

// From the keyboard: the query typed, Tab to "Поиск", Space. The search gives
// the focus back to the query box for the next query, and the contents tree
// still gets the main window's.
void SearchWindowTest::afterASearchTheQueryHasTheFocus()
{
    QFETCH(QString, kind);
    m_main->pages.writePage(27, QStringLiteral("<p>Вибрация</p>"));
    inSearchWindow([&] {
        // When no radio button has the row's name, nothing is clicked and the search runs with no
        // kind chosen.
        if (auto *button = Form4->findChild<QRadioButton *>(kind))
            click(button);
        // Either way the query box has the focus here: a clicked radio button hands it over, and
        // without a click it is where the window starts.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(Form4, "Edit1"));
        control<QLineEdit>(Form4, "Edit1")->setText(QStringLiteral("Вибрация"));
        // The button is the next stop after the query box, as startsAsDeclared lists. The key goes
        // to whatever has the focus, so a wrong tab order would show here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(Form4, "BitBtn1"));
        // Space presses the focused button. Enter would not do, since it starts no search in this
        // window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
        // The find dialog, when it opens, takes the focus for itself; the
        // query box has it again when the search window is active again.
        const bool dialogOpens = kind == QLatin1String("RadioButton2");
        // QApplication::focusWidget() follows the active window, which may now be the find dialog.
        // Form4->focusWidget() names the widget that holds the focus within the search window even
        // while that window is not active.
        QWidget *focused = dialogOpens ? Form4->focusWidget() : QApplication::focusWidget();
        QCOMPARE(focused, control<QLineEdit>(Form4, "Edit1"));
        // The next query is typed straight in.
        QTest::keyClicks(focused, QStringLiteral("Noise"));
        // An exact match also shows that the old query was gone, as anything left over would be
        // mixed with the new letters.
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QStringLiteral("Noise"));
    });
    QCOMPARE(Form1->focusWidget(), MainWindowFixture::tree());
}

void SearchWindowTest::radioButtonsMoveTheFocusToTheQuery()
{
    inSearchWindow([] {
        for (QRadioButton *kind : {control<QRadioButton>(Form4, "RadioButton1"), control<QRadioButton>(Form4, "RadioButton2"),
                                   control<QRadioButton>(Form4, "RadioButton3"), control<QRadioButton>(Form4, "RadioButton4")}) {
            // The focus is put on the button before each click, so that finding it in the query
            // box afterwards can only be the click's doing.
            control<QPushButton>(Form4, "BitBtn1")->setFocus();
            QCOMPARE(Form4->focusWidget(), control<QPushButton>(Form4, "BitBtn1"));
            click(kind);
            QVERIFY(kind->isChecked());
            QCOMPARE(Form4->focusWidget(), control<QLineEdit>(Form4, "Edit1"));
        }
        // The loop ended on RadioButton4, so the earlier choices must have been cleared: the
        // buttons exclude one another.
        QVERIFY(!control<QRadioButton>(Form4, "RadioButton1")->isChecked() && !control<QRadioButton>(Form4, "RadioButton2")->isChecked());
    });
}

void SearchWindowTest::enterDoesNotSearchAndEscDoesNotClose()
{
    inSearchWindow([] {
        // A kind and a query that would succeed are set on purpose. If a key did start the search,
        // the box would be emptied and a tree entry selected, and the checks below would catch
        // both.
        click(control<QRadioButton>(Form4, "RadioButton3"));
        control<QLineEdit>(Form4, "Edit1")->setText(QStringLiteral("Вибрация"));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(control<QLineEdit>(Form4, "Edit1"), key);
        // Esc went to the query box in the loop; here it goes to the window itself, in case the
        // two are handled differently.
        QTest::keyClick(Form4, Qt::Key_Escape);
        QTest::qWait(100);
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QStringLiteral("Вибрация"));
        QVERIFY(MainWindowFixture::tree()->selectedItems().isEmpty());
        QVERIFY(Form4->isVisible());
        // Had Esc asked to close, the confirmation box would be the active modal widget instead of
        // the search window.
        QCOMPARE(QApplication::activeModalWidget(), Form4);
    });
}

void SearchWindowTest::stateIsKeptAcrossClosing()
{
    // Sets a choice and a query without searching, as a search would empty the box. The second
    // opening looks for both.
    inSearchWindow([] {
        click(control<QRadioButton>(Form4, "RadioButton2"));
        control<QLineEdit>(Form4, "Edit1")->setText(QStringLiteral("шум"));
    });
    inSearchWindow([] {
        QVERIFY(control<QRadioButton>(Form4, "RadioButton2")->isChecked());
        QVERIFY(!control<QRadioButton>(Form4, "RadioButton1")->isChecked() && !control<QRadioButton>(Form4, "RadioButton3")->isChecked());
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QStringLiteral("шум"));
    });
}

void SearchWindowTest::closingAsks_data()
{
    QTest::addColumn<bool>("fromTitleBar");
    // Either the caption of a button in the box, ampersand included, or one of the words Enter,
    // Esc and close box, which closingAsks() turns into a key or a close call.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("close, Yes") << false << QStringLiteral("&Yes") << true;
    QTest::newRow("close, Enter") << false << QStringLiteral("Enter") << true;
    QTest::newRow("close, No") << false << QStringLiteral("&No") << false;
    QTest::newRow("close, Esc") << false << QStringLiteral("Esc") << false;
    // Dismissing the box without an answer has to count as No, just as Esc does.
    QTest::newRow("close, box closed") << false << QStringLiteral("close box") << false;
    QTest::newRow("title bar, Yes") << true << QStringLiteral("&Yes") << true;
    QTest::newRow("title bar, No") << true << QStringLiteral("&No") << false;
}

// Two watchers are nested: the outer one acts when the search window appears, the inner one when
// closing that window brings up the confirmation box. Everything learnt inside is copied to locals
// of the test and checked after the window has closed, where a failed check ends the test itself
// and not just a lambda.
void SearchWindowTest::closingAsks()
{
    QFETCH(bool, fromTitleBar);
    QFETCH(QString, answer);
    QFETCH(bool, closes);

    QString defaultButton, escapeButton;
    QStringList buttons;
    bool stillShown = false;
    ModalWatcher::Seen seen;
    ModalWatcher window([&](QWidget *shown) {
        click(control<QRadioButton>(Form4, "RadioButton1"));
        control<QLineEdit>(Form4, "Edit1")->setText(QStringLiteral("вибрация"));
        ModalWatcher confirm([&](QWidget *opened) {
            // Anything other than a message box is left unanswered and nothing is noted, so the
            // comparisons at the end fail instead of passing on the wrong window.
            auto *box = qobject_cast<QMessageBox *>(opened);
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // Read before the box is answered, while it is sure to be open. A box without such a
            // button gives an empty string, which fails the comparison below and not a null
            // pointer access here.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
            if (answer == QLatin1String("Enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == QLatin1String("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (answer == QLatin1String("close box"))
                box->close();
            else
                for (QAbstractButton *button : box->buttons()) {
                    // Compared with the mnemonic's ampersand in place, so the row says &Yes and
                    // not Yes.
                    if (button->text() == answer)
                        QTest::mouseClick(button, Qt::LeftButton);
                }
        });
        // The search window is already up when this watcher starts, so it is named as the one to
        // pass over; what is awaited is the box above it.
        confirm.ignoreUntilShown(shown);
        // Two ways in: closing the native window, as the title bar does, and calling close() on
        // the widget. Both must ask.
        if (fromTitleBar)
            shown->windowHandle()->close();
        else
            shown->close();
        // Copied out because the inner watcher ends with this lambda, while the checks stand after
        // it.
        seen = confirm.seen();
        QTest::qWait(50);
        stillShown = shown->isVisible();
        // A refused close must leave the choice and the query as they were. The window is then
        // closed for good by answering a second confirmation with Enter, whose default is Yes;
        // otherwise it would stay open and the test could not go on.
        if (stillShown) {
            QVERIFY(control<QRadioButton>(Form4, "RadioButton1")->isChecked());
            QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QStringLiteral("вибрация"));
            ModalWatcher yes([](QWidget *opened) { QTest::keyClick(opened, Qt::Key_Return); });
            yes.ignoreUntilShown(shown);
            shown->close();
        }
    });
    // Opens the search window, so the outer watcher has to exist by now. Its steps have run by the
    // time the checks below read the results.
    Form1->ToolButton7Click();

    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Confirm"));
    QCOMPARE(seen.text, QStringLiteral("Вы уверенны?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(buttons, QStringList({"&Yes", "&No"}));
    QCOMPARE(defaultButton, QStringLiteral("&Yes"));
    QCOMPARE(escapeButton, QStringLiteral("&No"));
    // In every row the window has gone by the end; what differs is whether it survived the first
    // close.
    QCOMPARE(stillShown, !closes);
    QVERIFY(!Form4->isVisible());
}

void SearchWindowTest::highlightMarksTheInnermostElements_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("query");
    // The ids expected to be marked, in document order. An element without an id goes by its tag
    // name, and a wrong colour would add words to the entry, so these lists check the highlight
    // colour as well.
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("word in a paragraph")
        << QStringLiteral("<p id=a>Шум и вибрация на производстве</p><p id=b>Освещение</p>")
        << QStringLiteral("вибрация") << QStringList{"a"};
    QTest::newRow("every paragraph, nothing around them")
        << QStringLiteral("<div id=d><p id=a>вибрация</p><p id=b>шум</p><p id=c>и вибрация</p></div>")
        << QStringLiteral("вибрация") << QStringList{"a", "c"};
    QTest::newRow("nested paragraph: only the innermost")
        << QStringLiteral("<div id=d><div id=e><p id=a>Общая вибрация</p></div></div>")
        << QStringLiteral("вибрация") << QStringList{"a"};
    QTest::newRow("word in bold: the bold word")
        << QStringLiteral("<p id=a>Общая <b id=b>вибрация</b> тела</p>") << QStringLiteral("вибрация")
        << QStringList{"b"};
    QTest::newRow("query across a bold word: the paragraph")
        << QStringLiteral("<p id=a>общая <b id=b>вибрация</b> тела</p>") << QStringLiteral("общая вибрация тела")
        << QStringList{"a"};
    // The paragraph holds an occurrence of its own, yet it goes unmarked because a child holds the
    // query too: innermost is decided per element, not per occurrence.
    QTest::newRow("in the paragraph and in its bold word: the bold word")
        << QStringLiteral("<p id=a>вибрация и <b id=b>вибрация</b></p>") << QStringLiteral("вибрация")
        << QStringList{"b"};
    QTest::newRow("differs only in case")
        << QStringLiteral("<p id=a>Вибрация</p><p id=b>ВИБРАЦИЯ</p>") << QStringLiteral("вибрация") << QStringList{};
    QTest::newRow("empty query") << QStringLiteral("<p id=a>вибрация</p>") << QString() << QStringList{};
    QTest::newRow("blanks as shown")
        << QStringLiteral("<p id=a>общая\n     вибрация</p>") << QStringLiteral("общая вибрация") << QStringList{"a"};
    // The query is compared with what the style makes of the text, so the paragraph written in
    // small letters matches as well as the one written in capitals.
    QTest::newRow("letters as shown")
        << QStringLiteral("<p id=a style='text-transform: uppercase'>вибрация</p><p id=b>ВИБРАЦИЯ</p>")
        << QStringLiteral("ВИБРАЦИЯ") << QStringList{"a", "b"};
    QTest::newRow("hidden text is not shown")
        << QStringLiteral("<p id=a>вибрация</p><p id=h style='display: none'>вибрация</p>")
        << QStringLiteral("вибрация") << QStringList{"a"};
    QTest::newRow("table cell")
        << QStringLiteral("<table id=t><tr><td id=x>шум</td><td id=y>вибрация</td></tr></table>")
        << QStringLiteral("вибрация") << QStringList{"y"};
    QTest::newRow("characters written as entities")
        << QStringLiteral("<p id=a>шум &amp; вибрация</p><p id=b>шум&nbsp;вибрация</p>")
        << QStringLiteral("шум & вибрация") << QStringList{"a"};
    QTest::newRow("no-break space is not a blank")
        << QStringLiteral("<p id=b>шум&nbsp;вибрация</p>") << QStringLiteral("шум вибрация") << QStringList{};
    // A written copy that is not shown must not stand in for a shown
    // occurrence written across elements, with or without the same words
    // around it.
    QTest::newRow("hidden copy, shown across elements")
        << QStringLiteral("<p id=a>общая <span id=h style='display: none'>вибрация</span></p><p id=b>виб<i>рация</i></p>")
        << QStringLiteral("вибрация") << QStringList{"b"};
    QTest::newRow("invisible copy among the same words")
        << QStringLiteral("<p id=a>x <span id=h style='visibility: hidden'>общая вибрация тела</span></p>"
                          "<p id=b>общая виб<i>рация</i> тела</p>")
        << QStringLiteral("вибрация") << QStringList{"b"};
    // The first paragraph is written in capitals but shown in small letters, so only the second,
    // shown as written, matches. Its word is split by the italic part, which makes the paragraph
    // the innermost element holding all of it.
    QTest::newRow("copy shown in other letters, among the same words")
        << QStringLiteral("<p id=a style='text-transform: lowercase'>ОБЩАЯ ВИБРАЦИЯ ТЕЛА</p><p id=b>ОБЩАЯ ВИБ<i>РАЦИЯ</i> ТЕЛА</p>")
        << QStringLiteral("ВИБРАЦИЯ") << QStringList{"b"};
    QTest::newRow("copy in a text box")
        << QStringLiteral("<p id=a><textarea id=t>вибрация</textarea></p><p id=b>виб<i>рация</i></p>")
        << QStringLiteral("вибрация") << QStringList{"b"};
    QTest::newRow("text of the body itself")
        << QStringLiteral("Общая вибрация<p id=a>шум</p>") << QStringLiteral("вибрация") << QStringList{"body"};
    QTest::newRow("quotes and a backslash reach the page as typed")
        << QStringLiteral("<p id=a>знак \"шум\" и 'вибрация' \\ n</p><p id=b>знак шум и вибрация n</p>")
        << QStringLiteral("\"шум\" и 'вибрация' \\ n") << QStringList{"a"};
    // The span that carries the term attribute would be the innermost element, but it is passed
    // over and the paragraph around it takes the mark.
    QTest::newRow("a defined term's underline is the program's own")
        << QStringLiteral("<p id=a>Здесь слышен <span id=t data-textbook-term>шум</span> и <span data-textbook-term>шум</span>.</p>")
        << QStringLiteral("шум") << QStringList{"a"};
    QTest::newRow("not across paragraphs")
        << QStringLiteral("<p id=a>вибрация</p><p id=b>шум</p>") << QStringLiteral("вибрация шум") << QStringList{};
}

void SearchWindowTest::highlightMarksTheInnermostElements()
{
    QFETCH(QString, body);
    QFETCH(QString, query);
    QFETCH(QStringList, marked);

    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), m_main->pages.writePage(3, body)));
    const ModalWatcher::Seen box = inSearchWindow([&] {
        search(control<QRadioButton>(Form4, "RadioButton1"), query);
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
    });
    // A box would mean that the search reported trouble; its text is printed with the failure.
    QVERIFY2(!box.opened, qPrintable(box.text));
    QCOMPARE(marks(), marked);
    QCOMPARE(Form1->focusWidget(), MainWindowFixture::tree());

    // The marks stay until the page is loaded again.
    QTest::qWait(100);
    QCOMPARE(marks(), marked);
    // The marks are inline styles on the loaded document, so loading the page afresh leaves none.
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { Form1->ToolButton5Click(); }));
    QCOMPARE(marks(), QStringList());
}

void SearchWindowTest::highlightScrollsToTheLastMark_data()
{
    // The ways the page is read end alike: marks and the view at the last one.
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("before"); // the paragraph just before the first mark
    QTest::newRow("each in one text node") << QStringLiteral("вибрация") << QStringLiteral("шум");
    QTest::newRow("across elements") << QStringLiteral("виб<i>рация</i>") << QStringLiteral("шум");
    QTest::newRow("with a hidden copy")
        << QStringLiteral("виб<i>рация</i>") << QStringLiteral("шум <span style='display: none'>вибрация</span>");
}

void SearchWindowTest::highlightScrollsToTheLastMark()
{
    QFETCH(QString, found);
    QFETCH(QString, before);
    QString body;
    // Forty paragraphs of exactly 300 pixels with no margins make positions easy to foretell: p5
    // starts near 1500 and p25 near 7500, with fourteen more below p25 so that its top can reach
    // the top of the view. Only p5 and p25 hold the query as shown text.
    for (int i = 0; i < 40; ++i) {
        body += QStringLiteral("<p id=p%1 style='height: 300px; margin: 0'>%2</p>")
                    .arg(i)
                    .arg(i == 5 || i == 25 ? found : i == 4 ? before : QStringLiteral("шум"));
    }
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), m_main->pages.writePage(3, body)));
    inSearchWindow([] { search(control<QRadioButton>(Form4, "RadioButton1"), QStringLiteral("вибрация")); });
    QCOMPARE(marks(), QStringList({"p5", "p25"}));
    // The last marked paragraph's top is at the top of the view.
    QVERIFY(evaluate(QStringLiteral("return window.scrollY;")).toDouble() > 20 * 300);
    // Measured from the top of the view, so nought means the paragraph starts right at the edge.
    // Scrolling may land on a fraction of a pixel, hence the tolerance of less than one.
    const double top =
        evaluate(QStringLiteral("return document.getElementById('p25').getBoundingClientRect().top;")).toDouble();
    QVERIFY2(qAbs(top) < 1, qPrintable(QString::number(top)));
}

void SearchWindowTest::highlightAgreesWithReadingEveryElement_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("written and shown text apart") << QStringLiteral("tricky");
    QTest::newRow("shown in another order or with other letters") << QStringLiteral("reordered");
    QTest::newRow("markup read differently") << QStringLiteral("odd markup");
    for (const char *name : {"0.htm", "13.htm", "27.htm", "51.htm"})
        QTest::newRow(name) << bundledPage(QString::fromLatin1(name));
}

void SearchWindowTest::highlightAgreesWithReadingEveryElement()
{
    QFETCH(QString, page);
    // A row names either one of these built-in bodies or a file. The first kind is written out as
    // page 3 and its name replaced by the path; the second is a path already.
    const QMap<QString, const char *> fixtures{
        {QStringLiteral("tricky"), TrickyBody},
        {QStringLiteral("reordered"), ReorderedBody},
        {QStringLiteral("odd markup"), OddMarkupBody},
    };
    if (fixtures.contains(page))
        page = m_main->pages.writePage(3, QString::fromUtf8(fixtures.value(page)));
    // A bundled page that cannot be found fails here with its path, instead of as a puzzling load
    // error.
    QVERIFY2(QFileInfo::exists(page), qPrintable(page));
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));

    // Taken once, before anything is marked. A long page is thinned out: 1000 different candidates
    // give a step of 4 and so 250 queries, and the five fixed ones make 255.
    const QStringList queries = evaluate(QString::fromLatin1(QueriesScript)).toStringList();
    // The five fixed queries are there even for an empty page, so this asks for at least sixteen
    // from the text itself and keeps an empty page from passing unnoticed.
    QVERIFY(queries.size() > 20);
    QStringList disagreements;
    for (const QString &query : queries) {
        // Without this the marks of earlier queries would stay and be counted for the present one.
        evaluate(QString::fromLatin1(ClearMarksScript));
        // Called directly instead of through the search window, which would have to be opened for
        // every one of some hundreds of queries.
        Form1->HighlightMatches(query);
        // The query goes in as a JavaScript literal in place of the script's one QUERY. Both
        // results come back as comma-joined element indexes, with 0 for the root element, so
        // agreement is a plain comparison of strings such as "5,12".
        const QVariantMap result =
            evaluate(QString::fromUtf8(AgreementScript).replace(QStringLiteral("QUERY"), jsString(query))).toMap();
        const QString expected = result.value(QStringLiteral("expected")).toString();
        const QString marked = result.value(QStringLiteral("marked")).toString();
        // Collected instead of stopping at the first, so that a failure shows a pattern; the
        // message is cut to ten.
        if (marked != expected)
            disagreements << QStringLiteral("%1: marked [%2], expected [%3]").arg(jsString(query), marked, expected);
    }
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.mid(0, 10).join(QLatin1Char('\n'))));
}

void SearchWindowTest::highlightOnTheBlankPageChangesNothing()
{
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
    const ModalWatcher::Seen box = inSearchWindow([] {
        search(control<QRadioButton>(Form4, "RadioButton1"), QStringLiteral("вибрация"));
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
    });
    QVERIFY(!box.opened);
    QCOMPARE(marks(), QStringList());
    // Compares the whole body tag, so even an empty style attribute left behind would be noticed.
    QCOMPARE(evaluate(QStringLiteral("return document.body.outerHTML;")).toString(),
             QStringLiteral("<body></body>"));
}

void SearchWindowTest::pageThatCannotBeSearchedKeepsTheQuery_data()
{
    QTest::addColumn<bool>("hanging");
    QTest::addColumn<QString>("message");
    QTest::newRow("no document") << false << QStringLiteral("Страница не загружена, искать не в чем.");
    QTest::newRow("page whose script hangs") << true << QStringLiteral("Страница не отвечает.");
}

void SearchWindowTest::pageThatCannotBeSearchedKeepsTheQuery()
{
    QFETCH(bool, hanging);
    QFETCH(QString, message);

    if (hanging) {
        const QString page = m_main->pages.writePage(6, QStringLiteral("<p>вибрация</p>"));
        // The page has to finish loading before its script is made to hang, since navigate() waits
        // for a page that still responds.
        QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
        QVERIFY(PageFixture::hang(MainWindowFixture::view()));
        // How long the program waits for the hung page does not matter here.
        Form1->webBrowser()->Document()->setScriptTimeoutMs(1000);
        MainWindowFixture::view()->setFocus();
    } else {
        // From here m_main is null, so the rest of the test uses only Form1 and the fixture's
        // static helpers.
        startWithoutADocument();
        QVERIFY(!Form1->webBrowser()->Document());
    }
    QWidget *focusBefore = Form1->focusWidget();
    // A search that works moves the focus to the tree. Starting elsewhere lets the last check show
    // that a failed one leaves it alone.
    QVERIFY(focusBefore != MainWindowFixture::tree());
    const ModalWatcher::Seen box = inSearchWindow([] {
        search(control<QRadioButton>(Form4, "RadioButton1"), QStringLiteral("вибрация"));
        // Unlike a search that ran, a failed one keeps the query in the box, ready for another
        // try.
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QStringLiteral("вибрация"));
    });
    QVERIFY(box.opened);
    QCOMPARE(box.title, ApplicationTitle::current());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, message);
    QCOMPARE(Form1->focusWidget(), focusBefore);
}

void SearchWindowTest::findDialogOpensOnceOverThePage()
{
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
    const ModalWatcher::Seen box = inSearchWindow([] {
        for (int round = 0; round < 2; ++round) {
            // Twice in a row: the one dialog comes up again.
            search(control<QRadioButton>(Form4, "RadioButton2"), QStringLiteral("шум"));
            // With no kind clicked, the choice from the line above still holds, so this presses
            // the search button again while the dialog is already open.
            search(nullptr, QStringLiteral("шум"));
            QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
            const QList<QWidget *> dialogs = findDialogs();
            // Hidden dialogs are counted too, so one in both rounds means the same dialog is shown
            // again and not a new one made each time.
            QCOMPARE(dialogs.size(), 1);
            QWidget *dialog = dialogs.first();
            QTRY_VERIFY(dialog->isVisible());
            // Owned by the search window, so that it takes input while that one
            // is modal, and beside it, so that neither hides the other.
            QCOMPARE(dialog->parentWidget(), Form4);
            // Frame geometry takes in the title bar and borders, so the two windows may not
            // overlap even by their edges.
            QVERIFY(!dialog->frameGeometry().intersects(Form4->frameGeometry()));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Найти"));
            // Dismisses the dialog as Esc would. That hides it without destroying it, so the
            // second round has to bring it back.
            qobject_cast<QDialog *>(dialog)->reject();
            QVERIFY(!dialog->isVisible());
        }
    });
    QVERIFY(!box.opened);
    // The dialog is still there after the search window has closed, and still the only one.
    QCOMPARE(findDialogs().size(), 1);
}

void SearchWindowTest::findWithoutADocumentDoesNothing()
{
    startWithoutADocument();
    const ModalWatcher::Seen box = inSearchWindow([] {
        search(control<QRadioButton>(Form4, "RadioButton2"), QStringLiteral("шум"));
        QCOMPARE(control<QLineEdit>(Form4, "Edit1")->text(), QString());
    });
    QVERIFY(!box.opened);
    // As hidden dialogs would be found too, an empty list means that none was even created.
    QVERIFY(findDialogs().isEmpty());
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included below, after the full declaration.
REGISTER_TEST(SearchWindowTest);
#include "tst_SearchWindow.moc"
