#include "BookIndex.h"
#include "ContentsTable.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>

// The searches the student's guide gives as examples find pages of the
// bundled book: a guide whose example finds nothing tells the student the
// search is broken.
class BundledBookSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void guideExamplesFindPages_data();
    void guideExamplesFindPages();

private:
    std::unique_ptr<BookIndex> m_index;
};

void BundledBookSearchTest::initTestCase()
{
    const QString book = QStringLiteral(TEXTBOOK_DIR);
    m_index = BookIndex::build(BookIndex::pagesOf(ContentsTable::bundled().entries(), book));
    QVERIFY(m_index);
}

void BundledBookSearchTest::guideExamplesFindPages_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("a word") << QStringLiteral("заземление");
    QTest::newRow("another of its forms") << QStringLiteral("заземлением");
    QTest::newRow("a standard's number") << QStringLiteral("ГОСТ 12.1.003");
    QTest::newRow("Latin letters and a digit") << QStringLiteral("B2");
}

void BundledBookSearchTest::guideExamplesFindPages()
{
    QFETCH(QString, query);
    QVERIFY(!m_index->search(query).hits.isEmpty());
}

REGISTER_TEST(BundledBookSearchTest);
#include "tst_BundledBookSearch.moc"
