/*
 * Runs the reading script against pages loaded in the real view and compares the text blocks,
 * start offsets and mark with what the page shows. A page object is created over the view, begin()
 * gives the first blocks, more() gives the following ones, and mark() and clearMark() draw and
 * remove the highlight by block number and character positions. One test adds a ReadingSession
 * with a silent engine, so that speech is stepped by hand. The page object is tied to the page it
 * began on and refuses to work after another one is loaded.
 */
#include "HtmlReadingPage.h"
#include "MainWindowFixture.h"
#include "ReadingSession.h"
#include "TestRegistry.h"
#include "UserError.h"

#include <QTest>

namespace {

// An engine that says nothing; the test ends each utterance.
class SilentEngine : public SpeechEngine
{
public:
    // Kept in order, so a test can count how many utterances were requested.
    QStringList said;
    void say(const QString &text) override { said.append(text); }
    void stop() override {}
    void setRate(double) override {}
    // Imitates the end of an utterance: the engine goes to Speaking and then to Ready, and the
    // session answers by asking for the next sentence or by finishing. Ready alone would skip the
    // speaking state.
    void finishUtterance()
    {
        emit stateChanged(State::Speaking);
        emit stateChanged(State::Ready);
    }
};

} // namespace

// The reading script on a real page in the view: the paragraphs it hands
// over, where it starts, the mark it draws, and a page that has changed.
class ReadingPageTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paragraphsAsShown();
    void startsAtTheSelection();
    void startsAtAPoint();
    void hugePageComesInBatches();
    void markCoversTheSentenceAndLeavesTheText();
    void markFollowsTheReading();
    void changedPageIsRefused();

private:
    std::unique_ptr<MainWindowFixture> m_main;
    void show(const QString &body);
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(MainWindowFixture::view(), script); }
};

void ReadingPageTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

void ReadingPageTest::cleanup()
{
    m_main.reset();
}

void ReadingPageTest::show(const QString &body)
{
    // Always written under position 1, so a second call within a test replaces the earlier page.
    const QString page = m_main->pages.writePage(1, body);
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), page));
}

void ReadingPageTest::paragraphsAsShown()
{
    // Holds what must be left out (a hidden span, a script, a style sheet) and what must be joined
    // or decoded: bold and link text inside one paragraph, and entities in a cell.
    show(QStringLiteral("<h1>Шум</h1><p>Шум <b>вреден</b>, т. е. <a href='#'>опасен</a>.<span style='display:none'>Скрыто.</span></p>"
                        "<script>var x = 'Сценарий.';</script><style>p { color: black }</style>"
                        "<table><tr><td>Ячейка один</td><td>Ячейка &lt;два&gt;</td></tr></table>"));
    HtmlReadingPage page(MainWindowFixture::view());
    const ReadingBlocks blocks = page.begin({ReadingStart::Kind::Top, {}});
    QStringList trimmed;
    // Trimmed before comparing, so white space at the ends of a block is not part of this check.
    for (const QString &block : blocks.blocks)
        trimmed.append(block.trimmed());
    QCOMPARE(trimmed, (QStringList{"Шум", "Шум вреден, т. е. опасен.", "Ячейка один", "Ячейка <два>"}));
    QCOMPARE(blocks.startOffset, 0);
    QVERIFY(blocks.complete);
}

void ReadingPageTest::startsAtTheSelection()
{
    show(QStringLiteral("<p>Первый абзац.</p><p id='second'>Второй абзац. <i>Выделено</i> здесь.</p><p>Третий.</p>"));
    evaluate(QStringLiteral("var r = document.createRange(); var t = document.querySelector('#second i').firstChild;"
                            "r.setStart(t, 2); r.setEnd(t, 5); getSelection().removeAllRanges(); getSelection().addRange(r);"));
    HtmlReadingPage page(MainWindowFixture::view());
    const ReadingBlocks blocks = page.begin({ReadingStart::Kind::Selection, {}});
    QCOMPARE(blocks.blocks.value(0), QStringLiteral("Второй абзац. Выделено здесь."));
    // "Второй абзац. " is 14 characters long and the selection starts 2 characters into the italic
    // word, so the offset within the whole block is 16.
    QCOMPARE(blocks.startOffset, 16);
    QCOMPARE(blocks.blocks.value(1), QStringLiteral("Третий."));
    // Nothing selected: from the top of the view.
    evaluate(QStringLiteral("getSelection().removeAllRanges();"));
    QCOMPARE(page.begin({ReadingStart::Kind::Selection, {}}).blocks.value(0), QStringLiteral("Первый абзац."));
}

