/*
 * Checks how terms and their definitions are taken from textbook pages, from raw page bytes to the
 * finished glossary. Tests on single pages hand bytes and a position to TermExtractor::extract and
 * examine the list it returns; the whole-book tests join those lists and give them to Glossary,
 * whose order and filter are then checked. The last test gets its terms through BookIndex::build
 * with a TermCollector instead. A function ending in _data fills the rows that the function of the
 * same name fetches one at a time, so a changed column must be changed in both.
 */
#include "BookIndex.h"
#include "BookPages.h"
#include "Glossary.h"
#include "HtmlPage.h"
#include "TermCollector.h"
#include "TermExtractor.h"
#include "TestRegistry.h"
#include "TinyBookFolder.h"
#include "WordAnalyzer.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TermExtractionTest : public QObject
{
    Q_OBJECT
private slots:
    void bookPageDefinesTerm_data();
    void bookPageDefinesTerm();
    void bothEncodingsGiveTheSameTerms_data();
    void bothEncodingsGiveTheSameTerms();
    void malformedDefinitionIsSkipped_data();
    void malformedDefinitionIsSkipped();
    void wholeBookHasNoEmptyOrRepeatedTerm();
    void filterFindsAnyWordForm_data();
    void filterFindsAnyWordForm();
    void indexPassCollectsTheTerms();
};
REGISTER_TEST(TermExtractionTest);

namespace {

// Gives a copy of the first term whose name matches exactly, case included, or nothing when the
// list has none. Пожары does not find Пожар here; matching by word form is the glossary's work.
std::optional<GlossaryTerm> termNamed(const QList<GlossaryTerm> &terms, const QString &name)
{
    for (const GlossaryTerm &term : terms) {
        if (term.term == name)
            return term;
    }
    return std::nullopt;
}

// Joins the terms of the .htm pages in the order of their file names. Names sort as text, so
// 10.htm comes before 2.htm and the result does not follow the page numbers.
QList<GlossaryTerm> wholeBook()
{
    QList<GlossaryTerm> terms;
    const QStringList files = QDir(QStringLiteral(TEXTBOOK_DIR "/Data/uch")).entryList({QStringLiteral("*.htm")});
    for (const QString &file : files) {
        // The file name is the position: 27.htm gives 27, the part before the first dot. A name
        // that does not start with a number would give 0, which is what toInt returns on failure.
        const int position = file.section(u'.', 0, 0).toInt();
        terms.append(TermExtractor::extract(BookPages::read(position), position));
    }
    return terms;
}

} // namespace

void TermExtractionTest::bookPageDefinesTerm_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("definitionStart");
    // Definition lists.
    QTest::newRow("dl, utf-8") << 4 << u"Охрана труда"_qs << u"Система обеспечения безопасности жизни"_qs;
    QTest::newRow("dl, last of list") << 4 << u"Риск"_qs << u"Количественная мера опасности"_qs;
    QTest::newRow("dl, dd on the same line") << 56 << u"Температура вспышки"_qs << u"наименьшая температура горючей жидкости"_qs;
    // A bold term and a dash opening a paragraph.
    QTest::newRow("strong, utf-8") << 49 << u"Защитное заземление"_qs << u"преднамеренное электрическое соединение"_qs;
    QTest::newRow("strong, short") << 54 << u"Пожар"_qs << u"неконтролируемое горение"_qs;
    QTest::newRow("windows-1251 declared") << 27 << u"Вибрация"_qs << u"механические колебания твёрдых тел"_qs;
    QTest::newRow("windows-1251 declared, two words") << 46 << u"Пороговый ощутимый ток"_qs << u"наименьшее значение тока"_qs;
}

void TermExtractionTest::bookPageDefinesTerm()
{
    QFETCH(int, position);
    QFETCH(QString, term);
    QFETCH(QString, definitionStart);
    const QList<GlossaryTerm> terms = TermExtractor::extract(BookPages::read(position), position);
    const std::optional<GlossaryTerm> found = termNamed(terms, term);
    // A failed check returns from the test, so the lines below read through found only when it
    // holds a term.
    QVERIFY2(found, qPrintable(term));
    QCOMPARE(found->position, position);
    QVERIFY2(found->definition.startsWith(definitionStart), qPrintable(found->definition));
    // The definition is the text after the dash, not the term again.
    QVERIFY(!found->definition.startsWith(u'—'));
}

