/*
 * Builds small books from short HTML bodies, runs queries on their index and compares the pages
 * found, their order, the snippets and the word forms to mark. Five pages built once before the
 * tests serve the matching tests, which name a page by its position, counted from 0 in the order
 * of adding. Tests of ranking and of where a snippet opens build a book of their own, so that its
 * few pages alone decide the result. Slots ending in _data supply rows, and the test of the same
 * name runs once for each row.
 */
#include "SearchQuery.h"
#include "TestRegistry.h"
#include "TinyBook.h"
#include "WordAnalyzer.h"

// What a query finds in a small book, and what the search says of the query.
class FullTextQueriesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void findsPages_data();
    void findsPages();
    void queryWithoutLettersAsksForNothing_data();
    void queryWithoutLettersAsksForNothing();
    void longQueryIsCutToItsFirstWords();
    void titleHolderRanksAboveASingleMention();
    void headingRanksAboveMentionsInTheText();
    void titleRanksAboveAHeading();
    void snippetStartsAtItsPlace_data();
    void snippetStartsAtItsPlace();
    void snippetShowsTheMatchedWordsInBold_data();
    void snippetShowsTheMatchedWordsInBold();
    void snippetOpensAtTheBestPlace_data();
    void snippetOpensAtTheBestPlace();
    void hitsCarryThePageFormsToMark();
    void snippetOfAPageFoundByItsTitleOnly();

private:
    // Filled and built once in initTestCase, then only searched by the tests. Adding, dropping or
    // moving a page shifts the positions the expected lists name, and a new word in a page can add
    // a hit to a row that expects none.
    TinyBook m_book;
};

void FullTextQueriesTest::initTestCase()
{
    m_book.addPage(QStringLiteral("Заземление"),
                   QStringLiteral("<h1>Защитное заземление</h1><p>Защитное заземление электроустановок снижает "
                                  "напряжение прикосновения. Сопротивление заземляющего устройства нормируют.</p>"));
    // This page holds both шум and заземлении, so it answers a query for the two words together,
    // yet they stand in separate paragraphs and form no phrase.
    m_book.addPage(QStringLiteral("Шум"),
                   QStringLiteral("<p>Производственный шум вредит слуху. Уровень шума по ГОСТ 12.1.003 не выше "
                                  "80 дБА.</p><p>О заземлении здесь ни слова.</p>"));
    m_book.addPage(QStringLiteral("Электробезопасность"),
                   QStringLiteral("<p>Напряжение 220 В опасно для жизни. Корпус со степенью защиты IP54 защищён "
                                  "от пыли и брызг.</p><p>Шум здесь не главное.</p>"));
    m_book.addPage(QStringLiteral("Пожары"),
                   QStringLiteral("<p>Пожарная охрана тушит пожары. Охране труда посвящена отдельная глава; "
                                  "пожарный щит у входа.</p>"));
    // The soft hyphen comes once as a reference and once as a character, and both words must be
    // found as if it were not there. The list of 1, 2, 3 and 41 puts separate numbers next to
    // 1,41, so that a decimal query split at its comma would show up as a wrong hit.
    m_book.addPage(QStringLiteral("Средства защиты"),
                   QStringLiteral("<p>Коэффициент запаса 1,41 для троса. Огне&shy;тушитель у двери, "
                                  "рес\u00ADпиратор в шкафу; ряд 1, 2, 3 и 41.</p>"));
    m_book.build();
}

