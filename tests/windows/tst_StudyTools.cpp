/*
 * Drives the glossary and the quiz dialog through synthesized key presses and scripts run inside
 * the displayed page, then compares what the widgets and the DOM report. Each test starts from a
 * fresh fixture made in init and torn down in cleanup, so pages written by one test are set up
 * again by the next that needs them. The glossary tests call writeBook first: page 4 defines two
 * terms and page 5 uses them in other word forms. Indexing, page loading and marking finish on the
 * event loop, so results are polled rather than read once.
 */
#include "FormControls.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "PageMarks.h"
#include "StudyTools.h"
#include "TestRegistry.h"
#include "Unit4.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTreeWidget>

#include <memory>

// The terms panel, the terms on the pages and the self-check, through the
// real main window, driven with the keyboard.
class StudyToolsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this pair around each test function, and around each row of a data-driven one,
    // so the five reading views each get their own main window.
    void init();
    void cleanup();

    void filteredTermOpensItsDefinitionMarked();
    void termsFarDownALongPageAreUnderlined();
    void termOnAPageShowsItsDefinitionInATip();
    void tipKeepsItsOwnColoursInEveryReadingView_data();
    void tipKeepsItsOwnColoursInEveryReadingView();
    void termListTipShowsTheDefinitionAsText();
    void selfCheckRunsWithTheKeyboard();

private:
    // The accessors look the control up by object name through the global Form1 at each call, so
    // no pointer is kept here from one test to the next.
    static QLineEdit *filter() { return control<QLineEdit>(Form1, "TermFilter"); }
    static QListWidget *terms() { return control<QListWidget>(Form1, "TermList"); }
    static void type(const QString &text) { typeIntoFocus(text); }
    // Row texts from top to bottom; an empty list widget gives an empty string list.
    static QStringList listed(QListWidget *list);
    // Writes the pages and waits until their terms are in the panel.
    void writeBook();

    // Owns the main window setup and, through its pages member, the book's files for the running
    // test.
    std::unique_ptr<MainWindowFixture> m_main;
};
REGISTER_TEST(StudyToolsTest);

namespace {

// The texts the dotted underlines cover, in order.
const char UnderlinesScript[] = R"JS(
var out = [];
document.querySelectorAll('span').forEach(function (s) {
    if (s.style.textDecoration.indexOf('dotted') >= 0) out.push(s.textContent);
});
return out;
)JS";

} // namespace

void StudyToolsTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

// Normally releasing the fixture is the whole teardown. The second branch covers a Form1 that
// exists without a fixture, so that its windows do not reach the next test.
void StudyToolsTest::cleanup()
{
    if (m_main)
        m_main.reset();
    else if (Form1)
        Project1::destroyForms();
}

// Precondition of the glossary tests: page 4 supplies the definitions, page 5 the places where the
// terms are used. On return both terms are in the panel's list.
void StudyToolsTest::writeBook()
{
    // Sixty paragraphs push the definition list down page 4, so showing a definition requires real
    // scrolling, which a later check reads from scrollY.
    const QString filler = QStringLiteral("<p>Строка текста, чтобы страница была длинной.</p>").repeated(60);
    // The first definition ends in escaped characters that read as the literal text <b>. Code that
    // treats the definition as markup instead of text would lose them, and the tip tests look for
    // exactly that. The two ids let the highlighting be compared by element.
    m_main->pages.writePage(4, filler + QStringLiteral("<dl><dt id=\"term\">Защитное заземление</dt>"
                                                       "<dd id=\"definition\">Соединение корпусов с землёй &lt;b&gt;.</dd>"
                                                       "<dt>Шум</dt><dd>Беспорядочные звуки.</dd></dl>"));
    // Four occurrences with different expectations: "шум" sits inside a link and must stay without
    // an underline, while "защитное заземление", the inflected "защитном заземлении" and the
    // plural "Шумы" must all get one.
    m_main->pages.writePage(5, QStringLiteral("<p id=\"text\">Проверьте <a href=\"4.htm\">шум</a> и защитное "
                                              "заземление корпуса; о защитном заземлении — ниже. Шумы.</p>"));
    // The terms arrive with the text index, so the list's row count serves as the signal that the
    // build has delivered them.
    Form4->startTextIndex();
    QTRY_COMPARE_WITH_TIMEOUT(terms()->count(), 2, 30000);
}

QStringList StudyToolsTest::listed(QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->text());
    return out;
}

