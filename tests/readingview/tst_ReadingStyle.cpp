/*
 * Checks the colours, style sheet and text sizes of the reading view by calculation and by
 * searching the generated CSS text. Contrast::ratio() is first held to known values, then used to
 * judge the colour pairs of ReadingColours and of the QPalette from ReadingPalette.
 * ReadingStyle::css() turns a ReadingChoice into one string, which is searched for what was chosen
 * and for its structure. Colours::Book is the neutral case: it has no valid background and leaves
 * the palette untouched, and a default choice gives an empty sheet.
 */
#include "Contrast.h"
#include "ReadingColours.h"
#include "ReadingColourChoices.h"
#include "ReadingPalette.h"
#include "ReadingStyle.h"
#include "TestRegistry.h"
#include "TextSizeSteps.h"

#include <QRegularExpression>

using Colours = ReadingChoice::Colours;

// The reading view's style sheet, its colours and the windows' palette,
// without a page.
class ReadingStyleTest : public QObject
{
    Q_OBJECT
private slots:
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void everyColourChoiceReads_data();
    void everyColourChoiceReads();
    void windowsPaletteReads_data();
    void windowsPaletteReads();
    void bookLookChangesNothing();
    void sheetHoldsWhatIsChosen_data();
    void sheetHoldsWhatIsChosen();
    void sheetIsWellFormed_data();
    void sheetIsWellFormed();
    void textSizeSteps_data();
    void textSizeSteps();
};

void ReadingStyleTest::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // Luminance runs from 0 to 1 and 0.05 is added to each side, so the widest ratio is 1.05 /
    // 0.05 = 21. The next row swaps the colours: their order must not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same grey") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    // The usual example of a grey just under the 4.5 of body text.
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    // Just over 4.5, so this row and the one before it stand on either side of that limit.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
    // Red weighs 0.2126 in luminance: 1.05 / 0.2626 = 3.998.
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
    // Red and green together weigh 0.9278: 0.9778 / 0.05 = 19.556.
    QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black) << 19.556;
    // Below the linear part's knee.
    QTest::newRow("near black on black") << QColor(8, 8, 8) << QColor(Qt::black) << 1.0486;
}

void ReadingStyleTest::contrastOfKnownPairs()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected values are rounded, hence a tolerance; 0.005 still tells 4.478 from 4.542.
    QVERIFY2(qAbs(Contrast::ratio(a, b) - ratio) < 0.005, qPrintable(QString::number(Contrast::ratio(a, b))));
}

void ReadingStyleTest::everyColourChoiceReads_data()
{
    // The shared rows fill the columns colours and least, which windowsPaletteReads() fetches as
    // well.
    addReadingColourChoices();
}

void ReadingStyleTest::everyColourChoiceReads()
{
    QFETCH(Colours, colours);
    QFETCH(double, least);
    const ReadingColours c = ReadingColours::of(colours);
    const std::pair<const char *, std::pair<QColor, QColor>> pairs[] = {
        {"text", {c.text, c.background}},
        {"link", {c.link, c.background}},
        {"visited link", {c.visited, c.background}},
        {"heading", {c.heading, c.background}},
        {"text in a mark", {c.markText, c.mark}},
        {"selected text", {c.selectionText, c.selection}},
        {"button text", {c.text, c.button}},
    };
    for (const auto &[what, colour] : pairs) {
        // Validity is tested first, as the contrast of an unset colour means nothing.
        // Colours::Book would fail here, because its background is invalid.
        QVERIFY2(colour.first.isValid() && colour.second.isValid(), what);
        QVERIFY2(Contrast::ratio(colour.first, colour.second) >= least, what);
    }
    // A mark and a frame stand out from the background.
    QVERIFY(Contrast::ratio(c.mark, c.background) >= 3.0);
    QVERIFY(Contrast::ratio(c.border, c.background) >= 3.0);
    // Disabled text is held to the fixed 3.0 instead of the row's least.
    QVERIFY(Contrast::ratio(c.disabledText, c.background) >= 3.0);
}

void ReadingStyleTest::windowsPaletteReads_data()
{
    addReadingColourChoices();
}

