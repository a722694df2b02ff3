/*
 * Prints pages from the view's print preview to PDF files, then reads the files back and checks
 * their text, pixels, sheet counts and sheet sizes. A test loads a page and calls printToPdf, or
 * withReadyPreview when it drives the preview itself. ExecPrintPreview blocks while the preview is
 * open, so a timer polls from inside that call and runs the test's steps on the preview. Those
 * steps must end with the preview closed, by printing or by close(), or the call does not return.
 * The view and the fixture's folder are made anew for each data row.
 */
#include "HighlightScript.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "PdfReading.h"
#include "PrintPreviewProbe.h"
#include "TermMarkScript.h"
#include "TestRegistry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QPageLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// What the user gets from the print preview's print to a PDF file: the
// page's own text as text, a heading on every sheet, the marks only when
// asked for, the book's look whatever the screen shows, and as many sheets
// as the preview showed.
class PagePrintingTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each test function, and around each row when there are
    // several. A slot named like a test with _data added supplies that test's rows. It runs before
    // init, so it can use neither m_fixture nor m_view.
    void init();
    void cleanup();
    void pdfHoldsThePageAndItsHeadings_data();
    void pdfHoldsThePageAndItsHeadings();
    void headingsCanBeLeftOut();
    void marksOnlyWhenAsked_data();
    void marksOnlyWhenAsked();
    void screenOnlyLookIsNotPrinted();
    void termTipIsNotPrinted();
    void previewAndPdfAgreeOnSheets_data();
    void previewAndPdfAgreeOnSheets();
    void chosenSheetsArePrinted_data();
    void chosenSheetsArePrinted();
    void orientationToolTurnsTheSheets();
    void previewKeepsOnlyTheSheetsInView();
    void closedWhileTheEngineStillPrints();
    void titleFallsBackToThePagesOwn_data();
    void titleFallsBackToThePagesOwn();
    void destinationThatCannotTakeThePdf();

private:
    struct Printed
    {
        // Starts as success and is replaced by what ExecPrintPreview returned.
        PageViewResult result = PageViewResult::success();
        // Stays -1 when the preview's sheets never came, so a comparison with the PDF's sheet
        // count then fails rather than passing by chance.
        int previewPages = -1;
    };
    // Opens the preview, lets setup change it, then prints to a PDF file at
    // path from it, as its print button does after the print dialog.
    Printed printToPdf(const QString &path, const std::function<void(QWidget *)> &setup = {},
                       int fromSheet = 0, int toSheet = 0);
    // Opens the preview and hands it, once it is ready, to the student's acts.
    PageViewResult withReadyPreview(const std::function<void(QWidget *)> &acts);
    // Lies in the fixture's folder, so it is valid only between init and cleanup.
    QString pdfPath() const { return m_fixture->path() + QStringLiteral("/printout.pdf"); }

    // Declared before the view, so that the view is also destroyed first when the test object
    // goes, the same order as in cleanup.
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
};

// The PDF file the print wrote.
struct PdfFile : PdfReading
{
    // Reads the file at once, so make it only after printToPdf has returned; a later print to the
    // same path does not change it.
    explicit PdfFile(const QString &path)
        : PdfReading(fileBytes(path))
    {
    }
};

// Counts the pixels for which like is true; each true adds 1, as a bool converts to 0 or 1.
static int pixelsLike(const QImage &picture, const std::function<bool(QRgb)> &like)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            count += like(rgb.pixel(x, y));
    }
    return count;
}

static bool yellow(QRgb pixel)
{
    // The marks' rgb(255, 255, 0) passes. White fails on blue, 255 against the limit of 90, and so
    // does the pale blue paragraph background, rgb(200, 230, 255).
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 90;
}

static bool dark(QRgb pixel)
{
    // qGray weighs the three colours into 0 to 255: black gives 0, while pure yellow gives 215 and
    // is not counted as dark.
    return qGray(pixel) < 60;
}

static const QString Book = QStringLiteral("Учебник по охране труда");

