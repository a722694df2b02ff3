/*
 * Checks the reading of GIFT question files. questionIsRead and fileLayoutIsRead hand text to
 * GiftParser::parse; the tests of bad input and of encoding go through parseBytes, which takes raw
 * file content; the library tests look at what QuizLibrary::load makes of a folder of files, first
 * in a temporary book and at last in the bundled one. Faults come back as notes beside the
 * questions that could be read, so the tests look at both lists.
 */
#include "BookPages.h"
#include "ContentsEntry.h"
#include "ContentsTable.h"
#include "GiftParser.h"
#include "PageFixture.h"
#include "QuizLibrary.h"
#include "TestRegistry.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class GiftParsingTest : public QObject
{
    Q_OBJECT
private slots:
    void questionIsRead_data();
    void questionIsRead();
    void fileLayoutIsRead();
    void badInputIsReportedAndTheRestKept_data();
    void badInputIsReportedAndTheRestKept();
    void windows1251FileReadsAsUtf8();
    void filesGoToTheirSections();
    void onlyTheBooksOwnFilesAreRead();
    void bundledQuestionsAreSound();
};
REGISTER_TEST(GiftParsingTest);

namespace {

using Kind = QuizQuestion::Kind;

// Answers as "text:weight:feedback", one per option.
QStringList describe(const QList<QuizAnswer> &answers)
{
    // Flat strings let a whole answer list be compared at once. Weights come out as 1, 0.5 or -1.
    QStringList out;
    for (const QuizAnswer &answer : answers)
        out.append(QStringLiteral("%1:%2:%3").arg(answer.text).arg(answer.weight).arg(answer.feedback));
    return out;
}

// A question that always parses, to see that its neighbours' faults spare it.
const QString SoundQuestion = u"Напряжение прикосновения измеряют в {=вольтах ~амперах}"_qs;

} // namespace