void FullTextQueriesTest::findsPages_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("one word, other form") << QStringLiteral("заземлением") << QList<int>{0, 1};
    QTest::newRow("any letter case") << QStringLiteral("ЗАЗЕМЛЕНИЕ") << QList<int>{0, 1};
    // Page 0 lacks шум and page 2 lacks заземление, so page 1 alone holds both.
    QTest::newRow("several words: all must be on the page") << QStringLiteral("шум заземление") << QList<int>{1};
    QTest::newRow("several words, none together") << QStringLiteral("пожары IP54") << QList<int>{};
    QTest::newRow("phrase in any form") << QStringLiteral("\"защитного заземления\"") << QList<int>{0};
    QTest::newRow("phrase words apart do not match") << QStringLiteral("\"заземление шума\"") << QList<int>{};
    QTest::newRow("phrase and word") << QStringLiteral("\"охрана труда\" щит") << QList<int>{3};
    QTest::newRow("unclosed quote is plain words") << QStringLiteral("\"пожарный щит") << QList<int>{3};
    // The page reads пожарный щит, so a phrase in this order would find nothing. The hit shows
    // that the open quote started no phrase.
    QTest::newRow("unclosed quote, words apart") << QStringLiteral("\"щит пожарный") << QList<int>{3};
    QTest::newRow("decimal comma") << QStringLiteral("1,41") << QList<int>{4};
    // Page 4 holds both 41 and 1 as numbers of their own. Were the query split at the comma, it
    // would find that page.
    QTest::newRow("part of a decimal is not the number") << QStringLiteral("41,1") << QList<int>{};
    QTest::newRow("soft hyphen as a reference") << QStringLiteral("огнетушитель") << QList<int>{4};
    QTest::newRow("soft hyphen as a character") << QStringLiteral("респиратор") << QList<int>{4};
    QTest::newRow("standard's number") << QStringLiteral("ГОСТ 12.1.003") << QList<int>{1};
    QTest::newRow("number alone") << QStringLiteral("12.1.003") << QList<int>{1};
    // The number on page 1 begins with 12.1, so a match by prefix or by parts would give a false
    // hit.
    QTest::newRow("part of the number is not the number") << QStringLiteral("12.1") << QList<int>{};
    QTest::newRow("voltage") << QStringLiteral("220 В") << QList<int>{2};
    QTest::newRow("Latin and digits") << QStringLiteral("ip54") << QList<int>{2};
    QTest::newRow("Latin unit") << QStringLiteral("дБА") << QList<int>{1};
    QTest::newRow("word found nowhere") << QStringLiteral("радиация") << QList<int>{};
    QTest::newRow("punctuation around words") << QStringLiteral("…шум!!! (заземление)") << QList<int>{1};
    // Both names occur as tags in the sources of the pages, h1 on page 0, so a hit would mean that
    // markup got into the index.
    QTest::newRow("markup is no text") << QStringLiteral("p h1") << QList<int>{};
}

void FullTextQueriesTest::findsPages()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, pages);
    QCOMPARE(m_book.findSorted(query), pages);
}

void FullTextQueriesTest::queryWithoutLettersAsksForNothing_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   \t ");
    QTest::newRow("punctuation") << QStringLiteral("?!.,;:-—«»");
    QTest::newRow("quotes only") << QStringLiteral("\"\" \"");
    // Once the signs are dropped, AND and NEAR remain as two words. No page holds them, so the
    // query is not empty but the hits are.
    QTest::newRow("syntax of the engine") << QStringLiteral("* AND ( ) ^ NEAR");
}

void FullTextQueriesTest::queryWithoutLettersAsksForNothing()
{
    QFETCH(QString, query);
    const FullTextResults results = m_book.index->search(query);
    if (query.contains(QStringLiteral("AND"))) {
        // Words of the engine's own language are words like any other.
        QVERIFY(!results.query.isEmpty());
    } else {
        QVERIFY(results.query.isEmpty());
    }
    // A query without words must give no pages, not the whole book.
    QVERIFY(results.hits.isEmpty());
}