static QString today()
{
    // Must match the date format of the printed headings, with two-digit day and month and a
    // four-digit year, such as 05.03.2024.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

void PagePrintingTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(800, 600);
    m_view->show();
    QVERIFY(PageFixture::navigate(m_view.get(), QStringLiteral("about:blank")));
}

void PagePrintingTest::cleanup()
{
    // The view goes before the fixture, so the folder holding its page outlives it.
    m_view.reset();
    m_fixture.reset();
}

PagePrintingTest::Printed PagePrintingTest::printToPdf(const QString &path,
                                                       const std::function<void(QWidget *)> &setup,
                                                       int fromSheet, int toSheet)
{
    Printed printed;
    // The lambda may capture locals by reference because it runs only inside ExecPrintPreview,
    // before this function returns.
    printed.result = withReadyPreview([&](QWidget *preview) {
        if (setup)
            setup(preview);
        // Setup may have changed the layout or the boxes, so the sheets are waited for again here.
        // Counting them before this could give the number for the old layout. If they never come,
        // the preview is closed so that the blocked call can return.
        if (!waitForPreviewedSheets(preview)) {
            preview->close();
            return;
        }
        printed.previewPages = previewedSheetCount(preview);
        // Tests that leave both sheet numbers at 0 expect the whole printout; others give the
        // first and the last sheet, counted from 1.
        printFromPreviewToFile(preview, path, fromSheet, toSheet);
        // The preview closes once it has printed; one that could not stays.
        if (!QTest::qWaitFor([preview] { return !preview->isVisible(); }, 10000))
            preview->close();
    });
    return printed;
}

PageViewResult PagePrintingTest::withReadyPreview(const std::function<void(QWidget *)> &acts)
{
    // Lives on the stack across the blocking call below, and its timeouts are delivered by the
    // preview's own event loop.
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        // Null until a modal window is up. The check is simply repeated at the next tick, so
        // neither the opening of the preview nor the engine's work needs a fixed delay.
        QWidget *preview = QApplication::activeModalWidget();
        if (!previewIsReady(preview))
            return;
        // Stopped before the acts, because they wait in nested event loops; a further timeout
        // there would start the acts a second time on the same preview.
        driver.stop();
        acts(preview);
    });
    driver.start(100);
    // Returns only when the preview has closed. If it fails without opening one, the acts never
    // run and its error goes to the caller.
    return m_view->ExecPrintPreview();
}

static QString bundledPage(const QString &name)
{
    // TEXTBOOK_DIR is a string literal set at build time and joins the path at compile time, so
    // these tests read the book's pages from that folder, not from the fixture's.
    return QStringLiteral(TEXTBOOK_DIR "/Data/uch/") + name;
}

// A page of many paragraphs, each of its own number.
static QString longBody(int paragraphs)
{
    QString body;
    // Numbering starts at 1, so longBody(120) ends with paragraph 120, which tests look for on the
    // last sheet.
    for (int number = 1; number <= paragraphs; ++number)
        body += QStringLiteral("<p>Абзац %1 о безопасности труда на производстве.</p>").arg(number);
    return body;
}

// Russian text in the single-byte code page the book's old pages use.
static QByteArray windows1251(const QString &text)
{
    QByteArray bytes;
    // Maps А to я, U+0410 to U+044F, onto bytes 0xC0 to 0xFF: я is 0x44F - 0x410 + 0xC0 = 0xFF.
    // Other characters keep their code as one byte, which is right for ASCII, so the text must
    // hold nothing but these letters and ASCII.
    for (const QChar c : text)
        bytes.append(c.unicode() >= 0x410 && c.unicode() <= 0x44F ? char(c.unicode() - 0x410 + 0xC0) : char(c.unicode()));
    return bytes;
}

