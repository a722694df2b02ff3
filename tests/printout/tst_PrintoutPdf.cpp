/*
 * Builds small PDFs with QPdfWriter, passes them through PrintoutPdf and reads the result back as
 * text through PdfReading. withHeadings() is tried over several page layouts and with a title too
 * long for its line; sheets() is tried with a choice of sheet numbers. Both return the new PDF and
 * report through the error string, which stays empty on success. Bytes that are no PDF give an
 * empty result and a message.
 */
#include "PdfReading.h"
#include "PrintoutPdf.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

// The headings laid over a PDF keep the sheets' own text as text and give
// every sheet its title, number, book name and date, whatever the layout.
class PrintoutPdfTest : public QObject
{
    Q_OBJECT
private slots:
    void headingsOnEverySheet_data();
    void headingsOnEverySheet();
    void aLongTitleLeavesTheNumber();
    void chosenSheetsInTheirOrder();
    void unreadablePdf();
};

// A PDF of count sheets in the layout, each saying "Лист N слово" inside its
// margins, as the engine's would.
static QByteArray sheetsSaying(const QPageLayout &layout, int count)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    for (int number = 1; number <= count; ++number) {
        // A new writer already has its first page, so newPage() comes only between sheets: three
        // sheets take two calls.
        if (number > 1)
            writer.newPage();
        painter.drawText(QPointF(100, 400), QStringLiteral("Лист %1 слово").arg(number));
    }
    // Ending the painter finishes the document; before that the bytes in pdf are not yet a
    // complete PDF.
    painter.end();
    return pdf;
}

// Day and month differ, so a swapped order in the printed 02.01.2027 would be caught.
static const SheetHeading Heading{QStringLiteral("Глава 2. Электробезопасность"),
                                  QStringLiteral("Охрана труда"), QDate(2027, 1, 2)};

void PrintoutPdfTest::headingsOnEverySheet_data()
{
    QTest::addColumn<QPageLayout>("layout");
    QTest::addColumn<int>("count");
    const QMarginsF usual(15, 15, 15, 15);
    QTest::newRow("A4 portrait, one sheet")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, usual, QPageLayout::Millimeter) << 1;
    QTest::newRow("A4 landscape, three sheets")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, usual, QPageLayout::Millimeter) << 3;
    QTest::newRow("A5, two sheets")
        << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, usual, QPageLayout::Millimeter) << 2;
    QTest::newRow("wide margins")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(40, 50, 40, 50),
                       QPageLayout::Millimeter)
        << 2;
    // With no margins the layout leaves no blank strip for the headings, yet the test expects the
    // same title, number, book name and date.
    QTest::newRow("no margins")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter) << 2;
}

void PrintoutPdfTest::headingsOnEverySheet()
{
    QFETCH(QPageLayout, layout);
    QFETCH(int, count);
    QString error;
    PdfReading stamped(PrintoutPdf::withHeadings(sheetsSaying(layout, count), layout, Heading, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(stamped.document.pageCount(), count);
    for (int index = 0; index < count; ++index) {
        const QString text = stamped.text(index);
        // Pages are indexed from 0 and sheets numbered from 1: index 0 must hold both "Лист 1" and
        // "стр. 1".
        QVERIFY2(text.contains(QStringLiteral("Лист %1 слово").arg(index + 1)), qPrintable(text));
        QVERIFY2(text.contains(Heading.title), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("стр. %1 из %2").arg(index + 1).arg(count)), qPrintable(text));
        QVERIFY2(text.contains(Heading.bookName), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("02.01.2027")), qPrintable(text));
        // The sheets keep their size.
        QCOMPARE(stamped.document.pagePointSize(index).toSize(),
                 layout.fullRect(QPageLayout::Point).size().toSize());
    }
}

void PrintoutPdfTest::aLongTitleLeavesTheNumber()
{
    const QPageLayout layout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    SheetHeading heading = Heading;
    // Twelve times 31 characters plus the last word make 377, far more than fits across an A5
    // sheet. КОНЕЦ stands at the very end, so its absence below shows that the title was cut while
    // the number kept its place.
    heading.title = QStringLiteral("Очень длинное название раздела ").repeated(12) + QStringLiteral("КОНЕЦ");
    QString error;
    PdfReading stamped(PrintoutPdf::withHeadings(sheetsSaying(layout, 1), layout, heading, &error));
    const QString text = stamped.text(0);
    QVERIFY2(text.contains(QStringLiteral("стр. 1 из 1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Очень длинное")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("КОНЕЦ")), qPrintable(text));
}

void PrintoutPdfTest::chosenSheetsInTheirOrder()
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                             QPageLayout::Millimeter);
    QString error;
    // Sheet numbers count from 1. Of the five sheets, 2 and 4 are there and 9 is not: it is passed
    // over without an error, which leaves two pages.
    PdfReading chosen(PrintoutPdf::sheets(sheetsSaying(layout, 5), {2, 4, 9}, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(chosen.document.pageCount(), 2);
    QVERIFY(chosen.text(0).contains(QStringLiteral("Лист 2 слово")));
    QVERIFY(chosen.text(1).contains(QStringLiteral("Лист 4 слово")));
}

void PrintoutPdfTest::unreadablePdf()
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    QString error;
    QVERIFY(PrintoutPdf::withHeadings("not a pdf", layout, Heading, &error).isEmpty());
    QCOMPARE(error, QStringLiteral("Не удалось подготовить листы для печати"));
    // Cleared so that the message checked below can only come from the second call.
    error.clear();
    QVERIFY(PrintoutPdf::sheets(QByteArray(), {1}, &error).isEmpty());
    QCOMPARE(error, QStringLiteral("Не удалось подготовить листы для печати"));
}

REGISTER_TEST(PrintoutPdfTest);
#include "tst_PrintoutPdf.moc"