void ReadingStyleTest::windowsPaletteReads()
{
    QFETCH(Colours, colours);
    QFETCH(double, least);
    // The two arguments are the button and the window colour; Qt derives the other roles from
    // them.
    const QPalette standard(Qt::black, Qt::white);
    const QPalette palette = ReadingPalette::of(colours, standard);
    QCOMPARE(palette.color(QPalette::Base), ReadingColours::of(colours).background);
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::Text, QPalette::Base},
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::Link, QPalette::Base},
    };
    // The disabled group is left out, so its colours are not held to least.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto &[ink, paper] : pairs) {
            const double ratio = Contrast::ratio(palette.color(group, ink), palette.color(group, paper));
            QVERIFY2(ratio >= least, qPrintable(QStringLiteral("roles %1 on %2: %3").arg(ink).arg(paper).arg(ratio)));
        }
    }
}

void ReadingStyleTest::bookLookChangesNothing()
{
    QVERIFY(ReadingStyle::css(ReadingChoice()).isEmpty());
    const QPalette standard(Qt::darkGreen, Qt::lightGray);
    // The unusual colours of standard would make a palette rebuilt from defaults unequal to it.
    QCOMPARE(ReadingPalette::of(Colours::Book, standard), standard);
    QVERIFY(!ReadingColours::of(Colours::Book).background.isValid());
}

void ReadingStyleTest::sheetHoldsWhatIsChosen_data()
{
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("shortLines");
    // Each of the first four rows departs from the book's look in one respect, so a rule that
    // leaks in from another option is caught.
    QTest::newRow("colours alone") << Colours::Dark << 100 << false << false;
    QTest::newRow("size alone") << Colours::Book << 250 << false << false;
    QTest::newRow("spacing alone") << Colours::Book << 100 << true << false;
    QTest::newRow("short lines alone") << Colours::Book << 100 << false << true;
    QTest::newRow("everything") << Colours::BlackOnYellow << 300 << true << true;
}

void ReadingStyleTest::sheetHoldsWhatIsChosen()
{
    QFETCH(Colours, colours);
    QFETCH(int, percent);
    QFETCH(bool, wide);
    QFETCH(bool, shortLines);
    ReadingChoice choice;
    choice.colours = colours;
    choice.textPercent = percent;
    choice.spacing = wide ? ReadingChoice::Spacing::Wide : ReadingChoice::Spacing::Normal;
    choice.lineLength = shortLines ? ReadingChoice::LineLength::Short : ReadingChoice::LineLength::Normal;
    const QString css = ReadingStyle::css(choice);
    const bool coloured = colours != Colours::Book;
    // The sample is BlackOnYellow's background in every row, so rows with other colours check that
    // it is absent.
    QCOMPARE(css.contains(QStringLiteral("background: %1 !important").arg(ReadingColours::of(Colours::BlackOnYellow).background.name())),
             colours == Colours::BlackOnYellow);
    // This also matches longer property names that end in "color:", so a sheet without chosen
    // colours may not set those either.
    QCOMPARE(css.contains(QLatin1String("color:")), coloured);
    QCOMPARE(css.contains(QStringLiteral("font-size: %1%").arg(percent)), percent != 100);
    // The line above looks for the exact size; this one makes sure that at 100 percent no font
    // size is set at all.
    QCOMPARE(css.contains(QLatin1String("font-size:")), percent != 100);
    QCOMPARE(css.contains(QLatin1String("letter-spacing: 0.12em")), wide);
    QCOMPARE(css.contains(QLatin1String("word-spacing: 0.16em")), wide);
    QCOMPARE(css.contains(QLatin1String("margin-bottom: 2em")), wide);
    QCOMPARE(css.contains(QLatin1String("max-width: 32em")), shortLines);
    // Wide tables scroll in their own box whenever the view is not the book's.
    QVERIFY(css.contains(QLatin1String("overflow-x: auto")));
}

void ReadingStyleTest::sheetIsWellFormed_data()
{
    QTest::addColumn<Colours>("colours");
    QTest::newRow("warm") << Colours::Warm;
    QTest::newRow("contrast") << Colours::Contrast;
}