void PagePrintingTest::pdfHoldsThePageAndItsHeadings_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("short") << bundledPage(QStringLiteral("83.htm"));
    QTest::newRow("with a table") << bundledPage(QStringLiteral("81.htm"));
    QTest::newRow("with a figure") << bundledPage(QStringLiteral("60.htm"));
    QTest::newRow("the longest") << bundledPage(QStringLiteral("28.htm"));
    // The names in angle brackets are markers: the fixture does not exist yet when rows are made,
    // so the test writes these two pages itself.
    QTest::newRow("long, several sheets") << QStringLiteral("<long>");
    QTest::newRow("windows-1251") << QStringLiteral("<1251>");
}

void PagePrintingTest::pdfHoldsThePageAndItsHeadings()
{
    QFETCH(QString, page);
    // Swaps a marker for the path of a page written now. The second page is stored in single bytes
    // and its markup names no charset.
    if (page == QLatin1String("<long>"))
        page = m_fixture->writePage(5, longBody(300));
    else if (page == QLatin1String("<1251>"))
        page = m_fixture->write(QStringLiteral("Data/uch/6.htm"),
                                windows1251(QStringLiteral("<html><head><title>Кодировка</title></head><body>"
                                                           "<p>Средства индивидуальной защиты работника.</p>"
                                                           "</body></html>")));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    const QString words = PageFixture::evaluate(m_view.get(), QStringLiteral("return document.body.innerText;")).toString();
    QVERIFY(!words.isEmpty());
    const QString title = QStringLiteral("Раздел 4. Проверка печати");
    // The title is set by hand and differs from the page's own, so finding it on the sheets shows
    // that the given heading was used.
    m_view->setPrintHeading(title, Book);

    const Printed printed = printToPdf(pdfPath());
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    PdfFile pdf(pdfPath());
    // With no sheets the loop over them below would check nothing and pass.
    QVERIFY(pdf.sheets() > 0);
    QCOMPARE(pdf.sheets(), printed.previewPages);
    const QString all = pdf.allText();
    for (const QString &word : words.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
        QVERIFY2(all.contains(word), qPrintable(word));
    // The sheets count from 0 in the PDF but from 1 in print: index 0 of 3 must read "стр. 1 из
    // 3".
    for (int index = 0; index < pdf.sheets(); ++index) {
        const QString sheet = pdf.text(index);
        QVERIFY2(sheet.contains(title), qPrintable(sheet));
        QVERIFY2(sheet.contains(QStringLiteral("стр. %1 из %2").arg(index + 1).arg(pdf.sheets())), qPrintable(sheet));
        QVERIFY2(sheet.contains(Book), qPrintable(sheet));
        QVERIFY2(sheet.contains(today()), qPrintable(sheet));
    }
}

// Finds a box by its exact label. On a miss it warns and returns null; callers then leave their
// flag false, which fails the test after the print.
static QCheckBox *checkBox(QWidget *preview, const QString &text)
{
    for (QCheckBox *box : preview->findChildren<QCheckBox *>()) {
        if (box->text() == text)
            return box;
    }
    qWarning("no check box %s", qPrintable(text));
    return nullptr;
}

static const QString HeadingsBox = QStringLiteral("Заголовок и номера страниц");
static const QString MarksBox = QStringLiteral("Печатать выделение");

void PagePrintingTest::headingsCanBeLeftOut()
{
    QVERIFY(PageFixture::navigate(m_view.get(), bundledPage(QStringLiteral("83.htm"))));
    m_view->setPrintHeading(QStringLiteral("Заглавие раздела"), Book);
    // Records the state before the box is changed. It is verified after the print, since a failed
    // QVERIFY inside the lambda would only leave the lambda.
    bool checkedAtFirst = false;
    const Printed printed = printToPdf(pdfPath(), [&](QWidget *preview) {
        QCheckBox *box = checkBox(preview, HeadingsBox);
        checkedAtFirst = box && box->isChecked();
        if (box)
            box->setChecked(false);
    });
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    QVERIFY(checkedAtFirst);
    PdfFile pdf(pdfPath());
    QVERIFY(pdf.sheets() > 0);
    const QString all = pdf.allText();
    // The page's own text must still be there, otherwise an empty printout would satisfy the three
    // checks that follow.
    QVERIFY2(all.contains(QStringLiteral("Негативные факторы техносферы")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("Заглавие раздела")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("стр. 1 из")), qPrintable(all));
    QVERIFY2(!all.contains(Book), qPrintable(all));
}

void PagePrintingTest::marksOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("printMarks");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");
    // The find dialog's highlight marks every paragraph with the word; a
    // term opened from the terms panel marks its defining paragraph.
    const QString highlight = HighlightScript::forQuery(QStringLiteral("заземление"));
    const QString definition = TermMarkScript::forData(QStringLiteral("[]"), QStringLiteral("Заземление"));
    // The backgrounds of the page's three paragraphs joined by "|". An empty part is a paragraph
    // without a mark, so this one reads: first unmarked, second and third yellow.
    const QString both = QStringLiteral("|rgb(255, 255, 0)|rgb(255, 255, 0)");
    // The third paragraph also holds the word but does not define the term, so its part is empty.
    const QString second = QStringLiteral("|rgb(255, 255, 0)|");
    QTest::newRow("highlight left out, as at first") << false << highlight << both;
    QTest::newRow("highlight printed when asked") << true << highlight << both;
    QTest::newRow("term definition left out, as at first") << false << definition << second;
    QTest::newRow("term definition printed when asked") << true << definition << second;
}