void TermExtractionTest::bothEncodingsGiveTheSameTerms_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("definition list") << 4;
    QTest::newRow("bold terms") << 49;
    QTest::newRow("both kinds") << 56;
    QTest::newRow("page written in windows-1251") << 27;
}

// Both inputs come from the same windows-1251 bytes, so a character that this encoding cannot hold
// is lost from both alike and cannot make the lists differ. What differs is the encoding and
// whether the page names it.
void TermExtractionTest::bothEncodingsGiveTheSameTerms()
{
    QFETCH(int, position);
    static const QRegularExpression charset(QStringLiteral("<meta charset=\"[^\"]*\">"));
    QString text = HtmlPage::decode(BookPages::read(position));
    // The page's own declaration has to go first, or the windows-1251 bytes would still name a
    // charset and the undeclared case would not be tested.
    text.remove(charset);
    // Windows-1251 with no charset named, as the oldest pages are.
    const QByteArray undeclared = BookPages::toWindows1251(text);
    // The same text in UTF-8, as the page says.
    const QByteArray utf8 = QString(Windows1251::decode(undeclared))
                                .replace(u"<head>"_qs, u"<head><meta charset=\"utf-8\">"_qs)
                                .toUtf8();
    const QList<GlossaryTerm> fromUtf8 = TermExtractor::extract(utf8, position);
    // Two empty lists would compare equal, so the comparison says something only once terms were
    // found.
    QVERIFY(!fromUtf8.isEmpty());
    QCOMPARE(TermExtractor::extract(undeclared, position), fromUtf8);
}

// Rows give the inside of a body element and the names expected from it, in page order. An empty
// list means that nothing may be extracted.
void TermExtractionTest::malformedDefinitionIsSkipped_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("terms");
    QTest::newRow("term without definition") << u"<dl><dt>Шум</dt></dl>"_qs << QStringList();
    // Шум is followed directly by another dt, so the only dd belongs to Звук and must not be given
    // to both.
    QTest::newRow("term followed by another term") << u"<dl><dt>Шум</dt><dt>Звук</dt><dd>колебания</dd></dl>"_qs << QStringList{u"Звук"_qs};
    QTest::newRow("empty term") << u"<dl><dt> </dt><dd>колебания</dd></dl>"_qs << QStringList();
    QTest::newRow("empty definition") << u"<dl><dt>Шум</dt><dd>  </dd></dl>"_qs << QStringList();
    QTest::newRow("bold without dash") << u"<p><b>Шум</b> бывает разным.</p>"_qs << QStringList();
    QTest::newRow("bold and dash with nothing after") << u"<p><b>Шум</b> — </p>"_qs << QStringList();
    // The paragraph opens with a plain word, so the bold one does not count as its opening term
    // even though a dash follows.
    QTest::newRow("bold inside the sentence") << u"<p>Это <b>шум</b> — звук.</p>"_qs << QStringList();
    QTest::newRow("unclosed markup still parsed") << u"<p><strong>Шум</strong> — беспорядочные <i>звуки<p>Дальше"_qs << QStringList{u"Шум"_qs};
    QTest::newRow("in a list item") << u"<ul><li><b>Звук</b> — колебания среды</li></ul>"_qs << QStringList{u"Звук"_qs};
    QTest::newRow("definition list in capitals") << u"<DL><DT>Шум</DT><DD>звуки</DD></DL>"_qs << QStringList{u"Шум"_qs};
    QTest::newRow("bold in capitals") << u"<P><STRONG>Звук</STRONG> — колебания</P>"_qs << QStringList{u"Звук"_qs};
    QTest::newRow("in navigation") << u"<nav><p><b>Шум</b> — звук</p></nav>"_qs << QStringList();
    // Far deeper than any book: the parser drops what is beyond its depth
    // and the walk through the rest stays short.
    QTest::newRow("deep in nested markup") << u"<div>"_qs.repeated(300000) + u"<dl><dt>Шум</dt><dd>звуки</dd></dl>"_qs
                                           << QStringList();
    // Each repeat leaves two elements open, which makes 600000 start tags, and the term sits in a
    // paragraph rather than in a definition list.
    QTest::newRow("deep in unclosed lists") << u"<ul><li>"_qs.repeated(300000) + u"<p><b>Звук</b> — колебания</p>"_qs
                                            << QStringList();
    // The 200 div elements are closed again before the list begins, so it stands directly in the
    // body. Only elements still open may count towards the depth.
    QTest::newRow("after deep markup closed") << u"<div>"_qs.repeated(200) + u"</div>"_qs.repeated(200)
            + u"<dl><dt>Шум</dt><dd>звуки</dd></dl>"_qs << QStringList{u"Шум"_qs};
}