void FullTextQueriesTest::longQueryIsCutToItsFirstWords()
{
    // A pasted page of text: the first words are searched, the rest dropped.
    const QString query = QStringLiteral("шум ") + QStringLiteral("слух ").repeated(5000);
    // The query has 5001 words. After the cut шум and at least one слух remain, and page 1 alone
    // has both; page 2 has шум but not слух.
    const FullTextResults cut = m_book.index->search(query);
    QVERIFY(cut.query.wasCut());
    QCOMPARE(cut.query.words().size(), SearchQuery::MostWords);
    QCOMPARE(cut.hits.size(), 1);
    QCOMPARE(cut.hits.first().position, 1);

    // The closing quote lies far past the cut, so this checks that a phrase too is held to
    // MostWords. What it finds is left open.
    const FullTextResults longPhrase = m_book.index->search(u'"' + query + u'"');
    QVERIFY(longPhrase.query.wasCut());
    QCOMPARE(longPhrase.query.words().size(), SearchQuery::MostWords);

    // A query padded past its longest length keeps only what comes first.
    const FullTextResults padded = m_book.index->search(QStringLiteral("шум") + QString(2000, u' ')
                                                        + QStringLiteral("радиация"));
    // The short query at the end of this test shows that two words are within MostWords, so here
    // the number of characters brings the cut: 3 letters and 2000 blanks stand before радиация.
    // Had that word been kept, no page would match; without it, шум finds pages 1 and 2.
    QVERIFY(padded.query.wasCut());
    QCOMPARE(padded.query.words(), QStringList{"шум"});
    QCOMPARE(padded.hits.size(), 2);

    QVERIFY(!m_book.index->search(QStringLiteral("шум слух")).query.wasCut());
}

void FullTextQueriesTest::titleHolderRanksAboveASingleMention()
{
    TinyBook book;
    book.addPage(QStringLiteral("Освещение"), QStringLiteral("<p>Про свет в цехах и про вибрацию один раз.</p>"));
    book.addPage(QStringLiteral("Вибрация"), QStringLiteral("<p>Колебания машин и механизмов.</p>"));
    book.addPage(QStringLiteral("Шум"), QStringLiteral("<p>Шум и прочее.</p>"));
    // Even a page that uses the word three times in a short text.
    book.addPage(QStringLiteral("Машины"), QStringLiteral("<p>Вибрация машин, вибрация пола, вибрация рук.</p>"));
    book.build();
    // The expected list is not sorted, so the order itself is tested. Page 1 has the word in its
    // title alone, page 3 three times in its text and page 0 once; page 2 lacks it.
    QCOMPARE(book.find(QStringLiteral("вибрации")), (QList<int>{1, 3, 0}));
}

void FullTextQueriesTest::headingRanksAboveMentionsInTheText()
{
    TinyBook book;
    const QString filler = QStringLiteral("<p>Общие сведения о работе предприятия и его цехах.</p>");
    book.addPage(QStringLiteral("Первая"),
                 filler + QStringLiteral("<p>Про вентиляцию. Ещё про вентиляцию. И снова вентиляция.</p>"));
    book.addPage(QStringLiteral("Вторая"), filler + QStringLiteral("<h2>Вентиляция</h2><p>Воздух цехов.</p>"));
    book.build();
    // Page 0 has three mentions in its text against one heading on page 1. Page 0 was also added
    // first, so the order of adding cannot pass for the ranking.
    QCOMPARE(book.find(QStringLiteral("вентиляции")), (QList<int>{1, 0}));
}

void FullTextQueriesTest::titleRanksAboveAHeading()
{
    TinyBook book;
    const QString filler = QStringLiteral("<p>Общие сведения о работе предприятия и его цехах.</p>");
    book.addPage(QStringLiteral("Первая"), QStringLiteral("<h2>Вентиляция</h2>") + filler);
    book.addPage(QStringLiteral("Вентиляция"), filler);
    book.build();
    // Both pages have the word once, one in a heading and one in the title, beside the same
    // filler, so the place of the word decides. The winner is again the page added second.
    QCOMPARE(book.find(QStringLiteral("вентиляции")), (QList<int>{1, 0}));
}

void FullTextQueriesTest::snippetStartsAtItsPlace_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("start");
    // Thirty words before a match force the snippet to begin in the middle of the text.
    const QString filler = QStringLiteral("слово ").repeated(30);
    // Nothing is cut before the first word, so the snippet must open without an ellipsis.
    QTest::newRow("match at the page's start")
        << QStringLiteral("<p>Шум в цехе. ") + filler + QStringLiteral("</p>") << QStringLiteral("Шум в цехе. слово");
    // Five words of context are kept before the match: один to пять stay, and the thirty words
    // before them give way to an ellipsis and a blank.
    QTest::newRow("words cut before the match")
        << QStringLiteral("<p>") + filler + QStringLiteral("один два три четыре пять шум станка.</p>")
        << QStringLiteral("… один два три четыре пять шум станка.");
    // The five words kept here are слово, первое, место, у and цеха. The filler between the two
    // places keeps them far apart, and with nothing else to choose by, the first one wins.
    QTest::newRow("earliest of two equal places")
        << QStringLiteral("<p>") + filler + QStringLiteral("первое место у цеха: шум вентилятора. ") + filler
               + QStringLiteral("второе место у окна: шум улицы.</p>")
        << QStringLiteral("… слово первое место у цеха: шум вентилятора.");
}