void PagePrintingTest::marksOnlyWhenAsked()
{
    QFETCH(bool, printMarks);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    // The second paragraph has a background of its own, which a mark replaces. That lets the test
    // tell a mark taken off from a background simply dropped.
    const QString page = m_fixture->writePage(
        7, QStringLiteral("<p style=\"font-size: 30px\">Первый абзац без искомого.</p>"
                          "<p style=\"font-size: 30px; background-color: rgb(200, 230, 255)\"><b>Заземление</b> — здесь есть заземление.</p>"
                          "<p style=\"font-size: 30px\">Ещё заземление и ток.</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QVERIFY(m_view->Document()->runScript(script).ok());
    // Reads the inline style, where the scripts put their colour, not the computed one; unmarked
    // paragraphs thus give an empty string.
    const QString shownMarks = QStringLiteral(
        "return Array.from(document.querySelectorAll('p')).map(function (p) { return p.style.backgroundColor; }).join('|');");
    const QString onScreen = PageFixture::evaluate(m_view.get(), shownMarks).toString();
    // Makes sure the marks are really on the page first; without them the rows that expect no
    // yellow would prove nothing.
    QCOMPARE(onScreen, shown);

    bool offAtFirst = false;
    const Printed printed = printToPdf(pdfPath(), [&](QWidget *preview) {
        QCheckBox *box = checkBox(preview, MarksBox);
        offAtFirst = box && !box->isChecked();
        if (box)
            box->setChecked(printMarks);
    });
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    QVERIFY(offAtFirst);
    PdfFile pdf(pdfPath());
    // One sheet is required because the pixels are counted on the first sheet alone.
    QCOMPARE(pdf.sheets(), 1);
    const QImage sheet = pdf.picture(0);
    const int yellowPixels = pixelsLike(sheet, yellow);
    if (printMarks)
        QVERIFY2(yellowPixels > 500, qPrintable(QString::number(yellowPixels)));
    else
        QCOMPARE(yellowPixels, 0);
    // The page's own background of a marked paragraph is printed without
    // the mark.
    const int ownBackground = pixelsLike(sheet, [](QRgb pixel) {
        // Allows for small colour shifts in rendering: red 193 to 207, green 223 to 237, blue 246
        // and up. White fails on red and the yellow mark on blue.
        return qAbs(qRed(pixel) - 200) < 8 && qAbs(qGreen(pixel) - 230) < 8 && qBlue(pixel) > 245;
    });
    // A printed mark covers the paragraph's own colour completely, so exactly none of it may
    // remain; without the mark there must be a good patch of it, not stray edge pixels.
    QVERIFY2(printMarks ? ownBackground == 0 : ownBackground > 500, qPrintable(QString::number(ownBackground)));
    // The marks are back on the screen once the preview is closed.
    QCOMPARE(PageFixture::evaluate(m_view.get(), shownMarks).toString(), onScreen);
}

void PagePrintingTest::screenOnlyLookIsNotPrinted()
{
    // A look chosen for the screen (here: light letters on black), added by
    // the program as a marked style sheet of its own.
    const QString page = m_fixture->writePage(8, QStringLiteral("<p>Читаемый текст страницы.</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // Adds two elements with the data-screen-only attribute, a style sheet and a visible line of
    // text, so both a look and content are tested. The !important rules would win over the page's
    // plain ones if they reached the print.
    const QString addLook = QStringLiteral(
        "const s = document.createElement('style'); s.setAttribute('data-screen-only', '');"
        " s.textContent = 'html, body { background: #000 !important; color: #ff0 !important; }';"
        " document.head.appendChild(s);"
        " const b = document.createElement('div'); b.setAttribute('data-screen-only', '');"
        " b.textContent = 'Только на экране'; document.body.appendChild(b); return 0;");
    QVERIFY(m_view->Document()->runScript(addLook).ok());
    const QString background = QStringLiteral("return getComputedStyle(document.body).backgroundColor;");
    // Confirms that the black look is in force before the print.
    QCOMPARE(PageFixture::evaluate(m_view.get(), background).toString(), QStringLiteral("rgb(0, 0, 0)"));

    const Printed printed = printToPdf(pdfPath());
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    PdfFile pdf(pdfPath());
    const QImage sheet = pdf.picture(0);
    const int darkPixels = pixelsLike(sheet, dark);
    // Letters only, not a black sheet.
    QVERIFY2(darkPixels < sheet.width() * sheet.height() / 4, qPrintable(QString::number(darkPixels)));
    // The look's letters are #ff0, so any yellow would mean that its text colour had reached the
    // paper even without its background.
    QCOMPARE(pixelsLike(sheet, yellow), 0);
    const QString text = pdf.allText();
    QVERIFY2(text.contains(QStringLiteral("Читаемый текст страницы.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Только на экране")), qPrintable(text));
    // Printing must leave the look in place on the screen.
    QCOMPARE(PageFixture::evaluate(m_view.get(), background).toString(), QStringLiteral("rgb(0, 0, 0)"));
}

void PagePrintingTest::termTipIsNotPrinted()
{
    // The pointer rests on an underlined term when the student prints: the
    // term is printed as page text, its tip over the page is not.
    const QString page = m_fixture->writePage(9, QStringLiteral("<p>Здесь слышен шум машин.</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    const QString terms = QStringLiteral(
        "[{\"words\":[\"шум\"],\"stems\":[\"шум\"],\"term\":\"Шум\",\"definition\":\"Подсказка определения\",\"position\":9}]");
    QVERIFY(m_view->Document()->runScript(TermMarkScript::forData(terms)).ok());
    // A synthetic event stands in for the pointer. It bubbles, so a listener on an ancestor of the
    // span receives it too. The script returns the number of tips now in the page.
    const QString pointAtTerm = QStringLiteral(
        "var span = document.querySelector('p span');"
        " span.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));"
        " return document.querySelectorAll('[role=tooltip]').length;");
    // The tip has to be there when the print starts, or its absence from the PDF would say
    // nothing.
    QCOMPARE(PageFixture::evaluate(m_view.get(), pointAtTerm).toInt(), 1);

    const Printed printed = printToPdf(pdfPath());
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    const QString text = PdfFile(pdfPath()).allText();
    // The term is checked together with its neighbours, so the span around it must not break the
    // line's text.
    QVERIFY2(text.contains(QStringLiteral("слышен шум машин")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Подсказка определения")), qPrintable(text));
}

void PagePrintingTest::previewAndPdfAgreeOnSheets_data()
{
    QTest::addColumn<QPageLayout>("layout");
    const QMarginsF usual(15, 15, 15, 15);
    QTest::newRow("A4 portrait")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, usual, QPageLayout::Millimeter);
    QTest::newRow("A4 landscape")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, usual, QPageLayout::Millimeter);
    QTest::newRow("A5") << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, usual, QPageLayout::Millimeter);
    // Margins this wide leave 120 by 197 mm of an A4 sheet, which shows whether the chosen
    // margins, not usual ones, place the text.
    QTest::newRow("wide margins") << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(45, 50, 45, 50), QPageLayout::Millimeter);
}

void PagePrintingTest::previewAndPdfAgreeOnSheets()
{
    QFETCH(QPageLayout, layout);
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(9, longBody(120))));
    m_view->setPrintHeading(QStringLiteral("Листы"), Book);
    const Printed printed = printToPdf(pdfPath(), [&](QWidget *preview) {
        // Set while the preview is open; printToPdf then waits for the sheets laid out anew before
        // it counts and prints them.
        preview->setProperty("pageLayout", QVariant::fromValue(layout));
    });
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    PdfFile pdf(pdfPath());
    QVERIFY2(pdf.sheets() > 1, qPrintable(QString::number(pdf.sheets())));
    QCOMPARE(pdf.sheets(), printed.previewPages);
    // Sizes are in points and rounded to whole ones, as A4 in millimetres does not convert evenly:
    // 210 by 297 mm is about 595 by 842.
    QCOMPARE(pdf.document.pagePointSize(0).toSize(), layout.fullRect(QPageLayout::Point).size().toSize());
    // The page's own text starts at the chosen margins.
    const QString firstText = pdf.document.getAllText(0).text();
    // The space at the end keeps "Абзац 10" and its like from matching.
    const QString first = QStringLiteral("Абзац 1 ");
    const QRectF firstPlace = pdf.document.getSelectionAtIndex(0, int(firstText.indexOf(first)), int(first.size()))
                                  .boundingRectangle();
    const QRectF inside = layout.paintRect(QPageLayout::Point);
    // The text may start up to 1 point outside the margin corner and less than 30 inside it. For
    // 15 mm, about 42.5 points, the left edge must lie between 41.5 and 72.5.
    QVERIFY2(firstPlace.left() > inside.left() - 1 && firstPlace.left() < inside.left() + 30
                 && firstPlace.top() > inside.top() - 1 && firstPlace.top() < inside.top() + 30,
             qPrintable(QStringLiteral("%1,%2 in %3,%4").arg(firstPlace.left()).arg(firstPlace.top())
                            .arg(inside.left()).arg(inside.top())));
    const QString last = pdf.text(pdf.sheets() - 1);
    // One arg call fills both places of %1, so with 5 sheets this looks for "стр. 5 из 5".
    QVERIFY2(last.contains(QStringLiteral("стр. %1 из %1").arg(pdf.sheets())), qPrintable(last));
    // The last paragraph on the last sheet shows that the end of the page was not cut off.
    QVERIFY2(last.contains(QStringLiteral("Абзац 120 ")), qPrintable(last));
}

void PagePrintingTest::chosenSheetsArePrinted_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("from the second to the third") << 2 << 3;
    QTest::newRow("the last alone") << 4 << 4;
}