void TermExtractionTest::malformedDefinitionIsSkipped()
{
    QFETCH(QString, body);
    QFETCH(QStringList, terms);
    // The charset is declared and matches toUtf8, so guessing the encoding plays no part in these
    // rows.
    const QByteArray page = (u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"_qs + body
                             + u"</body></html>"_qs).toUtf8();
    QStringList found;
    for (const GlossaryTerm &term : TermExtractor::extract(page, 3)) {
        found.append(term.term);
        QVERIFY(!term.definition.isEmpty());
    }
    QCOMPARE(found, terms);
}

void TermExtractionTest::wholeBookHasNoEmptyOrRepeatedTerm()
{
    const Glossary glossary(wholeBook());
    // The lower bound keeps the loop below from passing on an empty or badly shortened glossary.
    QVERIFY2(glossary.terms().size() >= 140, qPrintable(QString::number(glossary.terms().size())));
    QSet<QString> seen;
    QString previous;
    for (const GlossaryTerm &term : glossary.terms()) {
        // Repeats and order are judged by the folded form, so two spellings that fold to the same
        // key count as a repeated term.
        const QString key = WordAnalyzer::fold(term.term);
        QVERIFY(!term.term.trimmed().isEmpty());
        QVERIFY2(!term.definition.trimmed().isEmpty(), qPrintable(term.term));
        QVERIFY2(!seen.contains(key), qPrintable(term.term));
        // The check above has already refused an equal key, so this amounts to a strictly rising
        // order.
        QVERIFY2(previous <= key, qPrintable(term.term));
        QVERIFY(QFile::exists(BookPages::pagePath(term.position)));
        seen.insert(key);
        previous = key;
    }
    // A term defined twice keeps its first page.
    QCOMPARE(termNamed(glossary.terms(), u"Производственная санитария"_qs)->position, 14);
}

void TermExtractionTest::filterFindsAnyWordForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("term");
    QTest::newRow("another case") << u"заземлением"_qs << u"Защитное заземление"_qs;
    QTest::newRow("plural") << u"пожары"_qs << u"Пожар"_qs;
    QTest::newRow("start of a word") << u"вибр"_qs << u"Вибрация"_qs;
    QTest::newRow("capitals and ё") << u"ТЁМПЕРАТУРА вспышки"_qs << u"Температура вспышки"_qs;
    QTest::newRow("words in another order") << u"ток ощутимый"_qs << u"Пороговый ощутимый ток"_qs;
}

void TermExtractionTest::filterFindsAnyWordForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, term);
    const Glossary glossary(wholeBook());
    WordAnalyzer analyzer;
    QStringList found;
    // The filter returns indexes into terms(), so they have a meaning only for this same glossary.
    for (int index : glossary.matching(typed, analyzer))
        found.append(glossary.terms()[index].term);
    // Other matches beside the expected term are allowed, up to the limit checked next. The
    // division there is whole: with 140 terms a quarter is 35, so at most 34 may match.
    QVERIFY2(found.contains(term), qPrintable(found.join(u" | "_qs)));
    // The filter narrows the list.
    QVERIFY(found.size() < glossary.terms().size() / 4);
    // An empty filter text hides nothing.
    QCOMPARE(glossary.matching(QString(), analyzer).size(), glossary.terms().size());
}

void TermExtractionTest::indexPassCollectsTheTerms()
{
    TinyBookFolder book;
    book.addPage(u"<dl><dt>Шум</dt><dd>беспорядочные звуки</dd></dl>"_qs);
    book.addFile(BookPages::toWindows1251(u"<html><body><p><b>Звук</b> — колебания среды</p></body></html>"_qs));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: 3 control bytes and 6 letters make 9.
    book.addFile(QByteArray("\0\1\2binary", 9));
    TermCollector collector;
    const std::unique_ptr<BookIndex> index = BookIndex::build(book.pages, nullptr, &collector);
    QVERIFY(index);
    // Three files were added but two count as pages: the binary one adds neither a page nor a
    // term.
    QCOMPARE(index->pageCount(), 2);
    // Positions count from 0 in the order the files were added.
    const QList<GlossaryTerm> expected = {{u"Шум"_qs, u"беспорядочные звуки"_qs, 0},
                                          {u"Звук"_qs, u"колебания среды"_qs, 1}};
    QCOMPARE(collector.terms(), expected);
}

#include "tst_TermExtraction.moc"