void GiftParsingTest::questionIsRead_data()
{
    QTest::addColumn<QString>("gift");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("answers");
    // One = among ~ options makes a single choice: the = option weighs 1, the others 0, and the
    // order of the file is kept.
    QTest::newRow("multiple choice") << u"Что такое шум? {=Беспорядочные звуки ~Свет ~Тепло}"_qs << Kind::SingleChoice
                                     << u"Что такое шум?"_qs
                                     << QStringList{u"Беспорядочные звуки:1:"_qs, u"Свет:0:"_qs, u"Тепло:0:"_qs};
    QTest::newRow("answers on their own lines") << u"Что такое шум? {\n=Звуки\n~Свет\n}"_qs << Kind::SingleChoice
                                                << u"Что такое шум?"_qs << QStringList{u"Звуки:1:"_qs, u"Свет:0:"_qs};
    // The text after # belongs to the option before it and becomes the third field.
    QTest::newRow("per-answer feedback") << u"Шум? {=Звуки#Верно, это звуки. ~Свет#Нет, свет не слышен.}"_qs
                                         << Kind::SingleChoice << u"Шум?"_qs
                                         << QStringList{u"Звуки:1:Верно, это звуки."_qs, u"Свет:0:Нет, свет не слышен."_qs};
    // Percentages become fractions: %50% is 0.5 and %-100% is -1. Here no option has =, and the
    // weights make the question a choice of several.
    QTest::newRow("several right answers") << u"Что защищает? {~%50%Каска ~%50%Очки ~%-100%Галстук}"_qs
                                           << Kind::SeveralChoice << u"Что защищает?"_qs
                                           << QStringList{u"Каска:0.5:"_qs, u"Очки:0.5:"_qs, u"Галстук:-1:"_qs};
    // A true/false block becomes a choice of two with «Верно» at index 0 and «Неверно» at index 1;
    // T puts the weight 1 on index 0.
    QTest::newRow("true") << u"Ток опасен. {T}"_qs << Kind::SingleChoice << u"Ток опасен."_qs
                          << QStringList{u"Верно:1:"_qs, u"Неверно:0:"_qs};
    // The first feedback goes to the wrong choice and the second to the right one, not by list
    // order: with FALSE, «Верно» is wrong and gets «Проводит!».
    QTest::newRow("false with feedback") << u"Вода не проводит ток. {FALSE#Проводит!#Да, проводит.}"_qs
                                         << Kind::SingleChoice << u"Вода не проводит ток."_qs
                                         << QStringList{u"Верно:0:Проводит!"_qs, u"Неверно:1:Да, проводит."_qs};
    // With = answers and no ~ the answer is to be typed.
    QTest::newRow("short answer") << u"Единица тока? {=ампер =А}"_qs << Kind::ShortAnswer << u"Единица тока?"_qs
                                  << QStringList{u"ампер:1:"_qs, u"А:1:"_qs};
    QTest::newRow("short answer with a partly right one") << u"Ток? {=ампер =%50%амперы}"_qs << Kind::ShortAnswer
                                                          << u"Ток?"_qs << QStringList{u"ампер:1:"_qs, u"амперы:0.5:"_qs};
    // An escaped sign is plain text in the question, in an option and in feedback: the escaped #
    // between e and f starts no new feedback.
    QTest::newRow("escapes") << u"Знаки \\~ \\= \\# \\{ \\} и \\: ? {=a\\=b ~c\\~d#e\\#f ~\\{g\\}}"_qs
                             << Kind::SingleChoice << u"Знаки ~ = # { } и : ?"_qs
                             << QStringList{u"a=b:1:"_qs, u"c~d:0:e#f"_qs, u"{g}:0:"_qs};
    QTest::newRow("title") << u"::Шум::Что такое шум? {=Звуки ~Свет}"_qs << Kind::SingleChoice << u"Что такое шум?"_qs
                           << QStringList{u"Звуки:1:"_qs, u"Свет:0:"_qs};
    // Text after the block makes the question a sentence with a gap, and the underscores stand
    // where the block was.
    QTest::newRow("missing word") << u"Защитное {=заземление ~окно} снижает напряжение."_qs << Kind::SingleChoice
                                  << u"Защитное _____ снижает напряжение."_qs
                                  << QStringList{u"заземление:1:"_qs, u"окно:0:"_qs};
    // The marker in brackets is dropped, and the text after #### must not become the feedback of
    // «Свет», the option just before it.
    QTest::newRow("format marker and general feedback") << u"[moodle]Шум? {=Звуки ~Свет ####См. раздел о шуме}"_qs
                                                        << Kind::SingleChoice << u"Шум?"_qs
                                                        << QStringList{u"Звуки:1:"_qs, u"Свет:0:"_qs};
}

void GiftParsingTest::questionIsRead()
{
    QFETCH(QString, gift);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, answers);
    const QuizFile file = GiftParser::parse(gift, u"a.gift"_qs);
    QCOMPARE(file.notes, QStringList());
    // The count is checked before questions[0] is read, since a failed QCOMPARE leaves the test.
    QCOMPARE(file.questions.size(), 1);
    QCOMPARE(file.questions[0].kind, kind);
    QCOMPARE(file.questions[0].text, text);
    QCOMPARE(describe(file.questions[0].answers), answers);
}

void GiftParsingTest::fileLayoutIsRead()
{
    const QString gift = u"// Вопросы к разделу\n$CATEGORY: $course$/top/Пожарная безопасность\n\n"
                         "// question: 1 name: первый\n// страница: 54\n::Пожар::Что такое пожар? {=Горение ~Свет}\n"
                         "\n\n\n"
                         "Второй вопрос\nв две строки {\n=да\n~нет\n}\n"
                         "// последний комментарий\n"_qs;
    const QuizFile file = GiftParser::parse(gift, u"a.gift"_qs);
    QCOMPARE(file.notes, QStringList());
    // The path in front of the last slash is dropped.
    QCOMPARE(file.category, u"Пожарная безопасность"_qs);
    QCOMPARE(file.questions.size(), 2);
    QCOMPARE(file.questions[0].title, u"Пожар"_qs);
    QCOMPARE(file.questions[0].page, 54);
    QCOMPARE(file.questions[0].line, 6);
    QCOMPARE(file.questions[1].text, u"Второй вопрос\nв две строки"_qs);
    // A page comment holds for the question it precedes. The second question has none and gets -1,
    // not the 54 of the first.
    QCOMPARE(file.questions[1].page, -1);
    QCOMPARE(file.questions[1].line, 10);
}