// The sheets chosen in the print dialog, each with its own number of all.
void PagePrintingTest::chosenSheetsArePrinted()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(9, longBody(120))));
    m_view->setPrintHeading(QStringLiteral("Листы"), Book);
    const Printed printed = printToPdf(pdfPath(), {}, from, to);
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    // The rows ask for sheets up to the fourth, so the page must give at least four.
    QVERIFY2(printed.previewPages >= 4, qPrintable(QString::number(printed.previewPages)));
    PdfFile pdf(pdfPath());
    // Both ends are included: 2 to 3 gives two sheets, 4 to 4 gives one.
    QCOMPARE(pdf.sheets(), to - from + 1);
    for (int index = 0; index < pdf.sheets(); ++index) {
        // A chosen sheet keeps its place in the whole: for 2 to 3 the PDF's first sheet reads 2
        // and the second 3, each out of all previewed sheets.
        const QString number = QStringLiteral("стр. %1 из %2").arg(from + index).arg(printed.previewPages);
        QVERIFY2(pdf.text(index).contains(number), qPrintable(pdf.text(index)));
    }
}

void PagePrintingTest::orientationToolTurnsTheSheets()
{
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(9, longBody(120))));
    m_view->setPrintHeading(QStringLiteral("Листы"), Book);
    int portraitSheets = -1;
    const Printed printed = printToPdf(pdfPath(), [&](QWidget *preview) {
        // Taken before the tool is used; printed.previewPages holds the count after the turn.
        portraitSheets = previewedSheetCount(preview);
        // If the tool is not found the sheets stay upright, and the width check below fails.
        if (QAction *landscape = previewTool(preview, QStringLiteral("Альбомная")))
            landscape->trigger();
    });
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    PdfFile pdf(pdfPath());
    const QSizeF sheet = pdf.document.pagePointSize(0);
    QVERIFY2(sheet.width() > sheet.height(), qPrintable(QStringLiteral("%1 × %2").arg(sheet.width()).arg(sheet.height())));
    // Fewer lines to a sheet: more sheets, each numbered of the new count.
    QVERIFY2(pdf.sheets() > portraitSheets, qPrintable(QStringLiteral("%1, %2").arg(pdf.sheets()).arg(portraitSheets)));
    QCOMPARE(pdf.sheets(), printed.previewPages);
    QVERIFY(pdf.text(pdf.sheets() - 1).contains(QStringLiteral("стр. %1 из %1").arg(pdf.sheets())));
}

