/*
 * Opens textbook pages in a real HtmlView under different reading choices and measures what the
 * engine made of them: text colours, page width and highlight marks. One view serves the whole
 * run, so each test first sets its own choice with choose, which replaces the style left by the
 * row before, and then loads a page with open. Measurements come back from scripts run in the page
 * or from ReadingViewProbe. The tests gather what falls short and name it in the failure message.
 */
#include "ContentsTable.h"
#include "HighlightScript.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "PagePath.h"
#include "ReadingColourChoices.h"
#include "ReadingColours.h"
#include "ReadingStyle.h"
#include "ReadingViewProbe.h"
#include "TestRegistry.h"

#include <QDir>

#include <memory>

using Colours = ReadingChoice::Colours;
// Lets the enum be a column type: addColumn and QFETCH pass values through Qt's metatype system.
Q_DECLARE_METATYPE(ReadingChoice::Spacing)

// The bundled textbook, page by page, in each reading view of the real engine.
class ReadingViewPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageReadsInTheChosenColours_data();
    void everyPageReadsInTheChosenColours();
    void noPageScrollsSideways_data();
    void noPageScrollsSideways();
    void highlightStandsOut_data();
    void highlightStandsOut();

private:
    void choose(const ReadingChoice &choice);
    bool open(int position);
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_view.get(), script); }

    // Made in initTestCase and released in cleanupTestCase, so the widget is gone before the test
    // run ends rather than when the test object is destroyed.
    std::unique_ptr<HtmlView> m_view;
};

static QString textbook()
{
    return QStringLiteral(TEXTBOOK_DIR);
}

void ReadingViewPagesTest::initTestCase()
{
    // Created without a parent, which leaves the smart pointer as its only owner.
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(980, 700);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void ReadingViewPagesTest::cleanupTestCase()
{
    m_view.reset();
}

// A choice starts from the defaults and the caller changes only what it tests, so the other
// settings return to their defaults as well.
void ReadingViewPagesTest::choose(const ReadingChoice &choice)
{
    m_view->setReadingStyle(ReadingStyle::css(choice));
}

// False when the position has no page or the page does not load. The path is checked first, so
// navigation is not tried on a missing page.
bool ReadingViewPagesTest::open(int position)
{
    const QString path = PagePath::forPosition(position, textbook());
    return PagePath::isPage(path) && PageFixture::navigate(m_view.get(), path);
}

// Makes a row for each pair of colour choice and contents entry: 3 choices and 10 entries would
// give 30 rows. The values must be streamed in the order of the columns, colours and least first
// and position last.
static void addColourChoices()
{
    addReadingColourColumns();
    QTest::addColumn<int>("position");
    forEachReadingColourChoice([](const char *name, Colours colours, double least) {
        for (const ContentsEntry &entry : ContentsTable::bundled().entries())
            QTest::addRow("%s, page %d", name, entry.position) << colours << least << entry.position;
    });
}

void ReadingViewPagesTest::everyPageReadsInTheChosenColours_data()
{
    addColourChoices();
}

void ReadingViewPagesTest::everyPageReadsInTheChosenColours()
{
    QFETCH(Colours, colours);
    QFETCH(double, least);
    QFETCH(int, position);
    ReadingChoice choice;
    choice.colours = colours;
    choose(choice);
    QVERIFY(open(position));
    const QVariantList shown = ReadingViewProbe::textColours(m_view.get());
    // With no text found there would be nothing to call poorly readable, and the row would pass
    // without checking anything.
    QVERIFY(!shown.isEmpty());
    const QStringList poor = ReadingViewProbe::poorlyReadable(shown, least);
    // The message shows at most the first five findings, one to a line.
    QVERIFY2(poor.isEmpty(), qPrintable(poor.mid(0, 5).join(QLatin1String("\n"))));
}

// Two widths, four text sizes and two spacings make 16 rows, and each row goes through the whole
// book.
void ReadingViewPagesTest::noPageScrollsSideways_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<ReadingChoice::Spacing>("spacing");
    QTest::addColumn<int>("width");
    for (const int width : {980, 1280}) {
        for (const int percent : {100, 150, 200, 300}) {
            QTest::addRow("%d %%, %d px", percent, width) << percent << ReadingChoice::Spacing::Normal << width;
            QTest::addRow("%d %%, wide spacing, %d px", percent, width) << percent << ReadingChoice::Spacing::Wide << width;
        }
    }
}