void StudyToolsTest::filteredTermOpensItsDefinitionMarked()
{
    writeBook();
    MainWindowFixture::tree()->setFocus();
    // The shortcut is pressed while the tree has the focus, so it has to work from outside the
    // panel and also move the focus into the filter box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY(control<QWidget>(Form1, "TermsPanel")->isVisible());
    QCOMPARE(QApplication::focusWidget(), filter());
    QCOMPARE(listed(terms()), (QStringList{"Защитное заземление", "Шум"}));
    // "заземлением" is not a substring of "Защитное заземление", so this passes only if the filter
    // matches word forms rather than raw characters.
    type(QStringLiteral("заземлением"));
    QCOMPARE(listed(terms()), QStringList{"Защитное заземление"});

    // The spy has to exist before Enter is pressed, or a load that completes quickly would go
    // unrecorded.
    QSignalSpy loaded(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // wait() reports only signals that arrive while it is waiting. A load that finished during the
    // key press makes it return false, and the recorded signal then decides.
    QVERIFY(loaded.wait(30000) || !loaded.isEmpty());
    QVERIFY(loaded.last().at(0).toString().endsWith(QStringLiteral("/Data/uch/4.htm")));
    // Both the term and its definition are expected, in document order. Marking follows the load,
    // so the page is polled.
    QTRY_COMPARE(highlightedOnPage(MainWindowFixture::view()),
                 (QStringList{"term", "definition"}));
    QVERIFY(PageFixture::evaluate(MainWindowFixture::view(), QStringLiteral("return window.scrollY;")).toDouble() > 0);
    // Opening a term must also move the tree to entry 4, keeping the contents in step with the
    // page shown.
    QCOMPARE(MainWindowFixture::tree()->currentItem(), Form1->entryAt(4));

    // The same key hides the panel again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY(!control<QWidget>(Form1, "TermsPanel")->isVisible());
}

void StudyToolsTest::termsFarDownALongPageAreUnderlined()
{
    writeBook();
    // Many text nodes before and between the terms: the page is marked in
    // slices, and every slice is done in the end.
    const QString filler = QStringLiteral("<p>Строка текста.</p>").repeated(700);
    // Terms stand at the very start, after 700 paragraphs and after 1400, so a pass that stops
    // after its first slice would miss the later ones. The page is written after the terms are
    // ready, because it uses them and defines none.
    m_main->pages.writePage(6, QStringLiteral("<p>Шум</p>") + filler + QStringLiteral("<p>Шумы</p>") + filler
                                   + QStringLiteral("<p>защитное заземление</p>"));
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { Form1->openEntry(6); }));
    // Each poll reruns the script and compares the whole list, so partial progress such as the
    // first term alone keeps the wait going, and a wrong order fails.
    QTRY_COMPARE(PageFixture::evaluate(MainWindowFixture::view(), QString::fromLatin1(UnderlinesScript)).toStringList(),
                 (QStringList{"Шум", "Шумы", "защитное заземление"}));
}

void StudyToolsTest::termOnAPageShowsItsDefinitionInATip()
{
    writeBook();
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { Form1->openEntry(5); }));
    // Every form of the term, outside links; the page's own text stays as it was.
    QTRY_COMPARE(PageFixture::evaluate(MainWindowFixture::view(), QString::fromLatin1(UnderlinesScript)).toStringList(),
                 (QStringList{"защитное заземление", "защитном заземлении", "Шумы"}));
    // Underlining wraps words in spans. textContent joins the text across them, so any character
    // lost, added or moved by the wrapping shows up here.
    QCOMPARE(PageFixture::evaluate(MainWindowFixture::view(), QStringLiteral("return document.getElementById('text').textContent;")).toString(),
             QStringLiteral("Проверьте шум и защитное заземление корпуса; о защитном заземлении — ниже. Шумы."));
    // Pointing at the term shows its definition as text, markup signs and all.
    const QVariant tip = PageFixture::evaluate(MainWindowFixture::view(), QStringLiteral(R"JS(
        var spans = Array.from(document.querySelectorAll('span')).filter(function (s) {
            return s.style.textDecoration.indexOf('dotted') >= 0; });
        spans[1].dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
        var tip = document.querySelector('[role=tooltip]');
        return tip ? [tip.textContent, tip.querySelectorAll('b').length] : null;
    )JS"));
    // The script points at the second underline, "защитном заземлении", yet the tip is headed by
    // the term as defined. If no tip appeared the script returns null, and value(0) yields an
    // empty string that fails the comparison.
    QCOMPARE(tip.toList().value(0).toString(), QStringLiteral("Защитное заземление — Соединение корпусов с землёй <b>."));
    // Exactly one real b element belongs to the tip's own layout. A count of 2 would mean the <b>
    // in the definition had been parsed as a tag.
    QCOMPARE(tip.toList().value(1).toInt(), 1);
    // With the caret on the term, Shift+F1 shows the tip; Escape hides it.
    const QVariant byKey = PageFixture::evaluate(MainWindowFixture::view(), QStringLiteral(R"JS(
        document.querySelector('[role=tooltip]').remove();
        var span = Array.from(document.querySelectorAll('span')).pop();
        window.getSelection().collapse(span.firstChild, 1);
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'F1', shiftKey: true, bubbles: true }));
        var tip = document.querySelector('[role=tooltip]');
        var text = tip ? tip.textContent : '';
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
        return [text, document.querySelectorAll('[role=tooltip]').length];
    )JS"));
    // The old tip is removed first, so the last span in the document is the underlined "Шумы". The
    // caret goes one character into it, and the plural still finds the definition of "Шум". The
    // text is read before Escape is sent.
    QCOMPARE(byKey.toList().value(0).toString(), QStringLiteral("Шум — Беспорядочные звуки."));
    // Escape has to take the tip element out of the document; one merely hidden by style would
    // still be counted.
    QCOMPARE(byKey.toList().value(1).toInt(), 0);
}