void FullTextQueriesTest::snippetStartsAtItsPlace()
{
    QFETCH(QString, body);
    QFETCH(QString, start);
    TinyBook book;
    book.addPage(QStringLiteral("Страница"), body);
    book.build();
    const FullTextResults results = book.index->search(QStringLiteral("шум"));
    QCOMPARE(results.hits.size(), 1);
    const QString text = results.hits.first().snippet.text;
    // Just the opening is compared, so the snippet's length and end may change without breaking
    // this test.
    QVERIFY2(text.startsWith(start), qPrintable(text));
}

void FullTextQueriesTest::snippetShowsTheMatchedWordsInBold_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("bold");
    // Page 0 has the word in its heading and again in the paragraph, hence two entries. The
    // заземляющего on the same page is another word and must stay plain.
    QTest::newRow("every form on the page")
        << QStringLiteral("заземлению") << 0 << QStringList{"заземление", "заземление"};
    // Bold words are given as the page writes them, in the page's form and with its capital
    // letter, not as the query spells them.
    QTest::newRow("several words") << QStringLiteral("напряжения сопротивлением") << 0
                                   << QStringList{"напряжение", "Сопротивление"};
    QTest::newRow("number") << QStringLiteral("12.1.003") << 1 << QStringList{"12.1.003"};
    QTest::newRow("Latin") << QStringLiteral("IP54") << 2 << QStringList{"IP54"};
}

void FullTextQueriesTest::snippetShowsTheMatchedWordsInBold()
{
    QFETCH(QString, query);
    QFETCH(int, page);
    QFETCH(QStringList, bold);
    const FullTextResults results = m_book.index->search(query);
    // A query may find more than the row's page: заземлению also finds page 1. Picking the hit by
    // its position keeps this test free of the ranking.
    const auto hit = std::find_if(results.hits.cbegin(), results.hits.cend(),
                                  [page](const FullTextHit &found) { return found.position == page; });
    // QVERIFY leaves the test when it fails, so the iterator is not used below if the page was not
    // found.
    QVERIFY(hit != results.hits.cend());
    QVERIFY(hit->described);
    QCOMPARE(hit->snippet.boldWords(), bold);
    // In rich text the same words, and only they, are bold; the rest is escaped text.
    const QString html = hit->snippet.toHtml();
    // Equal counts rule out extra bold marks, and the loop then looks for each expected word
    // inside one. A word expected twice is covered by the count alone.
    QCOMPARE(html.count(QStringLiteral("<b>")), bold.size());
    for (const QString &word : bold)
        QVERIFY2(html.contains(QStringLiteral("<b>") + word + QStringLiteral("</b>")), qPrintable(html));
    QVERIFY(hit->snippet.text.size() < 400);
}