void ReadingViewPagesTest::noPageScrollsSideways()
{
    QFETCH(int, percent);
    QFETCH(ReadingChoice::Spacing, spacing);
    QFETCH(int, width);
    ReadingChoice choice;
    choice.textPercent = percent;
    choice.spacing = spacing;
    choose(choice);
    m_view->resize(width, 700);
    QStringList wide;
    for (const ContentsEntry &entry : ContentsTable::bundled().entries()) {
        QVERIFY(open(entry.position));
        // A resize reaches the page some time after the call, so the width is awaited, for up to
        // 10 seconds, before anything is measured.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("return window.innerWidth;")).toInt(), width, 10000);
        // Content wider than the visible area makes scrollWidth exceed clientWidth, which leaves
        // out a vertical scroll bar. The font size shows whether the chosen percentage took
        // effect.
        const QVariantList sizes = evaluate(QStringLiteral(
            "var root = document.documentElement;"
            "return [root.scrollWidth, root.clientWidth, parseFloat(getComputedStyle(document.body).fontSize)];")).toList();
        // Guards the indexes used below. At 150 % the third value must lie within half a pixel of
        // 16.8 * 150 / 100 = 25.2.
        QCOMPARE(sizes.size(), 3);
        // The text did grow: the body's text is the book's 16.8 px times the size.
        QVERIFY(qAbs(sizes.at(2).toDouble() - 16.8 * percent / 100) < 0.5);
        // Wide pages are gathered instead of failing at once, so one run names them all.
        if (sizes.at(0).toInt() > sizes.at(1).toInt())
            wide << QStringLiteral("page %1: %2 px in %3").arg(entry.position).arg(sizes.at(0).toInt()).arg(sizes.at(1).toInt());
    }
    // Put back before the last check, because a failing QVERIFY2 leaves the function at once and
    // the next test uses the same view.
    m_view->resize(980, 700);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QLatin1String("; "))));
}

void ReadingViewPagesTest::highlightStandsOut_data()
{
    addReadingColourChoices();
}

// The highlight's yellow is written into the marked elements' own style; in
// every choice the marks stand out from the page and their text reads on them.
void ReadingViewPagesTest::highlightStandsOut()
{
    QFETCH(Colours, colours);
    QFETCH(double, least);
    ReadingChoice choice;
    choice.colours = colours;
    choose(choice);
    QVERIFY(open(27));
    // The script's result must be above zero, or there would be no marks to examine on this page.
    QVERIFY(evaluate(HighlightScript::forQuery(QStringLiteral("вибрац"))).toInt() > 0);
    const QVariantList marks = evaluate(QStringLiteral(
        "return Array.from(document.querySelectorAll('[style*=\"background-color\"]'), function (e) {"
        "  return [getComputedStyle(e).backgroundColor, getComputedStyle(document.body).backgroundColor];"
        "});")).toList();
    QVERIFY(!marks.isEmpty());
    for (const QVariant &mark : marks) {
        const QStringList pair = mark.toStringList();
        const QColor page = ReadingViewProbe::cssColour(pair.at(1));
        // The mark's colour is first laid over the page's, so a translucent mark is judged by the
        // colour the reader sees.
        const double ratio = Contrast::ratio(ReadingViewProbe::over(ReadingViewProbe::cssColour(pair.at(0)), page), page);
        QVERIFY2(ratio >= 3.0, qPrintable(pair.join(QLatin1String(" on "))));
    }
    // The second selector adds the elements inside a mark, since text nested there can have a
    // colour of its own.
    const QVariantList inMarks = ReadingViewProbe::textColours(
        m_view.get(), QStringLiteral("[style*=\"background-color\"], [style*=\"background-color\"] *"));
    QVERIFY(!inMarks.isEmpty());
    const QStringList poor = ReadingViewProbe::poorlyReadable(inMarks, least);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.mid(0, 5).join(QLatin1String("\n"))));
}

REGISTER_TEST(ReadingViewPagesTest);
#include "tst_ReadingViewPages.moc"