void ReadingPageTest::startsAtAPoint()
{
    // The fixed heights make the positions predictable, and the 3000-pixel paragraph leaves enough
    // page below to scroll by 305.
    show(QStringLiteral("<p style='margin:0;height:300px'>Первый абзац.</p><p id='second' style='margin:0'>Второй абзац.</p>"
                        "<p style='height:3000px'>Третий.</p>"));
    // A point 20 pixels in from the left edge and halfway down falls on the text of the second
    // paragraph but past its first letter, hence an offset above 0.
    const QVariantList where = evaluate(QStringLiteral("var r = document.getElementById('second').getBoundingClientRect();"
                                                       "return [r.left + 20, r.top + r.height / 2];"))
                                   .toList();
    QCOMPARE(where.size(), 2);
    HtmlReadingPage page(MainWindowFixture::view());
    const ReadingBlocks blocks = page.begin({ReadingStart::Kind::Point, QPoint(where[0].toInt(), where[1].toInt())});
    QCOMPARE(blocks.blocks.value(0), QStringLiteral("Второй абзац."));
    QVERIFY(blocks.startOffset > 0);
    // Scrolled down past the first paragraph, the top of the view starts there.
    evaluate(QStringLiteral("scrollTo(0, 305);"));
    QCOMPARE(page.begin({ReadingStart::Kind::Top, {}}).blocks.value(0), QStringLiteral("Второй абзац."));
}

void ReadingPageTest::hugePageComesInBatches()
{
    QString body;
    for (int i = 0; i < 4000; ++i)
        body += QStringLiteral("<p>Абзац номер %1 о безопасности труда на производстве.</p>").arg(i);
    show(body);
    HtmlReadingPage page(MainWindowFixture::view());
    const ReadingBlocks first = page.begin({ReadingStart::Kind::Top, {}});
    QVERIFY(!first.complete);
    // The bounds are loose: the first batch must be useful at once and yet be clearly a part of
    // the 4000 paragraphs.
    QVERIFY(first.blocks.size() > 10 && first.blocks.size() < 1000);
    const ReadingBlocks next = page.more();
    // Numbering starts at 0, so the size of the first batch is the number of the next paragraph.
    // After 200 blocks, 0 to 199, the second batch must begin with 200.
    QCOMPARE(next.blocks.value(0), QStringLiteral("Абзац номер %1 о безопасности труда на производстве.").arg(first.blocks.size()));
    int given = int(first.blocks.size() + next.blocks.size());
    bool complete = next.complete;
    while (!complete) {
        const ReadingBlocks more = page.more();
        given += int(more.blocks.size());
        complete = more.complete;
    }
    // Together with the check of the second batch's start, the exact total shows that no paragraph
    // was lost or given twice between batches.
    QCOMPARE(given, 4000);
}

