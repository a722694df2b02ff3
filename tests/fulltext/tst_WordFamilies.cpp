/*
 * Builds a tiny book for each data row and checks which spellings count as the same word. One test
 * demands that all forms of a word find each other, the second that words with a common beginning
 * do not, and the third that ё and е are interchangeable. They pull against each other: looser
 * matching helps the first and breaks the second, so a change to the word analysis has to satisfy
 * them together.
 */
#include "TestRegistry.h"
#include "TinyBook.h"

// Every form of a word finds the pages that use its other forms; different
// words that look alike stay apart. The families are the book's own.
class WordFamiliesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyFormFindsTheOthers_data();
    void everyFormFindsTheOthers();
    void lookAlikesStayApart_data();
    void lookAlikesStayApart();
    void yoAndYeAreOneLetter_data();
    void yoAndYeAreOneLetter();
};

void WordFamiliesTest::everyFormFindsTheOthers_data()
{
    QTest::addColumn<QString>("forms");
    // Each string is one family, with its forms separated by single blanks, and doubles as the
    // row's name. A form added here gets a page of its own and must find, and be found by, the
    // rest of its row.
    const char *const families[] = {
        "охрана охраны охране охраной охрану",
        "система системы системе систему системой системами системах систем",
        "защита защиты защите защитой защиту",
        "заземление заземления заземлением заземлению заземлений",
        "орган органа органы органами органов органом органах",
        "экран экрана экраны экране экраном экранов",
        "правило правила правилам правилами правилах правил",
        "материал материала материалы материалов материалами",
        "гигиена гигиены гигиене гигиену",
        "замена замены замену замене заменой",
        "объем объема объему объеме объемом",
        "деталь детали деталей деталями",
        "смесь смеси смесью смесей",
        "случай случая случае случаев случаи случаях",
        "потенциал потенциала потенциалов потенциалом",
        "автомобиль автомобили автомобилей автомобиля",
        "Казахстан Казахстана Казахстане",
        "нейтраль нейтрали нейтралью",
        "начало начала начале",
        "вибрация вибрации вибрацию вибрацией",
        "шум шума шумом шуме шумов",
        "ток тока током токов токи",
        "пожар пожара пожаров пожаре пожары пожаром",
        "освещение освещения освещением",
        "излучение излучения излучением излучений",
        "вещество вещества веществ веществами",
        "помещение помещения помещений помещениях",
        "безопасность безопасности безопасностью",
        "человек человека человеку человеком",
        "работа работы работе работой работу",
        "предприятие предприятия предприятиях предприятий",
        "напряжение напряжения напряжением",
        "ситуация ситуации ситуаций ситуациях",
        "вентиляция вентиляции вентиляцией",
        "сопротивление сопротивления сопротивлением",
        "территория территории территорию",
        "авария аварии аварий авариях",
        "электробезопасность электробезопасности",
    };
    for (const char *family : families)
        QTest::newRow(family) << QString::fromUtf8(family);
}

void WordFamiliesTest::everyFormFindsTheOthers()
{
    QFETCH(QString, forms);
    const QStringList words = forms.split(u' ');
    TinyBook book;
    QList<int> all;
    for (const QString &word : words) {
        // The page's position is noted before addPage() makes the list longer. The title is the
        // same for all pages and is none of the forms, so only the body can match.
        all.append(int(book.pages.size()));
        book.addPage(QStringLiteral("Страница"), QStringLiteral("<p>Здесь сказано: %1.</p>").arg(word));
    }
    book.build();
    // A row of five forms, such as "ток", gives five pages and ten searches, each of which must
    // return all five positions. The pages rank in no particular order here, hence findSorted().
    for (const QString &word : words) {
        QCOMPARE(book.findSorted(word), all);
        QCOMPARE(book.findSorted(word.toUpper()), all);
    }
}

void WordFamiliesTest::lookAlikesStayApart_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    // The pairs share their first letters, "прав" here, and in the next row one word is the whole
    // beginning of the other. Matching by prefix, or cutting endings too freely, would join them.
    QTest::newRow("right, rule") << QStringLiteral("права") << QStringLiteral("правила");
    QTest::newRow("current, toxic") << QStringLiteral("ток") << QStringLiteral("токсичный");
    QTest::newRow("protection, protected") << QStringLiteral("защита") << QStringLiteral("защищенность");
    QTest::newRow("fire, firemen") << QStringLiteral("пожар") << QStringLiteral("пожарные");
    QTest::newRow("system, systematic") << QStringLiteral("системе") << QStringLiteral("систематически");
}

void WordFamiliesTest::lookAlikesStayApart()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    TinyBook book;
    book.addPage(QStringLiteral("Первая"), QStringLiteral("<p>%1</p>").arg(one));
    book.addPage(QStringLiteral("Вторая"), QStringLiteral("<p>%1</p>").arg(other));
    book.build();
    // Both directions are checked, as a word could find the other one's page without the reverse.
    // Each word must also still find its own page, so an empty result fails too.
    QCOMPARE(book.find(one), QList<int>{0});
    QCOMPARE(book.find(other), QList<int>{1});
}

void WordFamiliesTest::yoAndYeAreOneLetter_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("typed");
    QTest::newRow("ё on the page") << QStringLiteral("объём") << QStringLiteral("объем");
    // The typed word differs both in the letter and in the ending, so the two rules must work
    // together.
    QTest::newRow("ё typed") << QStringLiteral("объем") << QStringLiteral("объёма");
    QTest::newRow("capital Ё") << QStringLiteral("Ёмкость") << QStringLiteral("емкости");
    // The quotes are part of the query: the letter has to be folded inside a phrase as well.
    QTest::newRow("in a phrase") << QStringLiteral("жёсткость конструкции") << QStringLiteral("\"жесткость конструкции\"");
}

void WordFamiliesTest::yoAndYeAreOneLetter()
{
    QFETCH(QString, written);
    QFETCH(QString, typed);
    TinyBook book;
    // The first page has none of the words and must stay out, which shows that the query does not
    // simply match everything.
    book.addPage(QStringLiteral("Первая"), QStringLiteral("<p>Прочий текст</p>"));
    book.addPage(QStringLiteral("Вторая"), QStringLiteral("<p>Здесь %1 указан.</p>").arg(written));
    book.build();
    QCOMPARE(book.find(typed), QList<int>{1});
}

REGISTER_TEST(WordFamiliesTest);
#include "tst_WordFamilies.moc"
