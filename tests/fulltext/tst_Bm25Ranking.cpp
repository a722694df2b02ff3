/*
 * Checks Bm25Ranking against FTS5's bm25() on 300 generated rows in a database in memory. The
 * set-up registers the tokenizer and the ranking, then fills the table and tells the ranking each
 * row's length, which has to be done before any query. Each query then runs twice on that shared
 * database: once scored and sorted by the engine, once calling the ranking's own function on the
 * rows found. The two lists must agree in length, order, ids and exact scores.
 */
#include "Bm25Ranking.h"
#include "RussianTokenizer.h"
#include "TestRegistry.h"

#include <QtTest>

#include <sqlite3.h>

// The ranking gives the scores and the order of FTS5's own bm25() with the
// same column weights, for words, phrases and several words at once, and
// ranks exactly the rows the query's expression finds.
class Bm25RankingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameAsTheEnginesBm25_data();
    void sameAsTheEnginesBm25();

private:
    void execute(const char *sql);

    sqlite3 *m_db = nullptr;
    // The tokenizer's running count of words, reached through the pointer given when it is
    // registered. Only its growth during an insert is used, as that row's length.
    qint64 m_words = 0;
    // Weights in the order of the table's columns: text, headings, title. They must stay equal to
    // those in the bm25() call, or the scores differ.
    Bm25Ranking m_ranking{{1.0, 4.0, 10.0}};
};

void Bm25RankingTest::execute(const char *sql)
{
    char *error = nullptr;
    const int result = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    const QByteArray message = error ? QByteArray(error) : QByteArray();
    sqlite3_free(error);
    QVERIFY2(result == SQLITE_OK, message.constData());
}

void Bm25RankingTest::initTestCase()
{
    QCOMPARE(sqlite3_open(":memory:", &m_db), SQLITE_OK);
    // Has to come before the table is created, since its tokenize option looks the tokenizer up by
    // name.
    QVERIFY(RussianTokenizer::registerWith(m_db, &m_words));
    QVERIFY(m_ranking.registerWith(m_db, "ranked"));
    // The engine keeps the rows' lengths here, for its own bm25().
    execute("CREATE VIRTUAL TABLE pages USING fts5(text, headings, title, content='', tokenize='russian')");
    // Pages of different lengths that use the words different numbers of
    // times and in different columns, with some equal in everything but id.
    const QStringList words = {QStringLiteral("шум"), QStringLiteral("вибрация"), QStringLiteral("охрана"),
                               QStringLiteral("труда"), QStringLiteral("заземление"), QStringLiteral("цех")};
    sqlite3_stmt *insert = nullptr;
    QCOMPARE(sqlite3_prepare_v2(m_db, "INSERT INTO pages(rowid, text, headings, title) VALUES (?1, ?2, ?3, ?4)", -1,
                                &insert, nullptr),
             SQLITE_OK);
    // A fixed seed gives the same rows in every run. The shift drops the low bits, which repeat
    // after short periods in this kind of generator.
    quint32 state = 12345;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    // Kept outside the loop so that a repeated page finds the last one's columns: id 6 reuses
    // those of id 5, id 13 those of id 12.
    QByteArrayList columns;
    for (int id = 0; id < 300; ++id) {
        // Every seventh page is the one before it again: equal scores.
        if (id % 7 != 6) {
            QStringList text;
            for (int n = int(10 + next() % 60); n > 0; --n)
                text.append(words[int(next() % quint32(words.size()))]);
            columns = {text.join(u' ').toUtf8(), words[int(next() % 6)].toUtf8(),
                       next() % 4 == 0 ? words[int(next() % 6)].toUtf8() : QByteArray("глава")};
        }
        sqlite3_bind_int(insert, 1, id);
        for (int c = 0; c < 3; ++c)
            sqlite3_bind_text(insert, c + 2, columns[c].constData(), int(columns[c].size()), SQLITE_TRANSIENT);
        // A row of 10 text words with one word each in headings and title moves the count by 12,
        // if every word counts once.
        const qint64 before = m_words;
        QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
        m_ranking.addRow(id, int(m_words - before));
    }
    sqlite3_finalize(insert);
}