void GiftParsingTest::badInputIsReportedAndTheRestKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("questions");
    // The sound question stands before the fault in some rows and after it in others, as a fault
    // must not spoil either neighbour.
    const QByteArray sound = SoundQuestion.toUtf8();
    QTest::newRow("no braces") << "Что такое шум?\n\n" + sound << u"«q.gift», строка 1: нет ответов"_qs << 1;
    QTest::newRow("unclosed brace") << sound + "\n\nЧто такое шум? {=Звуки\n~Свет" << u"«q.gift», строка 3: не закрыта фигурная скобка"_qs << 1;
    QTest::newRow("answer not among the options") << sound + "\n\n\nТок опасен? {Да}" << u"«q.gift», строка 4: ответ «Да» не из списка вариантов"_qs << 1;
    // Here the note names the line of the brace, 2, and not that of the question text above it.
    QTest::newRow("no right answer") << "Шум?\n{~Звуки ~Свет}\n\n" + sound << u"«q.gift», строка 2: нет правильного ответа"_qs << 1;
    QTest::newRow("empty option") << "Шум? {=Звуки ~ }\n\n" + sound << u"«q.gift», строка 1: пустой вариант ответа"_qs << 1;
    QTest::newRow("weight out of range") << "Шум? {~%150%Звуки ~Свет}\n\n" + sound << u"«q.gift», строка 1: неверный вес ответа «%150%»"_qs << 1;
    // An unreadable page number costs the whole question: the one kept is the sound one.
    QTest::newRow("bad page number") << "// страница: пять\nШум? {=Звуки ~Свет}\n\n" + sound << u"«q.gift», строка 1: номер страницы «пять»"_qs << 1;
    // Essay, matching and numerical questions are recognised and skipped, with a note that names
    // the kind.
    QTest::newRow("essay skipped") << "Опишите шум. {}\n\n" + sound << u"«q.gift», строка 1: вопрос «Опишите шум.» пропущен: эссе"_qs << 1;
    QTest::newRow("matching skipped") << sound + "\n\nСопоставьте {=шум -> звук =свет -> глаз}" << u"строка 3: вопрос «Сопоставьте» пропущен: вопросы на соответствие"_qs << 1;
    QTest::newRow("numerical skipped") << sound + "\n\nСколько? {#2:0.5}" << u"строка 3: вопрос «Сколько?» пропущен: числовые"_qs << 1;
    QTest::newRow("empty file") << QByteArray() << u"«q.gift», строка 1: в файле нет ни одного вопроса"_qs << 0;
    QTest::newRow("comments only") << QByteArray("// нет вопросов\n\n\n") << u"«q.gift», строка 1: в файле нет ни одного вопроса"_qs << 0;
    QTest::newRow("binary") << sound + "\n\n" + QByteArray("\x7f" "ELF\0\0\1", 7) << u"«q.gift», строка 3: в файле двоичные данные"_qs << 0;
    QTest::newRow("a block of category lines") << QByteArray("$CATEGORY: x\n").repeated(70000) + "Шум?\n\n" + sound
                                               << u"«q.gift», строка 70001: нет ответов"_qs << 1;
    // One byte over the limit is enough for the file to be refused.
    QTest::newRow("huge") << QByteArray(GiftParser::LargestFile + 1, 'a') << u"«q.gift», строка 1: файл больше 1024 КБ"_qs << 0;
}

