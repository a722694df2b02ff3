/*
 * Checks a whole run through a quiz section and the sheet printed at its end. Both tests build the
 * same section of four questions with sectionOf() and lead a QuizRun through it by answering, or
 * not, and calling next(). The first looks at the score and the wrong answers; the second turns
 * the result sheet into a document, then into a PDF, and reads the text back from both.
 */
#include "GiftParser.h"
#include "QuizRun.h"
#include "TestRegistry.h"

#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

class QuizRunningTest : public QObject
{
    Q_OBJECT
private slots:
    void runKeepsScoreAndWrongAnswers();
    void resultSheetPrintsAsText();
};
REGISTER_TEST(QuizRunningTest);

namespace {

QuizSection sectionOf(const QString &gift)
{
    QuizSection section;
    section.position = 13;
    // The angle brackets would vanish from the sheet if the title were taken as HTML.
    section.title = u"Производственная <санитария>"_qs;
    section.questions = GiftParser::parse(gift, u"s.gift"_qs).questions;
    for (QuizQuestion &question : section.questions)
        question.pageTitle = u"Стр. %1"_qs.arg(question.line);
    return section;
}

const QString Gift = u"Шум? {=Звуки ~Свет}\n\nСИЗ? {~%50%Каска ~%50%Очки ~Галстук}\n\nТок? {=ампер}\n\nВода? {T}"_qs;

} // namespace

void QuizRunningTest::runKeepsScoreAndWrongAnswers()
{
    QuizRun run(sectionOf(Gift));
    QCOMPARE(run.count(), 4);
    QVERIFY(run.answerChosen({0}).right);
    // A second answer to the same question changes nothing.
    QVERIFY(run.answerChosen({1}).right);
    run.next();
    // One of two options worth 0.5 each; a partly right answer adds to the score and is still
    // listed as wrong.
    QCOMPARE(run.answerChosen({1}).score, 0.5);
    run.next();
    QVERIFY(!run.answerTyped(u"вольт"_qs).right);
    run.next();
    // Passed by without an answer: wrong.
    run.next();
    QVERIFY(run.finished());
    // A step past the end must leave the result as it is.
    run.next();
    // 1 for «Шум?», 0.5 for «СИЗ?» and nothing for the other two.
    QCOMPARE(run.score(), 1.5);
    QCOMPARE(run.scoreText(), u"1,5 из 4"_qs);
    QStringList wrong;
    for (const QuizQuestion &question : run.wrong())
        wrong.append(question.text);
    QCOMPARE(wrong, (QStringList{u"СИЗ?"_qs, u"Ток?"_qs, u"Вода?"_qs}));
}

void QuizRunningTest::resultSheetPrintsAsText()
{
    QuizRun run(sectionOf(Gift));
    run.answerChosen({0});
    run.next();
    run.next();
    run.next();
    run.next();
    QTextDocument sheet;
    sheet.setHtml(run.resultSheet(u"Иванов <b>Пётр</b> & Co"_qs, QDate(2027, 1, 2)));
    // The plain text shows what a reader sees: unescaped tags would be missing from it.
    const QString shown = sheet.toPlainText();
    // The typed name and the section are text, never markup.
    QVERIFY2(shown.contains(u"Студент: Иванов <b>Пётр</b> & Co"_qs), qPrintable(shown));
    QVERIFY(shown.contains(u"Раздел: Производственная <санитария>"_qs));
    QVERIFY(shown.contains(u"Дата: 2 января 2027"_qs));
    QVERIFY(shown.contains(u"Результат: 1 из 4"_qs));
    QVERIFY(shown.contains(u"СИЗ? (ответ — на странице «Стр. 3»)"_qs));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"sheet.pdf"_qs);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    sheet.print(&printer);
    QPdfDocument printed;
    // Reading the PDF back shows that its words are stored as text that can be extracted, not as a
    // picture.
    QCOMPARE(printed.load(pdf), QPdfDocument::Error::None);
    const QString text = printed.getAllText(0).text();
    QVERIFY2(text.contains(u"Результат: 1 из 4"_qs), qPrintable(text));
    QVERIFY(text.contains(u"Иванов"_qs));
}

#include "tst_QuizRunning.moc"
