/*
 * Sets a reading style on a real page view and checks what the reader then sees on screen and on
 * paper. Each test works with its own page folder and its own shown view. A ReadingChoice is
 * turned into CSS by ReadingStyle and handed to the view with setReadingStyle, either before a
 * page is opened or while one is shown. The outcome is read back by scripts run in the page, by a
 * probe of the text colours, or by comparing pixels of the grabbed view and of the print preview.
 * A style set on a shown page takes effect a little later, so those checks poll.
 */
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "PrintPreviewProbe.h"
#include "ReadingColourChoices.h"
#include "ReadingColours.h"
#include "ReadingStyle.h"
#include "ReadingViewProbe.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTimer>

#include <memory>

using Colours = ReadingChoice::Colours;

// The reading view's style on pages that fight it, on the page being opened,
// on figures and in print, in the real engine.
class ReadingStyleViewTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesThatFightTheViewStillRead_data();
    void pagesThatFightTheViewStillRead();
    void aPageShowsTheViewBeforeItsFirstScript();
    void theShownPageChangesAtOnce();
    void otherDocumentsOpenAsTheyAre_data();
    void otherDocumentsOpenAsTheyAre();
    void figuresKeepTheirColours_data();
    void figuresKeepTheirColours();
    void printKeepsTheBooksLook();

private:
    void choose(Colours colours, int percent = 100);
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_view.get(), script); }
    QImage previewedSheet();

    // Declared before the view, so the view is also destroyed first when the test object goes, the
    // same order as in cleanup().
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
};

// Runs before each test function and again before each data row, so no style or page carries over
// from one row to the next.
void ReadingStyleViewTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(800, 600);
    m_view->show();
    QVERIFY(PageFixture::navigate(m_view.get(), QStringLiteral("about:blank")));
}

void ReadingStyleViewTest::cleanup()
{
    // The view goes before the fixture whose files it shows.
    m_view.reset();
    m_fixture.reset();
}

// Builds the whole choice afresh, so whatever is not passed here goes back to its default. It does
// not wait for the shown page to change; a caller that reads the page next has to poll.
void ReadingStyleViewTest::choose(Colours colours, int percent)
{
    ReadingChoice choice;
    choice.colours = colours;
    choice.textPercent = percent;
    m_view->setReadingStyle(ReadingStyle::css(choice));
}

void ReadingStyleViewTest::pagesThatFightTheViewStillRead_data()
{
    QTest::addColumn<QString>("body");
    // Put in place of %1 in the rows below: white on white, with both halves important, so that a
    // page which wins even one of them from the view becomes hard to read.
    const QString white = QStringLiteral("color: #fff !important; background: #fff !important;");
    // An id repeated in a selector counts each time. The first selector weighs three ids, three
    // classes and four elements, the second one id and four elements; the bare * reaches the rest
    // of the page.
    QTest::newRow("important rules of many ids")
        << QStringLiteral("<style>html body div#a#a.b.c p#x.y, html body div#a p, * { %1 }</style>"
                          "<div id=a class=\"b c\"><p id=x class=y>Белым по белому.</p><p>Ещё.</p></div>").arg(white);
    // An important inline declaration beats important rules of the page's own sheets, whatever
    // their selectors weigh.
    QTest::newRow("important inline styles")
        << QStringLiteral("<p style=\"%1\">Белым по белому.</p><div style=\"%1\"><span style=\"color: #fff !important\">Внутри.</span></div>").arg(white);
    QTest::newRow("presentational attributes")
        << QStringLiteral("<table bgcolor=white><tr><td><font color=white>Белым по белому.</font></td></tr></table>");
    // This sheet arrives 100 ms after the script runs, when the view's style is already in place.
    // The data-done mark tells the test that it has been added.
    QTest::newRow("a style added later by a script")
        << QStringLiteral("<p id=x>Текст.</p><script>setTimeout(function () {"
                          "var s = document.createElement('style');"
                          "s.textContent = 'html body p#x#x#x, * { %1 }'; document.body.appendChild(s);"
                          "document.body.setAttribute('data-done', '1'); }, 100);</script>").arg(white);
    // Adopted sheets come after the document's other sheets in the cascade, and the assignment
    // replaces the whole list, with anything already in it.
    QTest::newRow("the page's own adopted sheets")
        << QStringLiteral("<script>var own = new CSSStyleSheet(); own.replaceSync('* { %1 }');"
                          "document.adoptedStyleSheets = [own];</script><p>Текст.</p>").arg(white);
    QTest::newRow("inline styles set by a script")
        << QStringLiteral("<p id=x>Текст.</p><script>var p = document.getElementById('x');"
                          "p.style.setProperty('color', '#fff', 'important');"
                          "p.style.setProperty('background-color', '#fff', 'important');</script>");
}

