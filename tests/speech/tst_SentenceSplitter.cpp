/*
 * Checks where running Russian text is cut into sentences. Qt Test calls splitsBookText_data once
 * to fill a table and then splitsBookText once for each row; there sentences() turns the
 * splitter's spans back into strings, so that a row can be written as plain sentences. The other
 * two tests look at the spans themselves, for exact positions and for the cutting of text that has
 * no stop.
 */
#include "SentenceSplitter.h"
#include "TestRegistry.h"

#include <QTest>

// The Russian sentence splitter, on sentences of the bundled book and the
// abbreviations its texts use.
class SentenceSplitterTest : public QObject
{
    Q_OBJECT
private slots:
    void splitsBookText_data();
    void splitsBookText();
    void spansPointIntoTheText();
    void cutsOverlongRunsAtBlanks();
};

static QStringList sentences(const QString &text)
{
    QStringList result;
    // Spans are half open: end is the position after the last character, so end - start is the
    // length.
    for (const SentenceSplitter::Span &span : SentenceSplitter().split(text))
        result.append(text.mid(span.start, span.end - span.start));
    return result;
}

void SentenceSplitterTest::splitsBookText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // The stops inside 12.1.004 cut nothing; the one after «пожара», with a blank and a capital
    // behind it, does.
    QTest::newRow("standard number and two sentences")
        << "Согласно общим требованиям пожарной безопасности (ГОСТ 12.1.004), она обеспечивается системой "
           "предотвращения пожара. Классы A–D установлены ГОСТ 27331."
        << QStringList{"Согласно общим требованиям пожарной безопасности (ГОСТ 12.1.004), она обеспечивается "
                       "системой предотвращения пожара.",
               "Классы A–D установлены ГОСТ 27331."};
    // A stop after a unit can still end a sentence: «1,5 м. Напряжение» is cut.
    QTest::newRow("decimal numbers with units")
        << "При работах, выполняемых сидя, температуру измеряют на высоте 0,1 и 1,0 м от пола, при работах стоя — "
           "на высоте 0,1 и 1,5 м. Напряжение 0,5 кВ опасно."
        << QStringList{"При работах, выполняемых сидя, температуру измеряют на высоте 0,1 и 1,0 м от пола, при "
                       "работах стоя — на высоте 0,1 и 1,5 м.",
               "Напряжение 0,5 кВ опасно."};
    // «Рис.» holds on to its number, but the stop after the number cuts, so the caption comes out
    // in two pieces.
    QTest::newRow("figure caption then sentence")
        << "Рис. 1. Схема механической приточно-вытяжной вентиляции с местным отсосом"
        << QStringList{"Рис. 1.", "Схема механической приточно-вытяжной вентиляции с местным отсосом"};
    QTest::newRow("that is, figure, page")
        << "Ультразвук неслышим, т. е. его частота выше 20 кГц (см. рис. 5 на с. 12). Он действует на организм."
        << QStringList{"Ультразвук неслышим, т. е. его частота выше 20 кГц (см. рис. 5 на с. 12).",
               "Он действует на организм."};
    QTest::newRow("article of the code at the start")
        << "Ст. 212 Трудового кодекса возлагает обязанности на работодателя. Ст. 214 — на работника."
        << QStringList{"Ст. 212 Трудового кодекса возлагает обязанности на работодателя.", "Ст. 214 — на работника."};
    // «В. И. Иванов» must stay whole although a capital follows each initial.
    QTest::newRow("initials")
        << "Учебник написал В. И. Иванов. Рецензент — проф. А. А. Петров."
        << QStringList{"Учебник написал В. И. Иванов.", "Рецензент — проф. А. А. Петров."};
    // The ellipsis has no blank after it and does not cut.
    QTest::newRow("question, exclamation, quotes")
        << "Что такое шум? Это «совокупность звуков»! Далее — вибрация…Следом ультразвук."
        << QStringList{"Что такое шум?", "Это «совокупность звуков»!", "Далее — вибрация…Следом ультразвук."};
    // A closing quote stays with the sentence whose stop it follows. «г.» before a capital cuts,
    // as «м.» does above.
    QTest::newRow("closing quote after the stop")
        << "Стандарт называется «Общие требования.» Он действует с 1990 г. Далее о шуме."
        << QStringList{"Стандарт называется «Общие требования.»", "Он действует с 1990 г.", "Далее о шуме."};
    // A stop inside quotes cuts too, so one title falls into two spans.
    QTest::newRow("list of standards on lines")
        << "ГОСТ 12.0.002 «ССБТ. Термины и определения».\nГОСТ 12.1.003 «ССБТ. Шум»."
        << QStringList{"ГОСТ 12.0.002 «ССБТ.", "Термины и определения».", "ГОСТ 12.1.003 «ССБТ.", "Шум»."};
    QTest::newRow("no stop at the end") << "  Освещение рабочих мест  " << QStringList{"Освещение рабочих мест"};
    // A dash and a stop without a word give no span, not an empty one.
    QTest::newRow("blank and punctuation only") << " \n — . " << QStringList{};
    QTest::newRow("abbreviation without blank") << "Это ток, т.е. поток зарядов. Всё." << QStringList{"Это ток, т.е. поток зарядов.", "Всё."};
}

void SentenceSplitterTest::splitsBookText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(sentences(text), expected);
}

// The spans are positions in the text given, which the page's mark uses.
void SentenceSplitterTest::spansPointIntoTheText()
{
    // Four blanks come first, so the 7 characters of «Первое.» take 4 to 11; three blanks later
    // «Второе!» takes 14 to 21.
    const QString text = QStringLiteral("\n   Первое. \t Второе!  ");
    const QList<SentenceSplitter::Span> spans = SentenceSplitter().split(text);
    QCOMPARE(spans.size(), 2);
    QCOMPARE(spans[0].start, 4);
    QCOMPARE(spans[0].end, 11);
    QCOMPARE(spans[1].start, 14);
    QCOMPARE(spans[1].end, 21);
}

void SentenceSplitterTest::cutsOverlongRunsAtBlanks()
{
    // 200 times 6 characters make 1200 with no stop among them, so the length limit has to do the
    // cutting.
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("слово ");
    const QList<SentenceSplitter::Span> spans = SentenceSplitter().split(text);
    QVERIFY(spans.size() > 1);
    int covered = 0;
    for (const SentenceSplitter::Span &span : spans) {
        QVERIFY(span.end - span.start <= SentenceSplitter::MaxLength);
        // The comparison with 0 comes first to keep the index from becoming -1; the line below
        // guards the end of the text likewise.
        QVERIFY2(span.start == 0 || text[span.start - 1].isSpace(), "a cut falls inside a word");
        QVERIFY2(span.end == text.size() || text[span.end].isSpace(), "a cut falls inside a word");
        covered += span.end - span.start;
    }
    // One blank after each span stays uncovered, the last being the text's final one, so a lost or
    // repeated word would break the sum.
    QCOMPARE(covered + spans.size(), text.size());
}

REGISTER_TEST(SentenceSplitterTest);
#include "tst_SentenceSplitter.moc"
