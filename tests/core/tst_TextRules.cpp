/*
 * Feeds four small text and path rules with literal inputs and compares the results exactly. Three
 * of them are pure table tests: a _data function adds rows, and its namesake fetches one row at a
 * time and makes a single call. The page check instead needs real entries on disk, so it builds
 * them in a temporary folder that is removed when the test ends. The rows share no state, so one
 * can be added or dropped without touching the others.
 */
#include "ApplicationTitle.h"
#include "ErrorText.h"
#include "PagePath.h"
#include "TestRegistry.h"
#include "TopicMatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The small rules of the program's texts: its title, error texts, page paths
// and the comparison of the topic search.
class TextRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void titleFromProgramPath_data();
    void titleFromProgramPath();
    void errorTextGetsFullStop_data();
    void errorTextGetsFullStop();
    void pagePathJoinsDirectoryAndPosition_data();
    void pagePathJoinsDirectoryAndPosition();
    void onlyRegularFilesArePages();
    void topicMatchComparesTheBeginning_data();
    void topicMatchComparesTheBeginning();
};

void TextRulesTest::titleFromProgramPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/Project1" << "Project1";
    // The backslash must count as a folder separator on every platform the test runs on, and the
    // letters after the first turn small.
    QTest::newRow("windows folder and extension") << "C:\\Program Files\\Book\\PROJECT1.EXE" << "Project1";
    // The title ends at the first dot, not the last: cutting only the extension would give
    // "uch.v2.final".
    QTest::newRow("several dots") << "/opt/book/uch.v2.final.exe" << "uch";
    QTest::newRow("dot in the folder only") << "/opt/my.book/Uchebnik" << "Uchebnik";
    // The first letter keeps its own case; a rule that capitalised it would give "Elektron".
    QTest::newRow("mixed case") << "/x/eLEKTRON.exe" << "elektron";
    QTest::newRow("cyrillic") << "/x/УЧЕБНИК.exe" << "Учебник";
    // The first dot is the first character, so nothing is left for the title.
    QTest::newRow("leading dot") << "/x/.hidden" << "";
    QTest::newRow("no folder") << "Project1.exe" << "Project1";
}

void TextRulesTest::titleFromProgramPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle::fromProgramPath(path), title);
}

void TextRulesTest::errorTextGetsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Ошибка" << "Ошибка.";
    QTest::newRow("latin letter") << "Unspecified error" << "Unspecified error.";
    QTest::newRow("digit sorts after the stop") << "Код 5" << "Код 5.";
    QTest::newRow("full stop kept") << "Ошибка." << "Ошибка.";
    // The last character's code decides: "!" is 0x21, below the full stop's 0x2E, so nothing is
    // added, while "/" in a later row is 0x2F and gets one.
    QTest::newRow("exclamation sorts before") << "Невозможно!" << "Невозможно!";
    QTest::newRow("closing bracket sorts before") << "Ошибка (5)" << "Ошибка (5)";
    QTest::newRow("comma sorts before") << "a," << "a,";
    QTest::newRow("slash sorts after") << "a/" << "a/.";
    // With no last character to compare, the text must stay empty and not become a lone full stop.
    QTest::newRow("empty") << "" << "";
}

void TextRulesTest::errorTextGetsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorText::forDisplay(message), shown);
}

void TextRulesTest::pagePathJoinsDirectoryAndPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::newRow("first") << 0 << "/book" << QDir::toNativeSeparators("/book/Data/uch/0.htm");
    QTest::newRow("vibration") << 27 << "/book" << QDir::toNativeSeparators("/book/Data/uch/27.htm");
    QTest::newRow("last") << 87 << "/home/student/Учебник" << QDir::toNativeSeparators("/home/student/Учебник/Data/uch/87.htm");
    // The separator already there must not be doubled.
    QTest::newRow("trailing separator") << 5 << "/book/" << QDir::toNativeSeparators("/book/Data/uch/5.htm");
}

void TextRulesTest::pagePathJoinsDirectoryAndPosition()
{
    QFETCH(int, position);
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QCOMPARE(PagePath::forPosition(position, directory), path);
}

void TextRulesTest::onlyRegularFilesArePages()
{
    QTemporaryDir dir;
    // Makes a folder that bears a page's name, so a test for mere existence would wrongly accept
    // position 27.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data/uch/27.htm")));
    QFile page(dir.filePath(QStringLiteral("Data/uch/14.htm")));
    // Opening for writing creates the file; it stays empty, so a page needs no content to count.
    // Position 36 is never created and stands for a missing page.
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QVERIFY(PagePath::isPage(PagePath::forPosition(14, dir.path())));
    QVERIFY(!PagePath::isPage(PagePath::forPosition(27, dir.path())));
    QVERIFY(!PagePath::isPage(PagePath::forPosition(36, dir.path())));
}

void TextRulesTest::topicMatchComparesTheBeginning_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matches");
    QTest::newRow("empty query") << "Вибрация." << "" << true;
    QTest::newRow("beginning") << "Вибрация." << "Вибрация" << true;
    QTest::newRow("case counts") << "Вибрация." << "вибрация" << false;
    QTest::newRow("whole title") << "Цель дисциплины " << "Цель дисциплины " << true;
    // The query has one blank more than the title, so it cannot be its beginning.
    QTest::newRow("longer than the title") << "Цель дисциплины" << "Цель дисциплины " << false;
    QTest::newRow("tab is not a blank") << "пожарной\tбезопасности" << "пожарной безопасности" << false;
    QTest::newRow("middle of the title") << "Производственный шум." << "шум" << false;
}

void TextRulesTest::topicMatchComparesTheBeginning()
{
    QFETCH(QString, title);
    QFETCH(QString, query);
    QFETCH(bool, matches);
    QCOMPARE(TopicMatcher::matches(title, query), matches);
}

// The static object made here registers the class before main starts, so main needs no mention of
// it.
REGISTER_TEST(TextRulesTest);
#include "tst_TextRules.moc"