void GiftParsingTest::badInputIsReportedAndTheRestKept()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, note);
    QFETCH(int, questions);
    const QuizFile file = GiftParser::parseBytes(content, u"q.gift"_qs);
    // One fault must give one note, with no others in its wake. The text is looked for inside the
    // note because some rows leave out the file name.
    QCOMPARE(file.notes.size(), 1);
    QVERIFY2(file.notes[0].contains(note), qPrintable(file.notes[0]));
    QCOMPARE(file.questions.size(), qsizetype(questions));
    // Rows that expect no question have nothing to index. The blank before the sound question's
    // brace is trimmed from its text.
    if (questions > 0)
        QCOMPARE(file.questions[0].text, u"Напряжение прикосновения измеряют в"_qs);
}

void GiftParsingTest::windows1251FileReadsAsUtf8()
{
    const QString gift = u"$CATEGORY: Пожар\n\nЧто гасят водой? {=Дерево#Верно ~Электропроводку под напряжением}"_qs;
    // parseBytes is not told the encoding, so the same text in both must lead to the same
    // category, question and answers.
    const QuizFile utf8 = GiftParser::parseBytes(gift.toUtf8(), u"a.gift"_qs);
    const QuizFile cp1251 = GiftParser::parseBytes(BookPages::toWindows1251(gift), u"a.gift"_qs);
    QCOMPARE(utf8.questions.size(), 1);
    QCOMPARE(cp1251.category, utf8.category);
    QCOMPARE(cp1251.questions[0].text, utf8.questions[0].text);
    QCOMPARE(describe(cp1251.questions[0].answers), describe(utf8.questions[0].answers));
    QCOMPARE(cp1251.notes, QStringList());
}

void GiftParsingTest::filesGoToTheirSections()
{
    PageFixture book;
    book.writePage(0, u"Книга"_qs);
    book.writePage(2, u"Шум"_qs);
    // Titles match in spite of the quotes in the contents and the final stop in the file, so this
    // goes to the entry at position 2.
    book.write(u"Data/uch/quiz/1-title.gift"_qs, "$CATEGORY: Защита от шума.\n\n// страница: 2\nШум? {=Звуки ~Свет}\n");
    // A number can stand for the title: 1 leads to «Книга», the section at position 0.
    book.write(u"Data/uch/quiz/2-number.gift"_qs, "$CATEGORY: 1\n\nКнига? {=Да ~Нет}\n");
    // Without a category the questions go to the whole book, position -1. Page 99 does not exist,
    // which gives a note but keeps the question, hence the count of 2 below.
    book.write(u"Data/uch/quiz/3-book.gift"_qs, "Вся книга? {T}\n\n// страница: 99\nНет страницы? {T}\n");
    // An unknown category loses its question and leaves a note; the .txt file below is passed over
    // without one.
    book.write(u"Data/uch/quiz/4-unknown.gift"_qs, "$CATEGORY: Нет такого\n\nКуда? {T}\n");
    book.write(u"Data/uch/quiz/notes.txt"_qs, "не вопросы {T}");
    // An entry is position, depth and title, so «Глава» lies one level below «Книга» and its
    // position leads to the section of «Книга».
    const QList<ContentsEntry> entries = {{0, 0, u"Книга "_qs}, {1, 1, u"Глава"_qs}, {2, 0, u"«Защита от шума»"_qs}};
    const QuizLibrary library = QuizLibrary::load(QuizLibrary::quizDirectoryOf(book.path()), entries, book.path());
    QStringList sections;
    for (const QuizSection &section : library.sections())
        sections.append(QStringLiteral("%1 %2 %3").arg(section.position).arg(section.title).arg(section.questions.size()));
    // Sections come in the order of the contents, with the whole book last. The blank at the end
    // of «Книга » is trimmed.
    QCOMPARE(sections, (QStringList{u"0 Книга 1"_qs, u"2 «Защита от шума» 1"_qs, u"-1 Вся книга 2"_qs}));
    // A position finds the self-check of its top-level section.
    QCOMPARE(library.sectionIndexFor(1, entries), 0);
    QCOMPARE(library.sectionIndexFor(2, entries), 1);
    // Position -1 gives the first section, not the whole-book one at index 2.
    QCOMPARE(library.sectionIndexFor(-1, entries), 0);
    QCOMPARE(library.notes().size(), 2);
    QVERIFY2(library.notes()[0].contains(u"«3-book.gift», строка 4: страницы 99.htm нет в книге"_qs), qPrintable(library.notes()[0]));
    QVERIFY2(library.notes()[1].contains(u"«4-unknown.gift»: раздела «Нет такого» нет в содержании"_qs), qPrintable(library.notes()[1]));
}

