/*
 * The tests drive a real view on pages written to disk and talk to it by evaluating script:
 * selections and checks use plain DOM code, while the script under test is reached through call().
 * A passage goes from a DOM selection through the "anchor" command into a PassageAnchor, back to
 * JSON with an id added, and into the "mark" command, which returns the ids it could not place.
 * The checks then find the mark elements by that id. init() and cleanup() run around each test and
 * each data row, so every row starts with a new view and a freshly written page.
 */
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "NotesScript.h"
#include "PageFixture.h"
#include "PassageAnchor.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// The page script in the real engine: a selected passage, made into an
// anchor, is marked on the very same text, after the page has been zoomed,
// restyled or reloaded too; reading positions come back.
class PassageAnchoringTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void markLandsOnTheSelectedText_data();
    void markLandsOnTheSelectedText();
    void passageGoneFromItsPageIsNotMarked();
    void readingPositionComesBack();
    void readToTheEndOnlyAtTheEnd();

private:
    // The default argument is a JSON null, for commands that take nothing, such as "anchor",
    // "position" and "readToEnd".
    QVariant call(const QString &command, const QJsonValue &argument = QJsonValue())
    {
        return PageFixture::evaluate(m_view.get(), NotesScript::call(command, argument));
    }
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_view.get(), script); }
    bool select(const QString &elementId, const QString &text);
    QString markedText(int id);
    QString markedElement(int id);
    // A failed QVERIFY in the lambda returns from the lambda only, so callers have to check the
    // returned bool as well.
    bool reload() { return PageFixture::loadWith(m_view.get(), [this] { QVERIFY(m_view->Refresh().ok()); }); }

    // Declared before the view, so that even without cleanup() the view is destroyed first, while
    // the fixture still exists.
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
    QString m_page;
};

REGISTER_TEST(PassageAnchoringTest);

// The ids let a check tell where a mark landed. The repeated phrase has the same words right
// before it in "first" and "second", and it stands once more in a script, whose text is in the
// document but not on the screen.
static const QString Body = QStringLiteral(
    "<p id=\"plain\">Шум на рабочем месте опасен для слуха.</p>"
    "<p id=\"bold\">Вибрация <b>вредна для</b> здоровья работника.</p>"
    "<p id=\"link\">Смотри <a href=\"#x\">раздел о шуме</a> ниже.</p>\n"
    "<table>\n <tr>\n  <td id=\"cell\">Предельно допустимый уровень</td>\n  <td id=\"value\">80 дБА</td>\n </tr>\n</table>\n"
    "<p id=\"first\">Надо помнить: каска обязательна. Первое.</p>"
    "<p id=\"second\">Надо помнить: каска обязательна. Второе.</p>"
    "<script>var s = 'каска обязательна';</script>");

void PassageAnchoringTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(800, 600);
    m_view->show();
    m_page = m_fixture->writePage(3, Body);
    QVERIFY(PageFixture::navigate(m_view.get(), m_page));
}

void PassageAnchoringTest::cleanup()
{
    m_view.reset();
    m_fixture.reset();
}

// Selects the first occurrence of a text in an element's text, however the
// element's text nodes split it.
bool PassageAnchoringTest::select(const QString &elementId, const QString &text)
{
    // Passed as a JSON array, which is also a valid script literal, so quotes in the text need no
    // escaping by hand.
    const QJsonArray args{elementId, text};
    // Walks the text nodes, with "seen" counting the characters before the current one. For
    // "Вибрация вредна" in "bold", at is 0 and end is 15: the range starts at 0 in the first node
    // (9 characters) and ends at 15 - 9 = 6 in the node inside <b>. The start test is strict at
    // the node's end and the end test is not, so a passage that begins or ends at a node border
    // stays with the nodes holding its own characters.
    return evaluate(QStringLiteral(
        "var a = %1; var e = document.getElementById(a[0]); var at = e.textContent.indexOf(a[1]);"
        "if (at < 0) return false; var end = at + a[1].length;"
        "var w = document.createTreeWalker(e, NodeFilter.SHOW_TEXT), n, seen = 0, r = document.createRange();"
        "while ((n = w.nextNode())) {"
        "  if (seen <= at && at < seen + n.data.length) r.setStart(n, at - seen);"
        "  if (seen < end && end <= seen + n.data.length) r.setEnd(n, end - seen);"
        "  seen += n.data.length; }"
        "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); return true;")
        .arg(QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)))).toBool();
}