void ReadingPageTest::markCoversTheSentenceAndLeavesTheText()
{
    // The empty 2000-pixel block keeps the sentence off the first screen, so it can be in view
    // only if marking scrolled to it.
    show(QStringLiteral("<div style='height:2000px'></div><p id='p'>Шум <b>вреден</b>. Вибрация тоже.</p>"));
    // Taken before the mark is drawn, to compare with the page after the mark is cleared.
    const QString markup = evaluate(QStringLiteral("return document.body.innerHTML;")).toString();
    HtmlReadingPage page(MainWindowFixture::view());
    const ReadingBlocks blocks = page.begin({ReadingStart::Kind::Selection, {}});
    QCOMPARE(blocks.blocks.value(0), QStringLiteral("Шум вреден. Вибрация тоже."));
    // "Шум вреден." is 3 + 1 + 7 = 11 characters. The script below builds the same range from the
    // nodes: all of "Шум ", the bold word and the first character of the last node, the full stop.
    page.mark(0, 0, 11);
    // The sentence is scrolled into view and one box lies over it.
    const QVariantMap seen = evaluate(QStringLiteral(
        "var boxes = document.querySelectorAll('#uchebnik-reading-mark > div');"
        "var r = document.createRange(); var p = document.getElementById('p');"
        "r.setStart(p.firstChild, 0); r.setEnd(p.lastChild, 1);"
        "var s = r.getBoundingClientRect(); var b = boxes[0].getBoundingClientRect();"
        "return {boxes: boxes.length, inView: s.top >= 0 && s.bottom <= innerHeight,"
        " covers: b.left <= s.left && b.right >= s.right && b.top <= s.top && b.bottom >= s.bottom,"
        " colour: getComputedStyle(boxes[0]).backgroundColor};"))
                                 .toMap();
    QCOMPARE(seen.value("boxes").toInt(), 1);
    QVERIFY(seen.value("inView").toBool());
    QVERIFY(seen.value("covers").toBool());
    // A computed colour is written as rgba( only when it is not fully opaque, so this checks that
    // the words show through the box.
    QVERIFY(seen.value("colour").toString().startsWith(QStringLiteral("rgba(")));
    page.clearMark();
    QCOMPARE(evaluate(QStringLiteral("return document.body.innerHTML;")).toString(), markup);
}

// The whole reading over the real page: the mark moves from the first
// sentence to the second.
void ReadingPageTest::markFollowsTheReading()
{
    show(QStringLiteral("<p>Первое предложение. Второе предложение.</p>"));
    SilentEngine engine;
    ReadingSession session(&engine);
    HtmlReadingPage page(MainWindowFixture::view());
    session.start(&page, {ReadingStart::Kind::Top, {}});
    // Finds the text under the mark: a point 3 pixels inside its left edge gives the caret before
    // the first letter, and 6 characters are read from there, the length of both "Первое" and
    // "Второе".
    const QString markedText = QStringLiteral(
        "var b = document.querySelector('#uchebnik-reading-mark > div').getBoundingClientRect();"
        "var r = document.caretRangeFromPoint(b.left + 3, b.top + b.height / 2);"
        "return r.startContainer.data.substr(r.startOffset, 6);");
    QCOMPARE(evaluate(markedText).toString(), QStringLiteral("Первое"));
    engine.finishUtterance();
    QCOMPARE(engine.said.size(), 2);
    QCOMPARE(evaluate(markedText).toString(), QStringLiteral("Второе"));
    // After the last sentence the session must go idle and take the mark's element out of the
    // page.
    engine.finishUtterance();
    QCOMPARE(session.state(), ReadingSession::State::Idle);
    QCOMPARE(evaluate(QStringLiteral("return document.getElementById('uchebnik-reading-mark') === null;")).toBool(), true);
}

void ReadingPageTest::changedPageIsRefused()
{
    show(QStringLiteral("<p>Первое. Второе.</p>"));
    HtmlReadingPage page(MainWindowFixture::view());
    QCOMPARE(page.begin({ReadingStart::Kind::Top, {}}).blocks.size(), 1);
    show(QStringLiteral("<p>Другая страница.</p>"));
    // The block numbers refer to the page that begin() read. Using them on the page loaded since
    // would mark unrelated text, so both calls must throw.
    QVERIFY_THROWS_EXCEPTION(UserError, page.mark(0, 0, 5));
    QVERIFY_THROWS_EXCEPTION(UserError, page.more());
}

REGISTER_TEST(ReadingPageTest);
#include "tst_ReadingPage.moc"
