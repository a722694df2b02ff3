// The text index's build alone against the same build with the book's terms
// read in its pass (TermCollector), on the generated book the full-text
// bench uses, the two interleaved run by run (in alternating order) so that
// a busy machine slows both alike: first as that bench writes it (no
// definitions, so no page needs parsing), then with a definition list on one
// page in twenty, so the parser's full work is measured too. Beside the ratio
// of the two runs' medians, the own-time ratio is the run with terms over the
// same run less the collector's own time, within one run.
#include "Alternating.h"
#include "BookIndex.h"
#include "ContentsTable.h"
#include "GeneratedBook.h"
#include "Samples.h"
#include "BookPageVisitor.h"
#include "TermCollector.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

double ms(qint64 from) { return double(Samples::now() - from) / 1e6; }

// The collector, with the time its own calls take summed up: the terms'
// share of the pass, free of what the rest of the machine does between runs.
class TimedCollector : public BookPageVisitor
{
public:
    void begin() override { m_collector.begin(); }
    void visit(const BookPage &page, const QByteArray &bytes) override
    {
        const qint64 start = Samples::now();
        m_collector.visit(page, bytes);
        m_ns += Samples::now() - start;
    }
    void end() override { m_collector.end(); }

    qsizetype terms() const { return m_collector.terms().size(); }
    double ms() const { return double(m_ns) / 1e6; }

private:
    TermCollector m_collector;
    qint64 m_ns = 0;
};

// Every twentieth page gets a definition list, as the book's glossary pages have.
void addDefinitions(const QList<BookPage> &pages)
{
    for (qsizetype n = 0; n < pages.size(); n += 20) {
        QFile file(pages[n].path);
        if (!file.open(QIODevice::ReadWrite))
            qFatal("cannot open %s", qPrintable(pages[n].path));
        QByteArray html = file.readAll();
        html.replace("</body>", "<dl><dt>Термин " + QByteArray::number(n) + "</dt><dd>Его определение.</dd></dl></body>");
        file.seek(0);
        file.write(html);
    }
}

void measure(const char *book, const QList<BookPage> &pages, int runs)
{
    Samples alone;
    Samples withTerms;
    Samples ownShare;
    qsizetype terms = 0;
    const auto timeAlone = [&] {
        const qint64 start = Samples::now();
        const std::unique_ptr<BookIndex> index = BookIndex::build(pages);
        alone.add(ms(start));
    };
    const auto timeWithTerms = [&] {
        TimedCollector collector;
        const qint64 start = Samples::now();
        const std::unique_ptr<BookIndex> index = BookIndex::build(pages, nullptr, &collector);
        const double total = ms(start);
        withTerms.add(total);
        ownShare.add(collector.ms() / (total - collector.ms()));
        terms = collector.terms();
    };
    runAlternating(runs, timeAlone, timeWithTerms);
    std::printf("| %s | %lld | %d | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f | %.3f | %.3f | %.3f | %.3f | %lld |\n",
                book, qlonglong(pages.size()), runs, alone.median(), alone.p10(), alone.p90(), withTerms.median(),
                withTerms.p10(), withTerms.p90(), withTerms.median() / alone.median(), 1 + ownShare.median(),
                1 + ownShare.p10(), 1 + ownShare.p90(), qlonglong(terms));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 4;
    const QList<BookPage> bundled = BookIndex::pagesOf(ContentsTable::bundled().entries(), QStringLiteral(TEXTBOOK_DIR));
    QTemporaryDir folder;
    GeneratedBook generator(GeneratedBook::wordsOf(bundled));
    const QList<BookPage> pages = generator.write(folder.filePath(QStringLiteral("Data/uch")), count, 30 * 1024);
    std::printf("| book | pages | runs | index alone, median ms | p10 | p90 | with terms, median ms | p10 | p90 | "
                "ratio of medians | own-time ratio, median | p10 | p90 | terms |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    measure("generated", pages, runs);
    addDefinitions(pages);
    measure("generated, 1 page in 20 with terms", pages, runs);
    measure("bundled", bundled, runs * 5);
    return 0;
}
