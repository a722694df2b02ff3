#include "CreditsAnimation.h"
#include "TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

// The credits' block and picture, stepped without a window: where the block
// stands after any number of steps, what each row leaves in the picture, and
// that a picture rebuilt after steps taken unseen equals drawing every step.
class CreditsAnimationTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsAsDeclared_data();
    void rowsAsDeclared();
    void blockFollowsItsPasses_data();
    void blockFollowsItsPasses();
    void onlyRowOneOfTheFirstStepHasTheDefaultSize();
    void rowsStandInOpaqueCells_data();
    void rowsStandInOpaqueCells();
    void lastPassStaysUntilTheNewPassCoversIt();
    void rebuiltPictureEqualsDrawingEveryStep_data();
    void rebuiltPictureEqualsDrawingEveryStep();
};

namespace {

// The outer size of the credits window as the tests' platform reports it,
// and a low one that wraps often.
const QSize WindowSize(766, 375);
const QSize LowSize(300, 40);

int count(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// How far a pixel lies from the fill colour towards a row's colour, from 0
// to 1, or -1 when it is no mixture of the two.
double shareOf(QRgb pixel, QRgb colour)
{
    const QRgb fill = CreditsAnimation::FillColour;
    const int channels[3][2] = {{qRed(fill), qRed(colour)}, {qGreen(fill), qGreen(colour)},
                                {qBlue(fill), qBlue(colour)}};
    const int values[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    int widest = 0;
    for (int c = 1; c < 3; ++c) {
        if (qAbs(channels[c][1] - channels[c][0]) > qAbs(channels[widest][1] - channels[widest][0]))
            widest = c;
    }
    const double share = double(values[widest] - channels[widest][0]) / (channels[widest][1] - channels[widest][0]);
    if (share < -0.02 || share > 1.02)
        return -1;
    for (int c = 0; c < 3; ++c) {
        const double expected = channels[c][0] + share * (channels[c][1] - channels[c][0]);
        if (qAbs(values[c] - expected) > 3)
            return -1;
    }
    return qBound(0.0, share, 1.0);
}

// The part of a row's cell that the later rows of the same step leave alone.
QRegion visiblePart(CreditsAnimation &credits, int row, qint64 step)
{
    QRegion part = credits.rowCell(row, step) & credits.picture().rect();
    for (int later = row + 1; later <= CreditsAnimation::RowCount; ++later)
        part -= credits.rowCell(later, step);
    return part;
}

void stepTo(CreditsAnimation &credits, qint64 steps)
{
    while (credits.steps() < steps)
        credits.step();
}

// Copies what a catch-up reports as changed, as a window repaints it.
void repaint(QImage &screen, CreditsAnimation &credits)
{
    const QRegion changed = credits.catchUp();
    QPainter painter(&screen);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : changed)
        painter.drawImage(rect.topLeft(), credits.picture(), rect);
}

} // namespace

void CreditsAnimationTest::rowsAsDeclared_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("x");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("ends");
    const QRgb orange = qRgb(220, 118, 5);
    const QRgb white = qRgb(255, 255, 255);
    QTest::newRow("1 title") << 1 << 0 << 90 << orange << "Название программы: Электронный учебник"
                             << "«Охрана труда и безопасность жизнедеятельности»";
    QTest::newRow("2 author") << 2 << 15 << 100 << white << "Автор: " << "курса";
    QTest::newRow("3 colon") << 3 << 30 << 90 << orange << ":" + QString(18, ' ') << QString(18, ' ');
    QTest::newRow("4 thanks") << 4 << 90 << 90 << orange << "Спосибо:" + QString(12, ' ') << QString(12, ' ');
    QTest::newRow("5 address") << 5 << 150 << 100 << white << "http://www.example.org/" << "example.org/";
    QTest::newRow("6 year") << 6 << 165 << 90 << orange << "Авторский коллектив" << "курса, 2013 год";
    QTest::newRow("7 blanks") << 7 << 180 << 90 << orange << QString(10, ' ') << QString(10, ' ');
}

void CreditsAnimationTest::rowsAsDeclared()
{
    QFETCH(int, row);
    QFETCH(int, offset);
    QFETCH(int, x);
    QFETCH(QRgb, colour);
    QFETCH(QString, begins);
    QFETCH(QString, ends);
    CreditsAnimation credits(WindowSize);
    const CreditsAnimation::Row &r = credits.rows()[row - 1];
    QCOMPARE(r.offset, offset);
    QCOMPARE(r.x, x);
    QCOMPARE(r.colour, colour);
    QVERIFY2(r.text.startsWith(begins), qPrintable(r.text));
    QVERIFY2(r.text.endsWith(ends), qPrintable(r.text));
    if (row == 3 || row == 4 || row == 7)
        QCOMPARE(r.text, begins);
}

