/*
 * Lays headings over the sheets of a finished PDF and picks sheets out of one, both through qpdf,
 * so the existing page content is not redrawn. For headings, Qt first paints a second PDF with one
 * sheet for each page of the first; each of those sheets then becomes a form object placed on the
 * page of the same index. A qpdf exception turns into an empty result and an error text.
 */
#include "PrintoutPdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

static const QString Unreadable = QStringLiteral("Не удалось подготовить листы для печати");

QString PrintoutPdf::sheetNumber(int number, int count)
{
    return QStringLiteral("стр. %1 из %2").arg(number).arg(count);
}

// The heading's lines take at least this much room at the sheet's edge,
// however narrow the margin, in points.
static constexpr qreal MinimumBand = 18;
static constexpr qreal HeadingPointSize = 9;

static void drawHeading(QPainter &painter, const QPageLayout &layout, const SheetHeading &heading,
                        int number, int count)
{
    const QRectF sheet = layout.fullRect(QPageLayout::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const qreal left = margins.left();
    const qreal width = sheet.width() - margins.left() - margins.right();
    // With a top margin of 10 points the band is 18 high and reaches into the page's area; with 40
    // it is 40, and the text is centred 20 points below the edge.
    const QRectF top(left, 0, width, qMax(margins.top(), MinimumBand));
    const qreal bottomHeight = qMax(margins.bottom(), MinimumBand);
    const QRectF bottom(left, sheet.height() - bottomHeight, width, bottomHeight);

    const QString pageNumber = PrintoutPdf::sheetNumber(number, count);
    const QString date = heading.date.toString(QStringLiteral("dd.MM.yyyy"));
    const QFontMetricsF metrics(painter.font());
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("    "));
    // Shortens the left text so that it does not run into the right one: with a width of 500, a
    // right text of 60 and a gap of 10, it gets 430.
    const auto fitted = [&](const QString &text, const QString &beside) {
        return metrics.elidedText(text, Qt::ElideRight, width - metrics.horizontalAdvance(beside) - gap);
    };
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, fitted(heading.title, pageNumber));
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, pageNumber);
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter, fitted(heading.bookName, date));
    painter.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter, date);
}

// A PDF of the headings alone, one sheet for each of the page's, written by
// Qt's PDF engine (text, with its font embedded).
static QByteArray headingSheets(const QPageLayout &layout, const SheetHeading &heading, int count)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, the unit in which drawHeading takes the
    // layout's sizes.
    writer.setResolution(72);
    QPageLayout full = layout;
    // The painter's origin must be the sheet's corner, as the headings lie in the margins. The
    // minimum goes first, since a layout in standard mode refuses margins below it.
    full.setMinimumMargins(QMarginsF());
    full.setMargins(QMarginsF());
    writer.setPageLayout(full);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSizeF(HeadingPointSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            writer.newPage();
        drawHeading(painter, layout, heading, number, count);
    }
    // Ending the painting writes the PDF's closing parts into the buffer; without it the returned
    // bytes would be incomplete.
    painter.end();
    return pdf;
}

// qpdf reads from the caller's bytes without copying them, so pdf must stay alive and unchanged
// for as long as document is used.
static void readPdf(QPDF &document, const char *name, const QByteArray &pdf)
{
    document.setSuppressWarnings(true);
    document.processMemoryFile(name, pdf.constData(), size_t(pdf.size()));
}

static QByteArray written(QPDF &document)
{
    QPDFWriter writer(document);
    writer.setOutputMemory();
    // The many small objects of the headings packed together: a smaller file.
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
    std::unique_ptr<Buffer> buffer(writer.getBuffer());
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Draws the other page over the page, the page's own drawing left as it was.
static void overlay(QPDF &document, QPDFPageObjectHelper &page, QPDFPageObjectHelper &other)
{
    QPDFObjectHandle form = document.copyForeignObject(other.getFormXObjectForPage());
    // Asks for a copy if the resources are shared, so that the name added here does not reach
    // other pages.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
    int suffix = 0;
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    const std::string placing = page.placeFormXObject(form, name, page.getTrimBox().getArrayAsRectangle());
    resources.getKey("/XObject").replaceKey(name, form);
    // The q and Q around the page's own content undo any transformation or clipping it leaves
    // behind, so the headings land in the page's default coordinates.
    page.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
    page.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\nq\n" + placing + "\nQ\n"), false);
}

QByteArray PrintoutPdf::withHeadings(const QByteArray &pdf, const QPageLayout &layout,
                                     const SheetHeading &heading, QString *error)
{
    try {
        QPDF document;
        readPdf(document, "page", pdf);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        const QByteArray headingPdf = headingSheets(layout, heading, int(pages.size()));
        QPDF headings;
        readPdf(headings, "headings", headingPdf);
        std::vector<QPDFPageObjectHelper> headingPages = QPDFPageDocumentHelper(headings).getAllPages();
        for (size_t index = 0; index < pages.size() && index < headingPages.size(); ++index)
            overlay(document, pages[index], headingPages[index]);
        return written(document);
    } catch (const std::exception &) {
        if (error)
            *error = Unreadable;
        return {};
    }
}

QByteArray PrintoutPdf::sheets(const QByteArray &pdf, const QList<int> &numbers, QString *error)
{
    try {
        QPDF source;
        readPdf(source, "page", pdf);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
        QPDF chosen;
        chosen.emptyPDF();
        QPDFPageDocumentHelper chosenPages(chosen);
        for (int number : numbers) {
            // Numbers outside the document are skipped: of three pages, 3, 0, 1 gives the third
            // and then the first.
            if (number >= 1 && number <= int(pages.size()))
                chosenPages.addPage(pages[size_t(number - 1)], false);
        }
        return written(chosen);
    } catch (const std::exception &) {
        if (error)
            *error = Unreadable;
        return {};
    }
}
