/*
 * Builds a folder of short pages, indexes and searches them, then hands the hits to the list model
 * and reads its last row through the roles a view would use. The page count is five above the
 * number of hits a search describes at once, so the last hit reaches the model without a snippet
 * and reading the row has to produce it. The model is given a bare pointer to the index, so the
 * index must stay alive while rows are read.
 */
#include "BookIndex.h"
#include "FullTextResultsModel.h"
#include "PageFixture.h"
#include "TestRegistry.h"

#include <QAbstractItemModelTester>

// The results list's rows: every found page, its snippet made when the row
// is first asked for, beyond the ones a search describes at once.
class FullTextResultsModelTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsBeyondTheFirstAreDescribedWhenShown();
};

void FullTextResultsModelTest::rowsBeyondTheFirstAreDescribedWhenShown()
{
    PageFixture folder;
    QList<BookPage> pages;
    const int count = BookIndex::DescribedAtOnce + 5;
    for (int position = 0; position < count; ++position) {
        pages.append({position, QStringLiteral("Раздел %1").arg(position),
                      folder.writePage(position, QStringLiteral("<p>Вибрация номер %1.</p>").arg(position))});
    }
    std::unique_ptr<BookIndex> index = BookIndex::build(pages);
    FullTextResults results = index->search(QStringLiteral("вибрации"));
    QCOMPARE(results.hits.size(), count);
    QVERIFY(!results.hits.last().described);

    FullTextResultsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setResults(index.get(), std::move(results));
    QCOMPARE(model.rowCount(), count);
    const QModelIndex last = model.index(count - 1, 0);
    // Hits need not come in page order, so the expected number is read from the row and not taken
    // as count - 1.
    const int position = last.data(FullTextResultsModel::PositionRole).toInt();
    QCOMPARE(last.data(Qt::DisplayRole).toString(), QStringLiteral("Раздел %1").arg(position));
    QCOMPARE(last.data(FullTextResultsModel::SnippetHtmlRole).toString(),
             QStringLiteral("<b>Вибрация</b> номер %1.").arg(position));
    QCOMPARE(last.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Раздел %1. Вибрация номер %1.").arg(position));
    QCOMPARE(model.hit(count - 1).forms, QStringList{"вибрация"});

    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

REGISTER_TEST(FullTextResultsModelTest);
#include "tst_FullTextResultsModel.moc"