void CreditsAnimationTest::blockFollowsItsPasses_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("steps");
    QTest::addColumn<int>("y");
    // H = 375: the first pass runs from 424 to 0 in 425 steps, every later
    // pass from 385 to 0 in 386 steps.
    QTest::newRow("created") << WindowSize << qint64(0) << 425;
    QTest::newRow("first step") << WindowSize << qint64(1) << 424;
    QTest::newRow("first pass, at 1") << WindowSize << qint64(424) << 1;
    QTest::newRow("first pass, at 0") << WindowSize << qint64(425) << 0;
    QTest::newRow("first wrap") << WindowSize << qint64(426) << 385;
    QTest::newRow("second pass") << WindowSize << qint64(427) << 384;
    QTest::newRow("second pass, at 0") << WindowSize << qint64(811) << 0;
    QTest::newRow("second wrap") << WindowSize << qint64(812) << 385;
    QTest::newRow("third pass, middle") << WindowSize << qint64(1000) << 197;
    QTest::newRow("tenth wrap") << WindowSize << qint64(425 + 9 * 386 + 1) << 385;
    // H = 40: 90 steps, then 51 a pass.
    QTest::newRow("low, first pass, at 0") << LowSize << qint64(90) << 0;
    QTest::newRow("low, first wrap") << LowSize << qint64(91) << 50;
    QTest::newRow("low, second pass, at 0") << LowSize << qint64(141) << 0;
    QTest::newRow("low, many passes") << LowSize << qint64(90 + 50 * 51 + 26) << 25;
}

void CreditsAnimationTest::blockFollowsItsPasses()
{
    QFETCH(QSize, size);
    QFETCH(qint64, steps);
    QFETCH(int, y);
    CreditsAnimation credits(size);
    stepTo(credits, steps);
    QCOMPARE(credits.creditsY(), y);
    if (steps > 0)
        QCOMPARE(credits.topAtStep(steps), y);
}

void CreditsAnimationTest::onlyRowOneOfTheFirstStepHasTheDefaultSize()
{
    // That cell lies below the picture, so only its size can show the rule.
    CreditsAnimation credits(WindowSize);
    const QRect first = credits.rowCell(1, 1);
    const QRect second = credits.rowCell(1, 2);
    QCOMPARE(first.topLeft(), QPoint(90, 424));
    QVERIFY2(first.height() < second.height() && first.width() < second.width(),
             "row 1 of the first step uses the smaller default size");
    QCOMPARE(credits.rowCell(1, 500).size(), second.size());
    for (int row = 2; row <= CreditsAnimation::RowCount; ++row)
        QCOMPARE(credits.rowCell(row, 1).size(), credits.rowCell(row, 2).size());
}

void CreditsAnimationTest::rowsStandInOpaqueCells_data()
{
    QTest::addColumn<qint64>("steps");
    QTest::newRow("first pass, block in the middle") << qint64(225);
    QTest::newRow("first pass, top rows leaving") << qint64(415);
    QTest::newRow("second pass, over the last pass's rows") << qint64(426 + 250);
}

void CreditsAnimationTest::rowsStandInOpaqueCells()
{
    QFETCH(qint64, steps);
    CreditsAnimation credits(WindowSize);
    stepTo(credits, steps);
    const QImage &picture = credits.picture();
    for (int row = 1; row <= CreditsAnimation::RowCount; ++row) {
        const CreditsAnimation::Row &r = credits.rows()[row - 1];
        const QRegion part = visiblePart(credits, row, steps);
        int mixed = 0;
        int ink = 0;
        int smoothed = 0;
        int area = 0;
        for (const QRect &rect : part) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const double share = shareOf(picture.pixel(x, y), r.colour);
                    mixed += share >= 0;
                    ink += share > 0;
                    smoothed += share > 0 && share < 1;
                }
            }
            area += rect.width() * rect.height();
        }
        // Each pixel of a cell is the fill colour, the row's colour or, on the
        // letters' smoothed edges, a mixture of the two, whatever lay there
        // before; only the blanks of row 7 leave no ink at all.
        const bool lettered = !r.text.trimmed().isEmpty() && area > 0;
        QCOMPARE(mixed, area);
        QCOMPARE(ink > 0, lettered);
        QCOMPARE(smoothed > 0, lettered);
    }
    if (steps < 425) {
        // In the first pass nothing has yet been drawn above the block, and
        // the rising cells leave no trail in the gaps between rows.
        const int top = credits.creditsY();
        const QRect above(0, 0, picture.width(), top);
        QCOMPARE(count(picture, above, CreditsAnimation::FillColour), above.width() * above.height());
        const QRect gap(0, credits.rowCell(3, steps).bottom() + 1, picture.width(),
                        top + 90 - credits.rowCell(3, steps).bottom() - 1);
        QCOMPARE(count(picture, gap, CreditsAnimation::FillColour), gap.width() * gap.height());
    }
}