void ReadingStyleTest::sheetIsWellFormed()
{
    QFETCH(Colours, colours);
    ReadingChoice choice;
    choice.colours = colours;
    // With colours, size, spacing and line length all set, the checks below run over the rules of
    // each option at once.
    choice.textPercent = 200;
    choice.spacing = ReadingChoice::Spacing::Wide;
    choice.lineLength = ReadingChoice::LineLength::Short;
    const QString css = ReadingStyle::css(choice);
    // For the screen only: the whole sheet is one media rule.
    QVERIFY(css.startsWith(QLatin1String("@media screen {")));
    QCOMPARE(css.count(QLatin1Char('{')), css.count(QLatin1Char('}')));
    // Equal totals alone would let "}{" pass; a running depth that may not fall below 0 catches
    // it.
    int depth = 0;
    for (const QChar c : css) {
        depth += c == QLatin1Char('{') ? 1 : c == QLatin1Char('}') ? -1 : 0;
        QVERIFY(depth >= 0);
    }
    // No placeholder is left, and every colour is a colour.
    QVERIFY2(!css.contains(QRegularExpression(QStringLiteral("@[A-Za-z]+@"))), qPrintable(css));
    QVERIFY(!css.contains(QLatin1String("#000000#")));
    // Matches a value that starts with # right after the colon and runs up to !important; a colour
    // inside a longer value is not captured.
    const QRegularExpression colour(QStringLiteral(": (#[^ ;]*) !important"));
    for (auto match = colour.globalMatch(css); match.hasNext();) {
        const QString name = match.next().captured(1);
        // Seven characters are # and six hex digits. QColor would also take a short form such as
        // #abc, which the length rules out.
        QVERIFY2(QColor(name).isValid() && name.size() == 7, qPrintable(name));
    }
    // Every rule is declared important and ends in the strong selector, so
    // no rule of a page outweighs it.
    const QRegularExpression declaration(QStringLiteral("^\\s+[a-z-]+: [^;]*;$"), QRegularExpression::MultilineOption);
    // The pattern takes indented lines that hold one whole declaration, so selectors and braces
    // are passed over.
    for (auto match = declaration.globalMatch(css); match.hasNext();) {
        const QString line = match.next().captured(0);
        QVERIFY2(line.endsWith(QLatin1String(" !important;")), qPrintable(line));
    }
    // A selector starts in the first column and has { at the end of a line. Indented declarations,
    // closing braces and the @media line do not match; a list that spans several lines is captured
    // as one.
    const QRegularExpression selector(QStringLiteral("^([^\\s@/*{}][^{]*)\\{$"), QRegularExpression::MultilineOption);
    int selectors = 0;
    for (auto match = selector.globalMatch(css); match.hasNext(); ++selectors) {
        const QString line = match.next().captured(1).trimmed();
        QVERIFY2(line.contains(ReadingStyle::strongSelector()), qPrintable(line));
    }
    // Guards against a pattern that matches nothing, which would let the loop above pass without
    // checking a single selector.
    QVERIFY(selectors > 10);
    // Each # in a selector is an id, and an id outweighs any number of classes and elements.
    QVERIFY(ReadingStyle::strongSelector().count(QLatin1Char('#')) >= 10);
}

void ReadingStyleTest::textSizeSteps_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    // At the lowest step smaller() stays where it is, as larger() does at 300.
    QTest::newRow("normal") << 100 << 125 << 100;
    // A size off the steps moves to its neighbour in the asked direction: 160 goes up to 175 or
    // down to 150.
    QTest::newRow("between steps") << 160 << 175 << 150;
    QTest::newRow("a step") << 200 << 250 << 175;
    QTest::newRow("largest") << 300 << 300 << 250;
    // A size outside the range comes back to its nearer end in both directions, so even smaller()
    // turns 80 into 100.
    QTest::newRow("below the smallest") << 80 << 100 << 100;
    QTest::newRow("above the largest") << 400 << 300 << 300;
}

void ReadingStyleTest::textSizeSteps()
{
    QFETCH(int, percent);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(TextSizeSteps::larger(percent), larger);
    QCOMPARE(TextSizeSteps::smaller(percent), smaller);
}

REGISTER_TEST(ReadingStyleTest);
#include "tst_ReadingStyle.moc"