void Bm25RankingTest::cleanupTestCase()
{
    // Every statement has been finalized by now; with one still open, sqlite3_close would refuse
    // with SQLITE_BUSY.
    sqlite3_close(m_db);
}

void Bm25RankingTest::sameAsTheEnginesBm25_data()
{
    QTest::addColumn<QByteArray>("match");
    QTest::newRow("one word") << QByteArray("\"шум\"");
    QTest::newRow("a word on every page") << QByteArray("\"глава\"");
    QTest::newRow("two words") << QByteArray("\"вибрация\" AND \"цех\"");
    QTest::newRow("three words") << QByteArray("\"охрана\" AND \"труда\" AND \"заземление\"");
    QTest::newRow("phrase") << QByteArray("\"охрана труда\"");
    QTest::newRow("phrase and word") << QByteArray("\"охрана труда\" AND \"шум\"");
    QTest::newRow("two phrases") << QByteArray("\"охрана труда\" AND \"шум цех\"");
    QTest::newRow("a word also in the phrase") << QByteArray("\"охрана труда\" AND \"охрана\"");
    QTest::newRow("a word twice") << QByteArray("\"шум\" AND \"шум\"");
    // No page has this word, so both lists must be empty. Hits kept over from an earlier query
    // would show here.
    QTest::newRow("nothing") << QByteArray("\"радиация\"");
    QTest::newRow("either word") << QByteArray("\"вибрация\" OR \"радиация\"");
    QTest::newRow("either of two found words") << QByteArray("\"охрана труда\" OR \"цех\"");
    QTest::newRow("a word without another") << QByteArray("\"шум\" NOT \"цех\"");
    QTest::newRow("a word only in titles") << QByteArray("title : \"цех\"");
}

void Bm25RankingTest::sameAsTheEnginesBm25()
{
    QFETCH(QByteArray, match);
    sqlite3_stmt *engine = nullptr;
    // bm25() gives better matches lower numbers, so ascending order puts the best first; the rowid
    // settles the ties that the repeated pages make.
    QCOMPARE(sqlite3_prepare_v2(m_db,
                                "SELECT rowid, bm25(pages, 1.0, 4.0, 10.0) AS score FROM pages WHERE pages MATCH ?1 "
                                "ORDER BY score, rowid",
                                -1, &engine, nullptr),
             SQLITE_OK);
    sqlite3_bind_text(engine, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    QList<Bm25Ranking::Hit> expected;
    while (sqlite3_step(engine) == SQLITE_ROW)
        expected.append({sqlite3_column_int(engine, 0), sqlite3_column_double(engine, 1)});
    sqlite3_finalize(engine);

    sqlite3_stmt *ours = nullptr;
    QCOMPARE(sqlite3_prepare_v2(m_db, "SELECT ranked(pages) FROM pages WHERE pages MATCH ?1", -1, &ours, nullptr),
             SQLITE_OK);
    sqlite3_bind_text(ours, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    // The loop is empty because the value of ranked() is not needed: stepping makes the engine
    // call it for each row found, and the ranking gathers the hits that takeHits() hands over.
    while (sqlite3_step(ours) == SQLITE_ROW) {
    }
    sqlite3_finalize(ours);
    const QList<Bm25Ranking::Hit> hits = m_ranking.takeHits();

    // Compared first, so that the loop below stays within both lists.
    QCOMPARE(hits.size(), expected.size());
    for (qsizetype i = 0; i < hits.size(); ++i) {
        QCOMPARE(hits[i].id, expected[i].id);
        // The same arithmetic in the same order: the very same number.
        QVERIFY2(hits[i].score == expected[i].score,
                 qPrintable(QStringLiteral("%1 against %2").arg(hits[i].score, 0, 'g', 17).arg(expected[i].score, 0, 'g', 17)));
    }
}

REGISTER_TEST(Bm25RankingTest);
#include "tst_Bm25Ranking.moc"
