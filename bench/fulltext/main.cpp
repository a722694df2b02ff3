// The full-text index against a plain scan of the same text, on the bundled
// book and on a generated book of 10,000 pages of about 30 KB of text each.
#include "BookIndex.h"
#include "ContentsTable.h"
#include "GeneratedBook.h"
#include "PlainScan.h"
#include "Samples.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>


namespace {

const char *const Queries[] = {
    "заземление", "вибрации", "шум", "охрана труда", "\"охрана труда\"", "пожарной безопасности",
    "ГОСТ 12.1.003", "IP54", "излучения", "человек", "электрическим током", "вентиляция помещений",
    "\"средства индивидуальной защиты\"", "ультразвук", "аварии", "эргономика", "напряжение прикосновения",
    "освещённость рабочего места", "техносфера", "вредные вещества",
};

double ms(qint64 from) { return double(Samples::now() - from) / 1e6; }

double percentile(QList<double> values, double share)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return NAN;
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    return values[std::max<qsizetype>(rank, 1) - 1];
}

double mib(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

struct QueryTimes
{
    // Timings of searches asked to describe no hits; the gap to `ours` is the cost of the
    // snippets.
    QList<double> ranked;
    QList<double> ours;
    QList<double> scan;
    int found = 0;
};

// Times the three searches one after another within each run, so that a change in the machine's
// load tends to touch all of them. The timings of all queries share one list per search, so the
// percentiles describe the whole mix: 20 queries in 5 runs give 100 values.
QueryTimes timeQueries(BookIndex &index, const PlainScan &scan, int runs)
{
    QueryTimes times;
    for (const char *query : Queries) {
        const QString text = QString::fromUtf8(query);
        for (int run = 0; run < runs; ++run) {
            // Each result lives until the end of the run, so freeing it is not part of its time.
            qint64 start = Samples::now();
            const FullTextResults ranked = index.search(text, 0);
            times.ranked.append(ms(start));
            start = Samples::now();
            const FullTextResults results = index.search(text, BookIndex::DescribedAtOnce);
            times.ours.append(ms(start));
            start = Samples::now();
            const QList<PlainScan::Hit> scanned = scan.search(text, BookIndex::DescribedAtOnce);
            times.scan.append(ms(start));
            if (run == 0)
                times.found += int(results.hits.size());
        }
    }
    return times;
}

void printQueries(const char *book, const QueryTimes &times)
{
    // The last two columns divide percentile by percentile, not query by query: a scan median of
    // 30 ms against 2 ms for the index prints 15.0×.
    const double ours50 = percentile(times.ours, 0.5), ours95 = percentile(times.ours, 0.95);
    const double scan50 = percentile(times.scan, 0.5), scan95 = percentile(times.scan, 0.95);
    std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.1f× | %.1f× |\n", book,
                percentile(times.ranked, 0.5), ours50, ours95,
                percentile(times.ours, 1.0), scan50, scan95, scan50 / ours50, scan95 / ours95);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<BookPage> bundled = BookIndex::pagesOf(ContentsTable::bundled().entries(), QStringLiteral(TEXTBOOK_DIR));

    std::printf("Index builds (ms) and memory\n\n");
    std::printf("| book | pages | text MiB | build median | p90 | min | max | per 1,000 pages | index MiB | index / text |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // Builds the index `runs` times, prints one table row and returns the last index for the
    // queries to search. `runs` must be at least 1, since the row reads from that index. The
    // figure per 1,000 pages scales the median: 600 ms for 300 pages gives 2,000 ms.
    const auto build = [](const char *name, const QList<BookPage> &pages, int runs) {
        Samples samples;
        QList<double> all;
        std::unique_ptr<BookIndex> index;
        for (int run = 0; run < runs; ++run) {
            // Dropped before the clock starts, so that freeing the previous index is not timed and
            // two are never held at once.
            index.reset();
            const qint64 start = Samples::now();
            index = BookIndex::build(pages);
            const double took = ms(start);
            samples.add(took);
            all.append(took);
        }
        // Needed here only for the size of the text; the query timings make scans of their own.
        const PlainScan scan(pages);
        const double median = samples.median();
        std::printf("| %s | %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f | %.1f %% |\n", name,
                    index->pageCount(), mib(scan.textBytes()), median, samples.p90(), percentile(all, 0.0),
                    percentile(all, 1.0), median * 1000.0 / index->pageCount(), mib(index->memoryUsed()),
                    100.0 * double(index->memoryUsed()) / double(scan.textBytes()));
        std::fflush(stdout);
        return index;
    };

    std::unique_ptr<BookIndex> small = build("bundled", bundled, 15);

    // Removes the generated pages when main returns, so it has to outlive the builds and scans
    // that are given their paths.
    QTemporaryDir folder;
    GeneratedBook generator(GeneratedBook::wordsOf(bundled));
    const qint64 writing = Samples::now();
    const QList<BookPage> large = generator.write(folder.filePath(QStringLiteral("Data/uch")), 10000, 30 * 1024);
    std::fprintf(stderr, "generated 10,000 pages in %.1f s\n", ms(writing) / 1000.0);
    // The smaller books are the first pages of the large one, so nothing more is written, and
    // their indexes are dropped at once.
    for (const int count : {1000, 3000}) {
        const QByteArray name = QByteArray::number(count) + " generated";
        build(name.constData(), large.mid(0, count), 2);
    }
    std::unique_ptr<BookIndex> big = build("10000 generated", large, 2);

    std::printf("\nFirst 20 results with snippets, %d queries (ms; the scan holds the text in memory)\n\n",
                int(std::size(Queries)));
    std::printf("| book | ranked only, median | ours median | ours p95 | ours max | scan median | scan p95 | scan/ours median | scan/ours p95 |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // The scan is constructed before timeQueries starts, so loading its text is not in the
    // timings.
    printQueries("bundled", timeQueries(*small, PlainScan(bundled), 20));
    printQueries("10000 generated", timeQueries(*big, PlainScan(large), 5));
    return 0;
}