QString PassageAnchoringTest::markedText(int id)
{
    // A passage that crosses a tag may need several marks, so their texts are joined in document
    // order. Without marks the result is an empty string.
    return evaluate(QStringLiteral(
        "return Array.prototype.map.call(document.querySelectorAll('mark[data-textbook-note=\"%1\"].textbook-note'),"
        " function (m) { return m.textContent; }).join('');").arg(id)).toString();
}

// The id of the nearest element with an id around all of a passage's marks.
QString PassageAnchoringTest::markedElement(int id)
{
    // The range reaches around the first and last mark, so its common ancestor holds them all;
    // from there the loop climbs to the first id. Marks in the paragraph and in its <b> give
    // "bold". This is what tells the two equal phrases apart, since their marked text is the same.
    return evaluate(QStringLiteral(
        "var m = document.querySelectorAll('mark[data-textbook-note=\"%1\"]'); if (!m.length) return '';"
        "var r = document.createRange(); r.setStartBefore(m[0]); r.setEndAfter(m[m.length - 1]);"
        "for (var e = r.commonAncestorContainer; e; e = e.parentNode) if (e.id) return e.id; return '';").arg(id)).toString();
}

void PassageAnchoringTest::markLandsOnTheSelectedText_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("passage");
    QTest::addColumn<QString>("change");

    const struct { const char *name; QString element; QString passage; } passages[] = {
        {"plain text", QStringLiteral("plain"), QStringLiteral("рабочем месте")},
        {"across <b>", QStringLiteral("bold"), QStringLiteral("Вибрация вредна")},
        {"across <a>", QStringLiteral("link"), QStringLiteral("Смотри раздел о")},
        {"in a table cell", QStringLiteral("cell"), QStringLiteral("допустимый уровень")},
        {"repeated, first", QStringLiteral("first"), QStringLiteral("каска обязательна")},
        {"repeated, second", QStringLiteral("second"), QStringLiteral("каска обязательна")},
    };
    // Each of the 6 passages is tried with each of the 4 changes, 24 rows in all, named like
    // "across <b>, zoomed".
    for (const char *change : {"as shown", "zoomed", "restyled", "reloaded"}) {
        for (const auto &row : passages) {
            QTest::addRow("%s, %s", row.name, change) << row.element << row.passage << QString::fromLatin1(change);
        }
    }
}

void PassageAnchoringTest::markLandsOnTheSelectedText()
{
    QFETCH(QString, element);
    QFETCH(QString, passage);
    QFETCH(QString, change);

    QVERIFY(select(element, passage));
    // The anchor has to be taken before the change: a reload drops the selection it is made from.
    const PassageAnchor anchor = PassageAnchor::fromVariant(call(QStringLiteral("anchor")));
    QCOMPARE(anchor.exact, passage);

    if (change == QStringLiteral("zoomed")) {
        m_view->SetZoomFactor(1.75);
    } else if (change == QStringLiteral("restyled")) {
        // What a colour scheme and a larger text do: a style sheet of their own.
        evaluate(QStringLiteral("var s = document.createElement('style');"
                                "s.textContent = 'body { color: #eee; background: #111; font-size: 160%; } b { color: yellow }';"
                                "document.head.appendChild(s); return 0;"));
    } else if (change == QStringLiteral("reloaded")) {
        QVERIFY(reload());
    }
    // The id is added by hand to the anchor's JSON; it comes back in the data-textbook-note
    // attribute, by which the helpers find the marks.
    QJsonObject mark = anchor.toJson();
    mark.insert(QStringLiteral("id"), 5);
    // An empty list means that no passage was left without a mark.
    QCOMPARE(call(QStringLiteral("mark"), QJsonArray{mark}).toList(), QVariantList());
    QCOMPARE(markedText(5), passage);
    QCOMPARE(markedElement(5), element);
    // Marking again (as after each load) puts the same marks, not more.
    QCOMPARE(call(QStringLiteral("mark"), QJsonArray{mark}).toList(), QVariantList());
    QCOMPARE(markedText(5), passage);
    // Marks may split text nodes but must not alter the text. This sentence runs across the link,
    // which the "across <a>" row marks in part.
    QCOMPARE(evaluate(QStringLiteral("return document.body.textContent.indexOf('Смотри раздел о шуме ниже') >= 0;")).toBool(), true);
    QVERIFY(call(QStringLiteral("reveal"), 5).toBool());
}

