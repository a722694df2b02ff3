// The two engines Debian offers for an in-memory index, on the same pages:
// SQLite's FTS5 with the program's tokenizer, and Xapian's in-memory database
// with its own Russian stemmer. Text extraction is left out of both.

// Xapian's headers use names Qt defines as macros, so they come first.
#include <xapian.h>

#include "BookIndex.h"
#include "ContentsTable.h"
#include "GeneratedBook.h"
#include "SearchQuery.h"
#include "Samples.h"
#include "TextIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// Twelve queries in five runs give 60 timings for an engine.
const char *const Queries[] = {
    "заземление", "вибрации", "шум", "охрана труда", "пожарной безопасности", "излучения", "человек",
    "электрическим током", "вентиляция помещений", "ультразвук", "аварии", "вредные вещества",
};

// Memory this process holds in RAM, or -1 where it cannot be read. Callers use only differences,
// so on other systems the two -1 cancel out and the growth prints as 0.0.
qint64 residentBytes()
{
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        // The second field of statm is the resident size in pages, not bytes.
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
    }
#endif
    return -1;
}

double ms(qint64 from) { return double(Samples::now() - from) / 1e6; }
double mib(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

// Nearest rank on a sorted copy. For 60 values a share of 0.5 gives rank 30, the lower of the two
// middle values, where Samples::median() would average them.
double percentile(QList<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    // Raising the rank to 1 keeps a share of 0 from reading index -1.
    return values.isEmpty() ? NAN : values[std::max<qsizetype>(rank, 1) - 1];
}

void report(const char *engine, int pages, double build, qint64 grown, const QList<double> &queries)
{
    std::printf("| %s | %d | %.0f | %.1f | %.2f | %.2f |\n", engine, pages, build, mib(grown),
                percentile(queries, 0.5), percentile(queries, 0.95));
    std::fflush(stdout);
}

void measureFts5(const QList<QString> &titles, const QList<PageText> &texts)
{
    // Titles and texts are already in memory here, so the growth leaves them out and shows what
    // the build adds.
    const qint64 before = residentBytes();
    qint64 start = Samples::now();
    auto index = std::make_unique<TextIndex>();
    for (qsizetype i = 0; i < texts.size(); ++i)
        index->add(int(i), titles[i], texts[i]);
    // Belongs to the build time, and comes before the first search.
    index->finish();
    const double build = ms(start);
    const qint64 grown = residentBytes() - before;
    QList<double> times;
    for (int run = 0; run < 5; ++run) {
        for (const char *query : Queries) {
            // Parsed before the clock is read, so the timing covers the search alone.
            const SearchQuery parsed = SearchQuery::parse(QString::fromUtf8(query));
            start = Samples::now();
            const QList<TextIndex::Hit> hits = index->search(parsed);
            times.append(ms(start));
        }
    }
    report("SQLite FTS5", int(texts.size()), build, grown, times);
}

void measureXapian(const QList<QString> &titles, const QList<PageText> &texts)
{
    const qint64 before = residentBytes();
    qint64 start = Samples::now();
    Xapian::WritableDatabase db(std::string(), Xapian::DB_BACKEND_INMEMORY);
    Xapian::TermGenerator generator;
    // The query parser below gets the same stemmer; otherwise the stems of a query would not meet
    // those in the index.
    generator.set_stemmer(Xapian::Stem("russian"));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Xapian::Document document;
        generator.set_document(document);
        // The second argument is the weight of one occurrence: a title word counts ten times and a
        // heading word four times as much as one in the text.
        generator.index_text(titles[i].toStdString(), 10);
        // Leaves a gap in the word positions, so no phrase can match across the end of the title
        // and the start of the headings.
        generator.increase_termpos();
        generator.index_text(texts[i].headings.toStdString(), 4);
        generator.increase_termpos();
        generator.index_text(texts[i].text.toStdString());
        db.add_document(document);
    }
    db.commit();
    const double build = ms(start);
    const qint64 grown = residentBytes() - before;
    Xapian::QueryParser parser;
    parser.set_stemmer(Xapian::Stem("russian"));
    parser.set_stemming_strategy(Xapian::QueryParser::STEM_SOME);
    // A page must hold all the words; the parser's own default is OR.
    parser.set_default_op(Xapian::Query::OP_AND);
    QList<double> times;
    for (int run = 0; run < 5; ++run) {
        for (const char *query : Queries) {
            // The timing takes in parsing the query, setting up the enquiry and ranking.
            start = Samples::now();
            Xapian::Enquire enquire(db);
            enquire.set_query(parser.parse_query(query));
            // Asks for as many results as there are pages, so that no match is cut off.
            const Xapian::MSet found = enquire.get_mset(0, int(texts.size()));
            times.append(ms(start));
        }
    }
    report("Xapian in memory", int(texts.size()), build, grown, times);
}

} // namespace

// Each measurement runs in a process of its own (this program, given the
// engine and the number of pages), so one engine's freed memory does not
// hide the other's growth.
int measureInChild(const QString &engine, int count)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {engine, QString::number(count)});
    // Waits without a limit, because the default of 30 s could end before a large build does.
    child.waitForFinished(-1);
    return child.exitCode();
}

// Plays two roles. Without an engine and a page count it prints the heading and starts the
// children; with both it is such a child and measures one engine.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::printf("| engine | pages | build ms | RSS growth MiB | ranked query median ms | p95 ms |\n");
        std::printf("|---|---:|---:|---:|---:|---:|\n");
        // The children write to the same output, so the heading has to be out before the first one
        // starts.
        std::fflush(stdout);
        int status = 0;
        // Both engines at 1,000 pages, then both at 3,000. The exit codes are or-ed, so one
        // failing child makes the whole run fail.
        for (const int count : {1000, 3000})
            for (const QString &engine : {QStringLiteral("fts5"), QStringLiteral("xapian")})
                status |= measureInChild(engine, count);
        return status;
    }
    const bool xapian = arguments[1] == QStringLiteral("xapian");
    const int count = arguments[2].toInt();

    const QList<BookPage> bundled = BookIndex::pagesOf(ContentsTable::bundled().entries(), QStringLiteral(TEXTBOOK_DIR));
    // Repeats are kept, so frequent words stay frequent in the generated pages.
    QStringList words;
    for (const BookPage &page : bundled) {
        if (const std::optional<PageText> text = BookIndex::readPage(page.path))
            words += text->text.split(u' ', Qt::SkipEmptyParts);
    }
    QTemporaryDir folder;
    QList<QString> titles;
    QList<PageText> texts;
    // Each child's generator starts from the same state, so for a given count both engines get the
    // same pages.
    for (const BookPage &page : GeneratedBook(words).write(folder.path(), count, 30 * 1024)) {
        titles.append(page.title);
        texts.append(*BookIndex::readPage(page.path));
    }
    if (xapian)
        measureXapian(titles, texts);
    else
        measureFts5(titles, texts);
    return 0;
}