void GiftParsingTest::onlyTheBooksOwnFilesAreRead()
{
    PageFixture book;
    book.writePage(0, u"Книга"_qs);
    book.write(u"Data/uch/quiz/0-own.gift"_qs, "Своя? {T}\n");
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(u"secret.gift"_qs);
    QFile secret(outside);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("Чужой? {T}\n");
    // Closing writes out the buffered content, so the file is complete before the library is
    // loaded.
    secret.close();
    const QString quiz = QuizLibrary::quizDirectoryOf(book.path());
    QVERIFY(QFile::link(outside, quiz + u"/1-link-out.gift"_qs));
    // A relative link is resolved from its own folder. This one stays within the book, so it is
    // read and its question appears a second time.
    QVERIFY(QFile::link(u"0-own.gift"_qs, quiz + u"/2-link-in.gift"_qs));
    // The name fits but it is a folder; it is passed over without a note.
    QVERIFY(QDir(quiz).mkdir(u"3-folder.gift"_qs));
#ifdef Q_OS_UNIX
    // A pipe would keep the reader waiting for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(quiz + u"/4-pipe.gift"_qs).constData(), 0600), 0);
    // The pipe itself leaves no note, while the link to it does.
    QVERIFY(QFile::link(u"4-pipe.gift"_qs, quiz + u"/5-link-to-pipe.gift"_qs));
#endif
    const QuizLibrary library = QuizLibrary::load(quiz, {{0, 0, u"Книга"_qs}}, book.path());
    QStringList asked;
    for (const QuizSection &section : library.sections()) {
        for (const QuizQuestion &question : section.questions)
            asked.append(question.text);
    }
    QCOMPARE(asked, (QStringList{u"Своя?"_qs, u"Своя?"_qs}));
    QStringList told{u"«1-link-out.gift», строка 1: файл лежит вне книги — он пропущен целиком"_qs};
#ifdef Q_OS_UNIX
    told.append(u"«5-link-to-pipe.gift», строка 1: не обычный файл (канал, устройство или сокет) — он пропущен целиком"_qs);
#endif
    // Comparing the full list also proves that the folder and the bare pipe were passed over
    // silently.
    QCOMPARE(library.notes(), told);
}

void GiftParsingTest::bundledQuestionsAreSound()
{
    const QList<ContentsEntry> entries = ContentsTable::bundled().entries();
    const QuizLibrary library = QuizLibrary::load(QuizLibrary::quizDirectoryOf(QStringLiteral(TEXTBOOK_DIR)), entries,
                                                  QStringLiteral(TEXTBOOK_DIR));
    // A fault in the bundled files would show as a note, so this comes before the counts.
    QCOMPARE(library.notes(), QStringList());
    QSet<int> checked;
    for (const QuizSection &section : library.sections()) {
        // Beyond parsing, the bundled book has to give at least 5 questions per section and a page
        // for each question.
        QVERIFY2(section.questions.size() >= 5, qPrintable(section.title));
        checked.insert(section.position);
        for (const QuizQuestion &question : section.questions)
            QVERIFY2(question.page >= 0, qPrintable(question.file + u':' + QString::number(question.line)));
    }
    // Every top-level section has its check.
    for (const ContentsEntry &entry : entries) {
        if (entry.depth == 0)
            QVERIFY2(checked.contains(entry.position), qPrintable(entry.title));
    }
}

#include "tst_GiftParsing.moc"