void StudyToolsTest::tipKeepsItsOwnColoursInEveryReadingView_data()
{
    // One row for each of the shortcuts Ctrl+1 to Ctrl+5, the first being the book's own look, so
    // the same tip colours are required with and without a recolouring view.
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("book's own") << QKeySequence(Qt::CTRL | Qt::Key_1);
    QTest::newRow("warm") << QKeySequence(Qt::CTRL | Qt::Key_2);
    QTest::newRow("dark") << QKeySequence(Qt::CTRL | Qt::Key_3);
    QTest::newRow("contrast") << QKeySequence(Qt::CTRL | Qt::Key_4);
    QTest::newRow("black on yellow") << QKeySequence(Qt::CTRL | Qt::Key_5);
}

// The tip lies over the page's text: a reading view's colours, which clear
// every element's background, must not make it see-through.
void StudyToolsTest::tipKeepsItsOwnColoursInEveryReadingView()
{
    QFETCH(QKeySequence, key);
    writeBook();
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { Form1->openEntry(5); }));
    // The script below takes the first underlined span and dispatches an event on it, so at least
    // one must exist before it runs.
    QTRY_VERIFY(!PageFixture::evaluate(MainWindowFixture::view(), QString::fromLatin1(UnderlinesScript)).toStringList().isEmpty());
    // Shortcuts are matched against the active window, and focusWidget() is null when no window of
    // the program is active. Both are settled before the key sequence is sent.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    MainWindowFixture::tree()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), MainWindowFixture::tree());
    QTest::keySequence(QApplication::focusWidget(), key);
    // Each run points at the term again and joins three computed colours into one string: the
    // tip's background, its text and its bold heading. The bold element is checked separately
    // because a view's rule may hit it directly.
    const QString shownTip = QStringLiteral(R"JS(
        var span = Array.from(document.querySelectorAll('span')).filter(function (s) {
            return s.style.textDecoration.indexOf('dotted') >= 0; })[0];
        span.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
        var tip = document.querySelector('[role=tooltip]');
        var style = getComputedStyle(tip);
        return [style.backgroundColor, style.color, getComputedStyle(tip.querySelector('b')).color].join('|');
    )JS");
    // An opaque pale yellow with black text is expected. A background cleared by a view would read
    // rgba(0, 0, 0, 0) instead.
    QTRY_COMPARE(PageFixture::evaluate(MainWindowFixture::view(), shownTip).toString(),
                 QStringLiteral("rgb(255, 255, 225)|rgb(0, 0, 0)|rgb(0, 0, 0)"));
}

void StudyToolsTest::termListTipShowsTheDefinitionAsText()
{
    writeBook();
    // Row 0 is "Защитное заземление", the term whose definition contains the literal <b>.
    const QString tip = terms()->item(0)->toolTip();
    // What a tip shows: it takes the text for markup when it looks like some.
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    // If the raw definition were handed over and taken for HTML, <b> would become a tag and vanish
    // from the plain text. It survives only when escaped or recognised as plain.
    QCOMPARE(shown.toPlainText(), QStringLiteral("Соединение корпусов с землёй <b>."));
}