// A page of many sheets: the student pages through it with the keys, and
// the preview holds pictures of the sheets in view only, however far.
void PagePrintingTest::previewKeepsOnlyTheSheetsInView()
{
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(9, longBody(1500))));
    // The results are gathered here and checked after the preview has closed. A QVERIFY failing
    // inside the lambda would return before preview->close() and leave the blocking call waiting.
    int sheets = -1;
    int keptAtFirst = -1;
    int keptAtTheEnd = -1;
    bool scrolled = false;
    bool backHome = false;
    bool backAtTheEnd = false;
    const PageViewResult shown = withReadyPreview([&](QWidget *preview) {
        QAbstractScrollArea *view = previewSheets(preview);
        // repaint() draws at once, where update() would only schedule it, so the sheets in view
        // have been painted before their pictures are counted.
        view->viewport()->repaint();
        sheets = previewedSheetCount(preview);
        keptAtFirst = view->property("picturesKept").toInt();
        // The keys below are sent to whatever widget has the focus.
        view->setFocus();
        // The limit of five presses a sheet ends the loop if the keys do not scroll; 40 sheets
        // allow 200 presses. The scrolled flag then tells whether the end was reached.
        for (int press = 0; press < sheets * 5 && view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum();
             ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            // Paints every stop on the way. Without it the sheets passed over might never be
            // drawn, and a low count at the end would not show that old pictures were let go.
            view->viewport()->repaint();
        }
        scrolled = view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
        keptAtTheEnd = view->property("picturesKept").toInt();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        backHome = view->verticalScrollBar()->value() == 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        backAtTheEnd = view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
        // Nothing is printed here, so the preview has to be closed by hand.
        preview->close();
    });
    QVERIFY(shown.ok());
    QVERIFY2(sheets >= 20, qPrintable(QString::number(sheets)));
    QVERIFY(scrolled);
    // Home and End take the student to the first and the last sheet.
    QVERIFY(backHome);
    QVERIFY(backAtTheEnd);
    // At least one picture shows that the view did paint; at most three is the limit, whether at
    // the start or after all the sheets.
    QVERIFY2(keptAtFirst >= 1 && keptAtFirst <= 3, qPrintable(QString::number(keptAtFirst)));
    QVERIFY2(keptAtTheEnd >= 1 && keptAtTheEnd <= 3, qPrintable(QString::number(keptAtTheEnd)));
}