void ReadingStyleViewTest::pagesThatFightTheViewStillRead()
{
    QFETCH(QString, body);
    choose(Colours::Contrast);
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(1, body)));
    // Only the row with the timer sets data-done; waiting for it on the others would run into the
    // time limit.
    if (body.contains(QLatin1String("setTimeout")))
        QTRY_VERIFY(evaluate(QStringLiteral("return document.body.hasAttribute('data-done');")).toBool());
    const QVariantList shown = ReadingViewProbe::textColours(m_view.get());
    // An empty list of texts would yield an empty list of poor ones, and the test would pass
    // without having looked at anything.
    QVERIFY(!shown.isEmpty());
    const QStringList poor = ReadingViewProbe::poorlyReadable(shown, 7.0);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1String("\n"))));
}

// The page's first script, at the top of its head, already sees the chosen
// colours: no frame shows the book's own before them.
void ReadingStyleViewTest::aPageShowsTheViewBeforeItsFirstScript()
{
    choose(Colours::Dark);
    // When the script runs, the style element after it has not been parsed, but the white inline
    // background of the root already counts. Without the view's style the script would record
    // rgb(255, 255, 255). It leaves its finding in an attribute, because the document is what the
    // page shares with the program's scripts.
    const QString page = m_fixture->write(QStringLiteral("first.htm"), QByteArrayLiteral(
        "<!DOCTYPE html><html style=\"background: white\"><head><meta charset=\"utf-8\"><script>"
        "document.documentElement.setAttribute('data-first',"
        " getComputedStyle(document.documentElement).backgroundColor);"
        "</script><style>html { background: #fff; color: #000 }</style></head><body><p>Текст.</p></body></html>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QCOMPARE(evaluate(QStringLiteral("return document.documentElement.getAttribute('data-first');")).toString(),
             QStringLiteral("rgb(30, 30, 30)"));
    // Back and forward show their pages in the view as well.
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(2, QStringLiteral("<p>Другая.</p>"))));
    // A QVERIFY inside the lambda records a failure but leaves only the lambda; the outer one
    // judges the load.
    QVERIFY(PageFixture::loadWith(m_view.get(), [this] { QVERIFY(m_view->GoBack().ok()); }));
    QCOMPARE(evaluate(QStringLiteral("return document.documentElement.getAttribute('data-first');")).toString(),
             QStringLiteral("rgb(30, 30, 30)"));
}

void ReadingStyleViewTest::theShownPageChangesAtOnce()
{
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(1, QStringLiteral("<p>Текст.</p>"))));
    // A body with no background of its own computes to rgba(0, 0, 0, 0), which is how the test
    // recognises a page without the view's sheet.
    const QString background = QStringLiteral("return getComputedStyle(document.body).backgroundColor;");
    const QString size = QStringLiteral("return getComputedStyle(document.querySelector('p')).fontSize;");
    QCOMPARE(evaluate(background).toString(), QStringLiteral("rgba(0, 0, 0, 0)"));
    choose(Colours::BlackOnYellow, 200);
    QTRY_COMPARE(evaluate(background).toString(), QStringLiteral("rgb(255, 255, 0)"));
    // 200 % of the default 16 px. The colours and the size travel in one sheet, so once the
    // background has changed the size needs no polling.
    QCOMPARE(evaluate(size).toString(), QStringLiteral("32px"));
    // A new choice replaces the former one and does not build on it: 150 % gives 24 px, from the
    // page's 16, and not 48, from the 32 shown just before.
    choose(Colours::Warm, 150);
    QTRY_COMPARE(evaluate(background).toString(), QStringLiteral("rgb(251, 240, 217)"));
    QCOMPARE(evaluate(size).toString(), QStringLiteral("24px"));
    // The book's own look takes the view's sheet off again.
    choose(Colours::Book);
    QTRY_COMPARE(evaluate(background).toString(), QStringLiteral("rgba(0, 0, 0, 0)"));
    QCOMPARE(evaluate(size).toString(), QStringLiteral("16px"));
    // A page opened after the return to the book's look must come up without the sheet too.
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(2, QStringLiteral("<p>Текст.</p>"))));
    QCOMPARE(evaluate(background).toString(), QStringLiteral("rgba(0, 0, 0, 0)"));
}