void StudyToolsTest::selfCheckRunsWithTheKeyboard()
{
    m_main->pages.writePage(4, QStringLiteral("<p>Ответы.</p>"));
    // In this GIFT text "=" marks a right answer, "~" a wrong one and "#" starts feedback. The
    // comment above each question names page 4, which is what the answer page button and the final
    // list rely on.
    m_main->pages.write(QStringLiteral("Data/uch/quiz/first.gift"),
                        "$CATEGORY: 1\n\n// страница: 4\nЧто такое шум? {~Свет =Беспорядочные звуки ~Тепло}\n\n"
                        "// страница: 4\nЕдиница силы тока? {=ампер#Да, ампер.}\n");
    // A question with no answer block. It must be reported in the notes without keeping the
    // questions of the other files from being offered.
    m_main->pages.write(QStringLiteral("Data/uch/quiz/broken.gift"), "Вопрос без ответов\n");
    // Gives the second section a question too, so that there are two sections to choose between
    // when the dialog opens from entry 7.
    m_main->pages.write(QStringLiteral("Data/uch/quiz/other.gift"), "$CATEGORY: 2\n\nДругой раздел? {T}\n");
    // The section of the entry being read is offered first.
    MainWindowFixture::tree()->setCurrentItem(Form1->entryAt(7));
    MainWindowFixture::tree()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    QDialog *dialog = nullptr;
    // The lookup is repeated inside the polled condition because the dialog may not exist yet;
    // once it holds, dialog points at the visible window used below.
    QTRY_VERIFY((dialog = Form1->findChild<QDialog *>(QStringLiteral("QuizDialog"))) && dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), control<QComboBox>(dialog, "SectionBox"));
    QCOMPARE(control<QComboBox>(dialog, "SectionBox")->currentText(), QStringLiteral("Система управления охраной труда (УОТ)"));
    // Entry 7 lies in the second section, so one step up reaches the first, the one holding the
    // two questions answered below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(control<QComboBox>(dialog, "SectionBox")->currentText(),
             QStringLiteral("\"Охрана труда и безопасность жизнедеятельности\"."));
    QVERIFY(control<QPlainTextEdit>(dialog, "NotesBox")->toPlainText().contains(
        QStringLiteral("«broken.gift», строка 1: нет ответов")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // A choice: the arrow key moves to the right option, Space picks it,
    // Enter checks the answer.
    QLabel *verdict = control<QLabel>(dialog, "VerdictLabel");
    QCOMPARE(control<QLabel>(dialog, "QuestionLabel")->text(), QStringLiteral("Что такое шум?"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The cast checks that the focus really landed on an option, and the text then shows which:
    // the second one, since Down moved on from "Свет".
    auto *option = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(option);
    QCOMPARE(option->text(), QStringLiteral("Беспорядочные звуки"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(verdict->text(), QStringLiteral("Верно."));
    QVERIFY(!control<QPushButton>(dialog, "AnswerPageButton")->isVisible());
    // The same key has two roles: the first Enter checks the answer, the next one moves to the
    // following question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // A typed answer, wrong: the right one is said and its page offered.
    QCOMPARE(control<QLabel>(dialog, "QuestionLabel")->text(), QStringLiteral("Единица силы тока?"));
    // Typed without clicking anywhere, so the answer box must already have the focus when the
    // question appears.
    type(QStringLiteral("вольт"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(verdict->text(), QStringLiteral("Неверно. Правильный ответ: ампер."));
    QVERIFY(control<QPushButton>(dialog, "AnswerPageButton")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // The score, the wrong answer with its page, and the sheet in the preview.
    QCOMPARE(control<QLabel>(dialog, "ScoreLabel")->text(),
             QStringLiteral("Результат: 1 из 2.\nРаздел: \"Охрана труда и безопасность жизнедеятельности\"."));
    // One right and one wrong answer give 1 of 2, and the list holds just the missed question,
    // joined to the title of the page named in its comment.
    QCOMPARE(listed(control<QListWidget>(dialog, "WrongList")),
             QStringList{"Единица силы тока? — страница «Основные понятия и определения»"});
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(dialog, "StudentName"));
    type(QStringLiteral("Иванов"));
    // Stays at -1 if the preview holds no preview widget, which keeps that case apart from a real
    // page count.
    int pages = -1;
    // The watcher has to be in place before Enter, since a modal preview runs its own event loop
    // and the key press does not return until it closes. Closing it in the callback lets the test
    // go on.
    ModalWatcher preview([&pages](QWidget *shown) {
        if (auto *widget = shown->findChild<QPrintPreviewWidget *>())
            pages = widget->pageCount();
        shown->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(preview.seen().opened);
    QCOMPARE(preview.seen().className, QStringLiteral("QPrintPreviewDialog"));
    QCOMPARE(pages, 1);

    // Enter on the wrong answer opens its page in the main window.
    QSignalSpy loaded(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    // The preview was the last active window, so the quiz dialog is activated again before its
    // list can take the keyboard focus.
    dialog->activateWindow();
    control<QListWidget>(dialog, "WrongList")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control<QListWidget>(dialog, "WrongList"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(loaded.wait(30000) || !loaded.isEmpty());
    QVERIFY(loaded.last().at(0).toString().endsWith(QStringLiteral("/Data/uch/4.htm")));
}

#include "tst_StudyTools.moc"
