/*
 * Checks the contents table from two sides: the bundled list is compared with fixed counts,
 * positions and titles, and small broken JSON texts go to the parser, which must refuse each with
 * its own message. Qt Test runs a test function once for every row its _data namesake adds, and
 * QFETCH reads the row's columns by name and type. The registration at the end puts the class on
 * the list that the executable's main runs.
 */
#include "ContentsTable.h"
#include "TestRegistry.h"
#include "UserError.h"

class ContentsTableTest : public QObject
{
    Q_OBJECT
private slots:
    void bundledTableHasItsShape();
    void titlesKeepTheirBlanksAndTabs_data();
    void titlesKeepTheirBlanksAndTabs();
    void malformedDataIsRefused_data();
    void malformedDataIsRefused();
};

void ContentsTableTest::bundledTableHasItsShape()
{
    const QList<ContentsEntry> entries = ContentsTable::bundled().entries();
    QCOMPARE(entries.size(), 88);
    int topLevel = 0;
    int grandchildren = 0;
    for (int i = 0; i < entries.size(); ++i) {
        // Position and index must agree, since the title test below uses a position as a list
        // index.
        QCOMPARE(entries[i].position, i);
        // A comparison counts as 0 or 1, so the sums count the entries at depth 0 and depth 2. The
        // other 88 - 16 - 9 = 63 entries have their depth left unchecked.
        topLevel += entries[i].depth == 0;
        grandchildren += entries[i].depth == 2;
    }
    QCOMPARE(topLevel, 16);
    QCOMPARE(grandchildren, 9);
    QCOMPARE(entries[27].title, QStringLiteral("Вибрация."));
    QCOMPARE(entries[87].title, QStringLiteral("Список литературы"));
}

void ContentsTableTest::titlesKeepTheirBlanksAndTabs_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::newRow("three blanks") << 0 << QStringLiteral("\"Охрана труда и безопасность жизнедеятельности\".   ");
    QTest::newRow("one blank") << 1 << QStringLiteral("Цель дисциплины ");
    QTest::newRow("two blanks") << 32 << QStringLiteral("Электромагнитные излучения. (ЭМИ)  ");
    QTest::newRow("trailing tab") << 29 << QStringLiteral("Ультразвук.\t");
    // The comparison is exact, so a table that lost even one of the 138 trailing blanks fails
    // here.
    QTest::newRow("inner tab and 138 blanks") << 52
        << QStringLiteral("Поражение электрическим током и его воздействие на организм\tчеловека.") + QString(138, QLatin1Char(' '));
    QTest::newRow("inner tab") << 55 << QStringLiteral("Основные принципы обеспечения пожарной\tбезопасности.");
    QTest::newRow("double inner blank") << 61 << QStringLiteral("Проверка состояния  пожарной безопасности");
    QTest::newRow("no blank") << 33 << QStringLiteral("Ионизирующее излучение (ИИ).");
}

void ContentsTableTest::titlesKeepTheirBlanksAndTabs()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    QCOMPARE(ContentsTable::bundled().entries().at(position).title, title);
}

void ContentsTableTest::malformedDataIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    const QString notAList = QStringLiteral("Содержание учебника повреждено: это не список разделов");
    QTest::newRow("not json") << QByteArray("[{") << notAList;
    QTest::newRow("not an array") << QByteArray(R"({"depth": 0})") << notAList;
    QTest::newRow("child without parent") << QByteArray(R"([{"depth": 1, "title": "a"}])")
        << QStringLiteral("Содержание учебника повреждено: у раздела 0 нет родительского раздела");
    // Entry 1 goes from depth 0 straight to 2, so the error names 1, counting from 0.
    QTest::newRow("depth skips a level") << QByteArray(R"([{"depth": 0, "title": "a"}, {"depth": 2, "title": "b"}])")
        << QStringLiteral("Содержание учебника повреждено: у раздела 1 нет родительского раздела");
    // 256 letters is the shortest title above the 255 that the message names.
    QTest::newRow("title too long") << (R"([{"depth": 0, "title": ")" + QByteArray(256, 'x') + R"("}])")
        << QStringLiteral("Содержание учебника повреждено: название раздела 0 длиннее 255 знаков");
}

void ContentsTableTest::malformedDataIsRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    try {
        ContentsTable::fromJson(json);
        // Reached only when fromJson returns without throwing.
        QFAIL("malformed data must be refused");
    } catch (const UserError &refusal) {
        QCOMPARE(refusal.description(), error);
    }
}

REGISTER_TEST(ContentsTableTest);
#include "tst_ContentsTable.moc"