void ReadingStyleViewTest::otherDocumentsOpenAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("plain text") << QStringLiteral("notes.txt") << QByteArrayLiteral("Просто текст.\n");
    // The picture is encoded in memory; the buffer keeps the bytes in its own array, which the row
    // then takes.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(&png, "PNG");
    QTest::newRow("picture") << QStringLiteral("picture.png") << png.data();
    QTest::newRow("empty page") << QStringLiteral("empty.htm") << QByteArray();
    QTest::newRow("frameset") << QStringLiteral("frames.htm")
                              << QByteArrayLiteral("<html><frameset cols=\"50%,50%\"><frame src=\"notes.txt\"><frame src=\"empty.htm\"></frameset></html>");
}

void ReadingStyleViewTest::otherDocumentsOpenAsTheyAre()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    // Written for every row, because the frameset loads both files by name from its own folder.
    m_fixture->write(QStringLiteral("notes.txt"), QByteArrayLiteral("Просто текст.\n"));
    m_fixture->write(QStringLiteral("empty.htm"), QByteArray());
    choose(Colours::Contrast, 300);
    // Set up before Navigate, so that the end of a quick load cannot be missed.
    QSignalSpy done(m_view.get(), &HtmlView::DocumentComplete);
    QVERIFY(m_view->Navigate(m_fixture->write(name, content)).ok());
    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
    QVERIFY(done.last().at(1).toBool());
    // The view still answers.
    QCOMPARE(evaluate(QStringLiteral("return 1 + 1;")).toInt(), 2);
}

void ReadingStyleViewTest::figuresKeepTheirColours_data()
{
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<bool>("dimmed");
    QTest::newRow("book") << Colours::Book << false;
    QTest::newRow("warm") << Colours::Warm << false;
    // Dimming goes with the dark backgrounds, rgb(30, 30, 30) here and black in the next row.
    QTest::newRow("dark") << Colours::Dark << true;
    QTest::newRow("contrast") << Colours::Contrast << true;
    QTest::newRow("black on yellow") << Colours::BlackOnYellow << false;
}

