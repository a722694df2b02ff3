/*
 * Checks how answers are turned into a score, a right-or-wrong verdict and feedback. The questions
 * are written as GIFT text and parsed by questionOf(), so the weights come from the same parser
 * the other quiz tests use. One table gives indexes of chosen options to QuizScoring::chosen, the
 * other gives typed text to QuizScoring::typed.
 */
#include "GiftParser.h"
#include "QuizScoring.h"
#include "TestRegistry.h"

#include <QTest>

class QuizScoringTest : public QObject
{
    Q_OBJECT
private slots:
    void chosenOptionsScore_data();
    void chosenOptionsScore();
    void typedAnswerScores_data();
    void typedAnswerScores();
};
REGISTER_TEST(QuizScoringTest);

namespace {

QuizQuestion questionOf(const QString &gift)
{
    const QuizFile file = GiftParser::parse(gift, u"t.gift"_qs);
    // QVERIFY cannot be used here, as it returns without a value; a question that does not parse
    // stops the run instead.
    if (file.questions.size() != 1)
        qFatal("the test's question does not parse");
    return file.questions[0];
}

} // namespace

void QuizScoringTest::chosenOptionsScore_data()
{
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<double>("score");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("feedback");
    const QString single = u"Шум? {~Свет#Нет =Звуки#Да ~Тепло}"_qs;
    QTest::newRow("single, right") << single << QList<int>{1} << 1.0 << true << QStringList{u"Да"_qs};
    QTest::newRow("single, wrong") << single << QList<int>{0} << 0.0 << false << QStringList{u"Нет"_qs};
    QTest::newRow("single, nothing chosen") << single << QList<int>{} << 0.0 << false << QStringList();
    // Choosing two in a single choice scores 0 even with the right one among them, but the
    // feedback of both is given in option order.
    QTest::newRow("single, two chosen") << single << QList<int>{0, 1} << 0.0 << false << QStringList{u"Нет"_qs, u"Да"_qs};
    // The weights are 0.5, 0.5, -0.5 and 0, by index.
    const QString several = u"СИЗ? {~%50%Каска ~%50%Очки ~%-50%Галстук ~Шарф}"_qs;
    QTest::newRow("several, all right ones") << several << QList<int>{0, 1} << 1.0 << true << QStringList();
    QTest::newRow("several, partly right") << several << QList<int>{1} << 0.5 << false << QStringList();
    // 0.5 + 0.5 - 0.5 leaves 0.5: a wrong choice takes away what a right one gave.
    QTest::newRow("several, right and wrong") << several << QList<int>{0, 1, 2} << 0.5 << false << QStringList();
    // The sum is -0.5 and is raised to 0.
    QTest::newRow("several, never below zero") << several << QList<int>{2} << 0.0 << false << QStringList();
    QTest::newRow("several, all of them") << several << QList<int>{0, 1, 2, 3} << 0.5 << false << QStringList();
    // A repeated index counts once; counted twice it would reach 1 and pass as right.
    QTest::newRow("several, the same twice") << several << QList<int>{0, 0} << 0.5 << false << QStringList();
    // The first feedback belongs to the wrong choice, so the right one at index 0 gets the second,
    // «Так».
    QTest::newRow("true/false, right") << u"Ток опасен. {T#Опасен!#Так}"_qs << QList<int>{0} << 1.0 << true << QStringList{u"Так"_qs};
    QTest::newRow("true/false, wrong") << u"Ток опасен. {T#Опасен!#Так}"_qs << QList<int>{1} << 0.0 << false << QStringList{u"Опасен!"_qs};
}

void QuizScoringTest::chosenOptionsScore()
{
    QFETCH(QString, gift);
    QFETCH(QList<int>, chosen);
    QFETCH(double, score);
    QFETCH(bool, right);
    QFETCH(QStringList, feedback);
    const QuizVerdict verdict = QuizScoring::chosen(questionOf(gift), chosen);
    // QCOMPARE allows doubles a small relative difference, but against 0.0 nothing except zero
    // passes.
    QCOMPARE(verdict.score, score);
    QCOMPARE(verdict.right, right);
    QCOMPARE(verdict.feedback, feedback);
}

void QuizScoringTest::typedAnswerScores_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("score");
    QTest::addColumn<bool>("right");
    QTest::newRow("as written") << u"Заземление"_qs << 1.0 << true;
    QTest::newRow("another case") << u"ЗАЗЕМЛЕНИЕ"_qs << 1.0 << true;
    // Outer blanks are ignored and a run of inner ones counts as one.
    QTest::newRow("blanks around and inside") << u"  защитное   зануление "_qs << 1.0 << true;
    // The accepted form has е and the typed one ё; the next row adds capitals to the same
    // difference.
    QTest::newRow("е for ё") << u"самозащёлкивание"_qs << 1.0 << true;
    QTest::newRow("ё for е") << u"ЗАЗЁМЛЕНИЕ"_qs << 1.0 << true;
    // This form is accepted with %50%, so it earns half the score and is still not right.
    QTest::newRow("partly right form") << u"заземлением"_qs << 0.5 << false;
    QTest::newRow("wrong") << u"изоляция"_qs << 0.0 << false;
    QTest::newRow("empty") << QString() << 0.0 << false;
}

void QuizScoringTest::typedAnswerScores()
{
    QFETCH(QString, typed);
    QFETCH(double, score);
    QFETCH(bool, right);
    const QuizQuestion question = questionOf(u"Мера защиты? {=Заземление =защитное зануление =самозащелкивание =%50%заземлением}"_qs);
    const QuizVerdict verdict = QuizScoring::typed(question, typed);
    QCOMPARE(verdict.score, score);
    QCOMPARE(verdict.right, right);
}

#include "tst_QuizScoring.moc"