void PassageAnchoringTest::passageGoneFromItsPageIsNotMarked()
{
    // Both anchors are taken from the unchanged page. The second select() replaces the first
    // selection, so the first anchor has to be fetched before it.
    QVERIFY(select(QStringLiteral("bold"), QStringLiteral("вредна для")));
    QJsonObject gone = PassageAnchor::fromVariant(call(QStringLiteral("anchor"))).toJson();
    gone.insert(QStringLiteral("id"), 1);
    QVERIFY(select(QStringLiteral("plain"), QStringLiteral("опасен")));
    QJsonObject kept = PassageAnchor::fromVariant(call(QStringLiteral("anchor"))).toJson();
    kept.insert(QStringLiteral("id"), 2);

    // The same page number is written again, so that the reload brings the changed text. Only the
    // "bold" paragraph differs; the one with the kept passage stays as it was.
    m_fixture->writePage(3, QString(Body).replace(QStringLiteral("<b>вредна для</b>"), QStringLiteral("<b>полезна</b>")));
    QVERIFY(reload());
    // Only the lost passage's id comes back. It stands first in the list, so this also shows that
    // a failure does not stop the passages after it.
    QCOMPARE(call(QStringLiteral("mark"), QJsonArray{gone, kept}).toList(), QVariantList{1});
    QCOMPARE(markedText(2), QStringLiteral("опасен"));
    QCOMPARE(markedText(1), QString());
}

void PassageAnchoringTest::readingPositionComesBack()
{
    QString tall;
    for (int i = 0; i < 300; ++i)
        tall += QStringLiteral("<p>Абзац номер %1 о технике безопасности.</p>").arg(i);
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(4, tall)));
    // Paragraph 150 of 300 is brought to the top, leaving enough page on both sides for a wrong
    // restore to show.
    evaluate(QStringLiteral("document.getElementsByTagName('p')[150].scrollIntoView(); return 0;"));
    const QVariant where = call(QStringLiteral("position"));
    const ReadingPosition position = ReadingPosition::fromVariant(where);
    QVERIFY(position.textOffset > 0);
    // The text near the top left corner stands for the reading position. The prefix lets 150 to
    // 159 through, so the exact paragraph at that point does not matter.
    const QString topText = evaluate(QStringLiteral("return document.elementFromPoint(20, 5).textContent;")).toString();
    QVERIFY(topText.startsWith(QStringLiteral("Абзац номер 15")));

    // Zoom moves every paragraph to another height, so a position kept as a pixel offset would
    // bring back different text.
    m_view->SetZoomFactor(1.5);
    QVERIFY(reload());
    QVERIFY(call(QStringLiteral("restore"), position.toJson()).toBool());
    // Polled for up to 10 seconds, so the scrolling need not be finished when the command returns.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("return document.elementFromPoint(20, 5).textContent;")).toString(),
                              topText, 10000);
}

void PassageAnchoringTest::readToTheEndOnlyAtTheEnd()
{
    // A null result also converts to false, so this first makes sure that the command answers at
    // all. The short page counts as read to the end without scrolling.
    QVERIFY(!call(QStringLiteral("readToEnd")).isNull());
    QVERIFY(call(QStringLiteral("readToEnd")).toBool());
    QString tall;
    for (int i = 0; i < 200; ++i)
        tall += QStringLiteral("<p>Строка %1</p>").arg(i);
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(5, tall)));
    QVERIFY(!call(QStringLiteral("readToEnd")).toBool());
    // Halfway down is still not the end, so having scrolled is not enough.
    evaluate(QStringLiteral("window.scrollTo(0, document.body.scrollHeight / 2); return 0;"));
    QVERIFY(!call(QStringLiteral("readToEnd")).toBool());
    // The browser limits the scroll to the lowest possible position, so the full height is a
    // simple way to reach the bottom.
    evaluate(QStringLiteral("window.scrollTo(0, document.body.scrollHeight); return 0;"));
    QVERIFY(call(QStringLiteral("readToEnd")).toBool());
}

#include "tst_PassageAnchoring.moc"