// The student closes the preview while the engine still prints the page and
// opens it again at once: the late answer of the first changes nothing, and
// the second preview waits for it before the engine prints again.
void PagePrintingTest::closedWhileTheEngineStillPrints()
{
    // The script holds the page in a busy loop for 1.5 seconds when printing begins, which leaves
    // time to close the preview before the engine answers.
    const QString page = m_fixture->writePage(
        12, QStringLiteral("<p>Медленная печать.</p><script>window.onbeforeprint = function() {"
                           " var end = Date.now() + 1500; while (Date.now() < end) {} };</script>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    bool waiting = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            closer.stop();
            // Proves that the preview was closed too early to have its sheets; had it been ready,
            // the test would not cover the case.
            waiting = !previewIsReady(preview);
            preview->close();
        }
    });
    // Far shorter than the script's 1500 ms, so the closing falls within the wait.
    closer.start(10);
    // Closing the preview without printing counts as success, not as an error.
    QVERIFY(m_view->ExecPrintPreview().ok());
    QVERIFY(waiting);
    // An override cursor set for the wait must be gone, even though the wait was cut short.
    QVERIFY(!QGuiApplication::overrideCursor());
    // Opened with no pause, while the first print may still be running in the engine.
    const Printed printed = printToPdf(pdfPath());
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    QVERIFY(PdfFile(pdfPath()).allText().contains(QStringLiteral("Медленная печать.")));
}

