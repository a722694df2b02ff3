/*
 * Stores sample texts in a one-column FTS5 table of an in-memory database and compares what
 * highlight() returns with the marking expected. The rows share one connection, which is opened
 * and given the tokenizer and the table before the first row and closed after the last. Each row
 * empties the table, stores its text, matches its query and reads the marked text back, so a wrong
 * byte offset shows as a bracket in the wrong place.
 */
#include "RussianTokenizer.h"
#include "TestRegistry.h"

#include <QtTest>

#include <sqlite3.h>

// The index's tokenizer tells the engine where each word stands in the UTF-8
// text it was given: the engine's own highlight() marks exactly the words,
// whatever letters of two, three or four bytes come before them.
class TokenizerOffsetsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void highlightMarksTheWords_data();
    void highlightMarksTheWords();

private:
    sqlite3 *m_db = nullptr;
};

void TokenizerOffsetsTest::initTestCase()
{
    QCOMPARE(sqlite3_open(":memory:", &m_db), SQLITE_OK);
    // FTS5 looks the name 'russian' up among the tokenizers of this connection, so registration
    // has to come before the CREATE below.
    QVERIFY(RussianTokenizer::registerWith(m_db));
    QCOMPARE(sqlite3_exec(m_db, "CREATE VIRTUAL TABLE lines USING fts5(text, tokenize='russian')", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
}

void TokenizerOffsetsTest::cleanupTestCase()
{
    sqlite3_close(m_db);
}

void TokenizerOffsetsTest::highlightMarksTheWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("marked");
    QTest::newRow("Russian words") << u"Шум и вибрация в цехе"_qs << u"вибрации"_qs << u"Шум и [вибрация] в цехе"_qs;
    // The last word starts at byte 17 (4+1+6+1+4+1) but at UTF-16 unit 10 (2+1+3+1+2+1), so
    // offsets counted in QString units would put the brackets too early.
    QTest::newRow("after signs of four bytes")
        << u"😀 шум 😀 вибрация"_qs << u"вибрация"_qs << u"😀 шум 😀 [вибрация]"_qs;
    QTest::newRow("letters of four bytes") << u"𝔸𝔹 шум"_qs << u"𝔸𝔹"_qs << u"[𝔸𝔹] шум"_qs;
    QTest::newRow("a soft hyphen inside")
        << u"до виб\u00ADрация после"_qs << u"вибрация"_qs << u"до [виб\u00ADрация] после"_qs;
    // The quotes are FTS5 query syntax: a bare word may not hold a comma. Both terms must match,
    // and the second differs from the text in its ending and in ё against е.
    QTest::newRow("a decimal comma after signs of three bytes")
        << u"€ ₽ — коэффициент 1,41 ёмкости"_qs << u"\"1,41\" емкость"_qs << u"€ ₽ — коэффициент [1,41] [ёмкости]"_qs;
}

void TokenizerOffsetsTest::highlightMarksTheWords()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QString, marked);
    QCOMPARE(sqlite3_exec(m_db, "DELETE FROM lines", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(m_db, "INSERT INTO lines(text) VALUES (?1)", -1, &statement, nullptr), SQLITE_OK);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    QCOMPARE(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);

    QCOMPARE(sqlite3_prepare_v2(m_db, "SELECT highlight(lines, 0, '[', ']') FROM lines WHERE lines MATCH ?1", -1,
                                &statement, nullptr),
             SQLITE_OK);
    const QByteArray match = query.toUtf8();
    sqlite3_bind_text(statement, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    const int found = sqlite3_step(statement);
    const QString highlighted = found == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)))
        : QString();
    // Finalized before the checks, because a failing QCOMPARE returns at once and an open
    // statement would keep sqlite3_close() from closing the connection. The column's text is
    // already copied, as its pointer ends with the statement.
    sqlite3_finalize(statement);
    QCOMPARE(found, SQLITE_ROW);
    QCOMPARE(highlighted, marked);
}

REGISTER_TEST(TokenizerOffsetsTest);
#include "tst_TokenizerOffsets.moc"