void CreditsAnimationTest::lastPassStaysUntilTheNewPassCoversIt()
{
    CreditsAnimation credits(WindowSize);
    stepTo(credits, 426);
    QCOMPARE(credits.creditsY(), 385);
    // The last step of the first pass drew the block at the top.
    const QRect title = visiblePart(credits, 1, 425).boundingRect();
    const QRect address = visiblePart(credits, 5, 425).boundingRect();
    QVERIFY(count(credits.picture(), title, CreditsAnimation::Orange) > 0);
    QVERIFY(count(credits.picture(), address, CreditsAnimation::White) > 0);

    // Still there while the new block rises towards it ...
    stepTo(credits, 426 + 200);
    QCOMPARE(credits.creditsY(), 185);
    QVERIFY(count(credits.picture(), address, CreditsAnimation::White) > 0);
    // ... and covered once the new title row's cell has passed over it, while
    // the old title above is still there.
    stepTo(credits, 426 + 235);
    QCOMPARE(credits.creditsY(), 150);
    QCOMPARE(count(credits.picture(), address, CreditsAnimation::White), 0);
    QVERIFY(count(credits.picture(), title, CreditsAnimation::Orange) > 0);
}

void CreditsAnimationTest::rebuiltPictureEqualsDrawingEveryStep_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("shownUntil");
    QTest::addColumn<qint64>("steps");
    // H = 375: passes start at steps 1, 426, 812, 1198, 1584, ...
    QTest::newRow("one step unseen") << WindowSize << qint64(0) << qint64(1);
    QTest::newRow("whole first pass") << WindowSize << qint64(0) << qint64(425);
    QTest::newRow("just past the first wrap") << WindowSize << qint64(0) << qint64(426);
    QTest::newRow("into the second pass") << WindowSize << qint64(0) << qint64(600);
    QTest::newRow("just past the second wrap") << WindowSize << qint64(0) << qint64(812);
    QTest::newRow("third pass") << WindowSize << qint64(0) << qint64(1000);
    QTest::newRow("seven passes") << WindowSize << qint64(0) << qint64(425 + 6 * 386 + 17);
    QTest::newRow("shown, then hidden two passes") << WindowSize << qint64(100) << qint64(1500);
    QTest::newRow("hidden within a pass") << WindowSize << qint64(430) << qint64(700);
    QTest::newRow("hidden across one wrap") << WindowSize << qint64(700) << qint64(900);
    QTest::newRow("hidden across two wraps") << WindowSize << qint64(700) << qint64(1300);
    QTest::newRow("hidden from the last step of a pass") << WindowSize << qint64(811) << qint64(1197);
    QTest::newRow("low, many passes") << LowSize << qint64(0) << qint64(2000);
    QTest::newRow("low, shown a while, then many passes") << LowSize << qint64(137) << qint64(1234);
}

void CreditsAnimationTest::rebuiltPictureEqualsDrawingEveryStep()
{
    QFETCH(QSize, size);
    QFETCH(qint64, shownUntil);
    QFETCH(qint64, steps);

    CreditsAnimation everyStep(size);
    QImage everyStepScreen = everyStep.picture().copy();
    while (everyStep.steps() < steps) {
        everyStep.step();
        repaint(everyStepScreen, everyStep);
    }

    CreditsAnimation credits(size);
    QImage screen = credits.picture().copy();
    while (credits.steps() < shownUntil) {
        credits.step();
        repaint(screen, credits);
    }
    stepTo(credits, steps);
    repaint(screen, credits);

    QCOMPARE(credits.creditsY(), everyStep.creditsY());
    QCOMPARE(credits.picture(), everyStep.picture());
    // What the window repaints from the reported changes is the picture too.
    QCOMPARE(screen, credits.picture());
    QCOMPARE(everyStepScreen, everyStep.picture());
}

REGISTER_TEST(CreditsAnimationTest);
#include "tst_CreditsAnimation.moc"