void PagePrintingTest::titleFallsBackToThePagesOwn_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("heading");
    QTest::newRow("the page's title") << QStringLiteral("<title>Собственный заголовок</title>")
                                      << QStringLiteral("Собственный заголовок");
    // The empty head leaves the page without a title element, and the expected heading is the bare
    // file name with its extension, not the path.
    QTest::newRow("no title: the file's name") << QString() << QStringLiteral("без-заголовка.htm");
}

void PagePrintingTest::titleFallsBackToThePagesOwn()
{
    QFETCH(QString, head);
    QFETCH(QString, heading);
    const QString page = m_fixture->write(
        QStringLiteral("без-заголовка.htm"),
        (QStringLiteral("<html><head><meta charset=\"utf-8\">") + head
         + QStringLiteral("</head><body><p>Текст вне содержания.</p></body></html>"))
            .toUtf8());
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // An empty title is what calls for the fallback; the book's name is still given.
    m_view->setPrintHeading(QString(), Book);
    const Printed printed = printToPdf(pdfPath());
    QVERIFY2(printed.result.ok(), qPrintable(printed.result.error()));
    PdfFile pdf(pdfPath());
    const QString text = pdf.text(0);
    // Looks for the heading directly followed by the sheet number, so the same words elsewhere on
    // the sheet cannot satisfy it.
    QVERIFY2(text.contains(heading + QStringLiteral(" стр. 1 из 1")), qPrintable(text));
}

void PagePrintingTest::destinationThatCannotTakeThePdf()
{
    QVERIFY(PageFixture::navigate(m_view.get(), bundledPage(QStringLiteral("83.htm"))));
    // The folder in this path is never made, so the file cannot be created there.
    const QString path = m_fixture->path() + QStringLiteral("/нет такой папки/printout.pdf");
    // A preview that could not print stays open, so printToPdf waits its full 10 seconds before
    // closing it, and this test is slow for that reason.
    const Printed printed = printToPdf(path);
    QCOMPARE(printed.result.error(), QStringLiteral("Не удалось сохранить файл «%1»: папка не найдена").arg(path));
    // The page came from the book's folder and the fixture wrote nothing, so any file here, hidden
    // ones included, would be a leftover of the failed print.
    QCOMPARE(QDir(m_fixture->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

REGISTER_TEST(PagePrintingTest);
#include "tst_PagePrinting.moc"