void FullTextQueriesTest::snippetOpensAtTheBestPlace_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("query");
    // The rarer word of the query, spelled as on the page. It must be bold and stand near the
    // snippet's start.
    QTest::addColumn<QString>("matched");
    // One word alone twenty words before the place where both stand: the
    // snippet must not cut off a word of that place.
    QTest::newRow("place after a lone word")
        << QStringLiteral("<p>") + QStringLiteral("слово ").repeated(30) + QStringLiteral("ГОСТ ")
               + QStringLiteral("текст ").repeated(19) + QStringLiteral("ГОСТ 12.1.003 «ССБТ. Шум».</p>")
        << QStringLiteral("ГОСТ 12.1.003") << QStringLiteral("12.1.003");
    // A list where one word of the query stands on every line and the
    // number on one line only: the snippet opens at that line, not at the
    // stretch that holds the common word most often.
    QTest::newRow("number in a list of standards")
        << QStringLiteral("<ul><li>ГОСТ 12.0.002 «ССБТ. Термины и определения».</li>"
                          "<li>ГОСТ 12.0.003 «ССБТ. Опасные и вредные производственные факторы. Классификация».</li>"
                          "<li>ГОСТ 12.0.004 «ССБТ. Организация обучения безопасности труда. Общие положения».</li>"
                          "<li>ГОСТ 12.1.001 «ССБТ. Ультразвук. Общие требования безопасности».</li>"
                          "<li>ГОСТ 12.1.003 «ССБТ. Шум. Общие требования безопасности».</li>"
                          "<li>ГОСТ 12.1.004 «ССБТ. Пожарная безопасность. Общие требования».</li>"
                          "<li>ГОСТ 12.1.005 «ССБТ. Общие санитарно-гигиенические требования».</li></ul>")
        << QStringLiteral("ГОСТ 12.1.003") << QStringLiteral("12.1.003");
    // Here Корпус stands seven times and IP54 once, in the last sentence. A snippet opened at the
    // first match could fill up with the common word and miss the rare one.
    QTest::newRow("Latin term among Russian ones")
        << QStringLiteral("<p>") + QStringLiteral("Корпус защищён от пыли. ").repeated(6)
               + QStringLiteral("Корпус со степенью защиты IP54 защищён от брызг.</p>")
        << QStringLiteral("корпус IP54") << QStringLiteral("IP54");
}

void FullTextQueriesTest::snippetOpensAtTheBestPlace()
{
    QFETCH(QString, body);
    QFETCH(QString, query);
    QFETCH(QString, matched);
    TinyBook book;
    book.addPage(QStringLiteral("Список литературы"), body);
    book.build();
    const FullTextResults results = book.index->search(query);
    QCOMPARE(results.hits.size(), 1);
    const Snippet &snippet = results.hits.first().snippet;
    const QStringList bold = snippet.boldWords();
    QVERIFY2(bold.contains(matched), qPrintable(snippet.text));
    // The list shows the snippet's first two lines: the match must be early.
    const qsizetype at = snippet.text.indexOf(matched);
    // The limit of ten leaves room for the query's other word and some context before it: Корпус
    // alone stands four words ahead of IP54.
    QVERIFY2(WordAnalyzer::words(snippet.text.left(at)).size() <= 10, qPrintable(snippet.text));
    // The rows use the same word forms in query and page, so a comparison that ignores letter case
    // is enough: корпус has to match the bold Корпус.
    for (const QString &word : WordAnalyzer::words(query))
        QVERIFY2(bold.contains(word, Qt::CaseInsensitive), qPrintable(snippet.text));
}

void FullTextQueriesTest::hitsCarryThePageFormsToMark()
{
    const FullTextResults results = m_book.index->search(QStringLiteral("\"защитное заземление\""));
    QCOMPARE(results.hits.size(), 1);
    // Forms come in lower case, without repeats and in alphabetical order: page 0 writes Защитное
    // заземление more than once, and the query names the two words the other way round.
    QCOMPARE(results.hits.first().forms, (QStringList{"заземление", "защитное"}));

    const FullTextResults fire = m_book.index->search(QStringLiteral("Охрана"));
    QCOMPARE(fire.hits.size(), 1);
    // One query word gives two forms, since page 3 writes both охрана and Охране.
    QCOMPARE(fire.hits.first().forms, (QStringList{"охрана", "охране"}));
}

void FullTextQueriesTest::snippetOfAPageFoundByItsTitleOnly()
{
    const FullTextResults results = m_book.index->search(QStringLiteral("электробезопасность"));
    QCOMPARE(results.hits.size(), 1);
    // The word is in the title of page 2 but not in its text, so the snippet has no match to open
    // at. It shows the beginning of the text with nothing in bold.
    QVERIFY(results.hits.first().snippet.text.startsWith(QStringLiteral("Напряжение 220 В")));
    QVERIFY(results.hits.first().snippet.bold.isEmpty());
}

REGISTER_TEST(FullTextQueriesTest);
#include "tst_FullTextQueries.moc"