// A figure with a white background and coloured stripes shows as it is:
// neither inverted nor recoloured. In the dark colours it is dimmed, a
// little: every channel keeps at least 85 % of its own value.
void ReadingStyleViewTest::figuresKeepTheirColours()
{
    QFETCH(Colours, colours);
    QFETCH(bool, dimmed);
    QImage figure(300, 120, QImage::Format_RGB32);
    figure.fill(Qt::white);
    // The temporary painter ends with the statement, so the image is free again for the next
    // painter and for saving.
    QPainter(&figure).fillRect(100, 0, 50, 120, QColor(200, 30, 30));
    QPainter(&figure).fillRect(200, 0, 50, 120, QColor(20, 60, 200));
    // writePage puts its pages into Data/uch, so the picture has to lie there for the relative src
    // to find it.
    QDir(m_fixture->path()).mkpath(QStringLiteral("Data/uch"));
    figure.save(m_fixture->path() + QStringLiteral("/Data/uch/figure.png"));
    choose(colours);
    const QString page = m_fixture->writePage(1, QStringLiteral(
        "<p>Рисунок:</p><img id=f src=\"figure.png\" width=300 height=120 style=\"display: block\">"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QTRY_VERIFY(evaluate(QStringLiteral("return document.getElementById('f').complete;")).toBool());
    const QVariantList box = evaluate(QStringLiteral(
        "var r = document.getElementById('f').getBoundingClientRect(); return [r.left, r.top, window.devicePixelRatio];")).toList();
    QCOMPARE(box.size(), 3);
    const QPoint origin(qRound(box.at(0).toDouble()), qRound(box.at(1).toDouble()));
    // Points counted from the figure's corner: plain white, the middle of each stripe (100 to 149
    // and 200 to 249 across), and white again near the right edge.
    const std::pair<QPoint, QColor> samples[] = {
        {{50, 60}, Qt::white}, {{125, 60}, QColor(200, 30, 30)}, {{225, 60}, QColor(20, 60, 200)}, {{280, 10}, Qt::white},
    };
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
    };
    // For an own value of 200 this accepts 164 to 206: 85 % is 170, and 6 is allowed either way.
    // For 255 the lower bound is 210.
    const auto channelDimmed = [](int shown, int own) { return shown <= own + 6 && shown >= own * 85 / 100 - 6; };
    // Dimmed and no more: the white is darker, and no channel lost more.
    const auto littleDimmed = [&channelDimmed](QColor shown, QColor own) {
        // The tolerance alone would let an undimmed white of 255 pass, so white must also have
        // become visibly darker.
        return channelDimmed(shown.red(), own.red()) && channelDimmed(shown.green(), own.green())
            && channelDimmed(shown.blue(), own.blue()) && (own != Qt::white || shown.lightness() < 250);
    };
    // The engine paints a moment after the load.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        // One grab serves all four samples, so they are judged on the same frame; a mismatch makes
        // the whole lambda run again.
        const QImage shot = m_view->grab().toImage();
        for (const auto &[at, colour] : samples) {
            const QColor shown = shot.pixelColor(origin + at);
            if (dimmed ? !littleDimmed(shown, colour) : !near(shown, colour))
                return false;
        }
        return true;
    }()), 10000);
    // And the page around it is in the chosen colours.
    if (colours != Colours::Book)
        QTRY_VERIFY(near(m_view->grab().toImage().pixelColor(origin + QPoint(320, 60)), ReadingColours::of(colours).background));
}

// The preview is modal and holds this function inside ExecPrintPreview, so a timer firing in the
// dialog's event loop takes the picture and closes it. Without that close the call would not
// return. The result is a null image if the preview fails or nothing was grabbed.
QImage ReadingStyleViewTest::previewedSheet()
{
    QImage sheet;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            // The timer keeps running, so the next tick looks again.
            if (!previewIsReady(preview))
                return;
            closer.stop();
            sheet = previewSheets(preview)->viewport()->grab().toImage();
            preview->close();
        }
    });
    closer.start(200);
    if (!m_view->ExecPrintPreview().ok())
        return {};
    return sheet;
}

void ReadingStyleViewTest::printKeepsTheBooksLook()
{
    const QString page = m_fixture->writePage(1, QStringLiteral(
        "<style>body { color: #224 } table td { border: 1px solid #888 }</style><h1>Печать</h1>"
        "<p>Страница для печати, с таблицей.</p><table><tr><td>Одна ячейка</td><td>Другая ячейка</td></tr></table>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // Taken before any style is chosen, as the measure for the second preview.
    const QImage book = previewedSheet();
    QVERIFY(!book.isNull());
    ReadingChoice choice;
    choice.colours = Colours::Contrast;
    choice.textPercent = 300;
    choice.spacing = ReadingChoice::Spacing::Wide;
    choice.lineLength = ReadingChoice::LineLength::Short;
    m_view->setReadingStyle(ReadingStyle::css(choice));
    // The second preview must not start until the style is in force on screen, or equal sheets
    // would prove nothing.
    QTRY_COMPARE(evaluate(QStringLiteral("return getComputedStyle(document.body).backgroundColor;")).toString(),
                 QStringLiteral("rgb(0, 0, 0)"));
    const QImage chosen = previewedSheet();
    QCOMPARE(chosen.size(), book.size());
    // Compared pixel by pixel. Text at 300 % or a black background reaching the print would change
    // the sheet.
    QVERIFY(chosen == book);
}

REGISTER_TEST(ReadingStyleViewTest);
#include "tst_ReadingStyleView.moc"
