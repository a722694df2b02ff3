// Opening pages with a reading view chosen against the book's own look, and
// changing the view of the shown page, in one page view; prints the tables.
//   open                     Navigate to DocumentComplete, to the first
//                            frame rendered after it (the view quiet
//                            before), and inside the page to its load
//                            event's end and its first contentful paint, of
//                            three pages: a page like a bundled one (a
//                            heading and twelve paragraphs), the bundled
//                            book's largest page and a generated page of
//                            20,000 elements, each from the one before (the
//                            first from the blank page, shown untimed after
//                            the large one). The looks take turns page by
//                            page (the one that goes first rotating round by
//                            round); beside each look's median the median of
//                            its per-round ratios to the book's own look.
//   change on the shown page from setReadingStyle to the first frame the
//                            view renders after it (the page quiet before):
//                            the colours (Тёплые ↔ Контрастные) and the text
//                            size (100 ↔ 200 %), in turn, and as the floor a
//                            script that changes one element's outline.
// Each figure is the median (p10–p90, nearest rank) of all rounds.
// With --variants, instead: ways the sheet could be split and written, timed
// inside the shown generated page (see SheetVariants).
//
// Usage: bench_x11_readingview [--rounds N] [--variants], on an X display
// (default 30 rounds)

#include "FrameClock.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFrames.h"
#include "ReadingStyle.h"
#include "Samples.h"
#include "SheetVariants.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char Paragraph[] =
    "Охрана труда — система сохранения жизни и здоровья работников в процессе "
    "трудовой деятельности, включающая правовые, социально-экономические, "
    "организационно-технические, санитарно-гигиенические и иные мероприятия.";

// The bundled page with the most elements.
const char LargestBundledPage[] = TEXTBOOK_DIR "/Data/uch/28.htm";

QString document(const QString &body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница</title>"
                          "<style>html { background: #fbfaf7; color: #222 } h1 { color: #1d3557 }</style>"
                          "</head><body>%1</body></html>\n").arg(body);
}

QString write(const QDir &folder, const QString &name, const QString &text)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QString smallBody()
{
    QString body = QStringLiteral("<h1>Цель дисциплины</h1>");
    for (int i = 0; i < 12; ++i)
        body += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(Paragraph));
    return body;
}

// 3999 paragraphs of five elements, with the document's own six: 20,001.
QString largeBody()
{
    QString body;
    for (int i = 1; i <= 3999; ++i)
        body += QStringLiteral("<p><b>%1.</b> Требования <i>перед началом</i> работы, <a href=\"#r%1\">пункт %1</a> "
                               "<span>инструкции</span></p>").arg(i);
    return body;
}

double ms(qint64 from, qint64 to)
{
    return double(to - from) / 1e6;
}

QString figure(const Samples &samples)
{
    return QStringLiteral("%1 (%2–%3)").arg(samples.median(), 0, 'f', 1).arg(samples.p10(), 0, 'f', 1).arg(samples.p90(), 0, 'f', 1);
}

QString ratioFigure(const Samples &ratios)
{
    return QStringLiteral("%1× (%2–%3)").arg(ratios.median(), 0, 'f', 2).arg(ratios.p10(), 0, 'f', 2).arg(ratios.p90(), 0, 'f', 2);
}

constexpr int Looks = 3;
constexpr int Pages = 3;
const char *const PageNames[Pages] = {"small page", "bundled largest page (28.htm)", "generated page"};

// What is timed of one load: from Navigate to DocumentComplete, to the first
// frame the view renders after that, and inside the page (the renderer's
// own clock, from the navigation's start) to the load event's end and to
// the first paint with content.
enum Measure { Loaded, Painted, PageLoaded, PagePainted, Measures };
const char *const MeasureNames[Measures] = {"load finished", "first frame after it", "in the page: load event ended",
                                            "in the page: first contentful paint"};
using Timings = std::array<double, Measures>;

// One page's opening in every look, with each round's ratios to the book's
// own look. A measure missing (NaN: no frame came after the load) is left
// out, and so is its ratio.
struct Opening
{
    std::array<std::array<Samples, Looks>, Measures> times, ratios;
    std::array<Timings, Looks> round{};

    void endRound()
    {
        for (int m = 0; m < Measures; ++m) {
            for (int look = 0; look < Looks; ++look) {
                if (std::isnan(round[look][m]))
                    continue;
                times[m][look].add(round[look][m]);
                if (look > 0 && !std::isnan(round[0][m]))
                    ratios[m][look].add(round[look][m] / round[0][m]);
            }
        }
    }
};

class Bench
{
public:
    Bench(HtmlView *view, const FrameClock &clock) : m_view(view), m_frames(clock) {}

    bool load(const QString &path, Timings *timings = nullptr);
    bool timeChange(const QString &css, Samples &samples);
    bool timeOutline(Samples &samples);
    int elementCount();

private:
    HtmlView *m_view;
    PageFrames m_frames;
    int m_outline = 0;
};

bool Bench::load(const QString &path, Timings *timings)
{
    // What the last load left to do is not this one's time.
    m_frames.waitQuiet();
    QSignalSpy done(m_view, &HtmlView::DocumentComplete);
    const qint64 start = Samples::now();
    if (!m_view->Navigate(path).ok() || !(done.wait(30000) || !done.isEmpty()))
        return false;
    const qint64 end = Samples::now();
    // A small page may have shown its last frame before the load ended.
    const qint64 frame = m_frames.firstFrameAfter(end, 2000);
    if (!timings)
        return true;
    (*timings)[Loaded] = ms(start, end);
    (*timings)[Painted] = frame ? ms(start, frame) : NAN;
    const QVariantList page = m_view->Document()->runScript(QStringLiteral(
        "var n = performance.getEntriesByType('navigation')[0];"
        "var p = performance.getEntriesByName('first-contentful-paint')[0];"
        "return [n && n.loadEventEnd > 0 ? n.loadEventEnd : -1, p ? p.startTime : -1];")).value().toList();
    const auto pageTime = [&page](int i) { return page.size() == 2 && page.at(i).toDouble() >= 0 ? page.at(i).toDouble() : NAN; };
    (*timings)[PageLoaded] = pageTime(0);
    (*timings)[PagePainted] = pageTime(1);
    return true;
}

// From the change to the first frame after it, the page quiet before.
bool Bench::timeChange(const QString &css, Samples &samples)
{
    m_frames.waitQuiet();
    const qint64 start = Samples::now();
    m_view->setReadingStyle(css);
    const qint64 frame = m_frames.firstFrameAfter(start);
    if (!frame)
        return false;
    samples.add(ms(start, frame));
    return true;
}

// The floor: one element's outline changed by a script, to the next frame.
bool Bench::timeOutline(Samples &samples)
{
    m_frames.waitQuiet();
    const qint64 start = Samples::now();
    const QString script = QStringLiteral("document.body.firstElementChild.style.outline = '%1px solid red'; return 0;")
                               .arg(++m_outline % 2 + 1);
    if (!m_view->Document() || !m_view->Document()->runScript(script).ok())
        return false;
    const qint64 frame = m_frames.firstFrameAfter(start);
    if (!frame)
        return false;
    samples.add(ms(start, frame));
    return true;
}

int Bench::elementCount()
{
    const PageViewResult count = m_view->Document()->runScript(QStringLiteral("return document.querySelectorAll('*').length;"));
    return count.ok() ? count.value().toInt() : -1;
}

QString css(ReadingChoice::Colours colours, int percent, ReadingChoice::Spacing spacing = ReadingChoice::Spacing::Normal)
{
    ReadingChoice choice;
    choice.colours = colours;
    choice.textPercent = percent;
    choice.spacing = spacing;
    return ReadingStyle::css(choice);
}

// The four changes on a shown page: colours and text size, each both ways,
// and the floor, in an order rotating round by round.
struct Changes
{
    Samples floor, colours, textSize;
};

bool timeChanges(Bench &bench, const QString &page, int round, Changes &changes)
{
    using C = ReadingChoice::Colours;
    const QString warm = css(C::Warm, 100), contrast = css(C::Contrast, 100), contrastLarge = css(C::Contrast, 200);
    bench.load(page);
    bench.timeChange(warm, changes.colours);
    for (int step = 0; step < 3; ++step) {
        bool ok = true;
        switch ((round + step) % 3) {
        case 0:
            ok = bench.timeOutline(changes.floor);
            break;
        case 1:
            ok = bench.timeChange(contrast, changes.colours) && bench.timeChange(warm, changes.colours);
            break;
        case 2:
            ok = bench.timeChange(contrast, changes.colours) && bench.timeChange(contrastLarge, changes.textSize)
                && bench.timeChange(contrast, changes.textSize) && bench.timeChange(warm, changes.colours);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

void printOpening(const std::array<Opening, Pages> &opening)
{
    std::printf("| page, to | book's own look | Контрастные | per-round ratio | Контрастные, 200 %% text, increased spacing | per-round ratio |\n"
                "|---|---|---|---|---|---|\n");
    for (int page = 0; page < Pages; ++page) {
        for (int m = 0; m < Measures; ++m) {
            const auto &times = opening[page].times[m];
            const auto &ratios = opening[page].ratios[m];
            std::printf("| %s, %s | %s | %s | %s | %s | %s |\n", PageNames[page], MeasureNames[m], qPrintable(figure(times[0])),
                        qPrintable(figure(times[1])), qPrintable(ratioFigure(ratios[1])), qPrintable(figure(times[2])),
                        qPrintable(ratioFigure(ratios[2])));
        }
    }
}

void printChanges(const char *name, const Changes &changes)
{
    std::printf("| %s | %s | %s | %s |\n", name, qPrintable(figure(changes.floor)), qPrintable(figure(changes.colours)),
                qPrintable(figure(changes.textSize)));
}

// Each variant's change both ways on the shown page, the variants in an order
// rotating round by round.
bool timeVariants(HtmlView *view, const QList<SheetVariants::Variant> &variants, int rounds)
{
    QList<Samples> styled(variants.size()), laidOut(variants.size());
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < variants.size(); ++turn) {
            const int v = (round + turn) % variants.size();
            double style = 0, layout = 0;
            if (!SheetVariants::adopt(view, variants[v].before))
                return false;
            for (const QStringList *sheets : {&variants[v].after, &variants[v].before}) {
                if (!SheetVariants::change(view, *sheets, &style, &layout))
                    return false;
                styled[v].add(style);
                laidOut[v].add(layout);
            }
        }
    }
    std::printf("| way | to the restyle | to the layout after it |\n|---|---|---|\n");
    for (int v = 0; v < variants.size(); ++v)
        std::printf("| %s | %s | %s |\n", variants[v].name, qPrintable(figure(styled[v])), qPrintable(figure(laidOut[v])));
    return true;
}

int variantsMain(Bench &bench, HtmlView *view, const QString &page, int rounds)
{
    view->setReadingStyle(css(ReadingChoice::Colours::Contrast, 100));
    bench.load(page);
    std::printf("Ways of writing the sheet, in the shown page (%d elements), %d rounds, both ways each, "
                "renderer's own ms, median (p10–p90)\n\nColours, Тёплые ↔ Контрастные:\n\n", bench.elementCount(), rounds);
    if (!timeVariants(view, SheetVariants::colourChanges(), rounds))
        return 1;
    std::printf("\nText size, 100 ↔ 200 %%, Контрастные:\n\n");
    return timeVariants(view, SheetVariants::textSizeChanges(), rounds) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 30;
    bool variants = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[i + 1]);
        variants = variants || std::strcmp(argv[i], "--variants") == 0;
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString pages[Pages] = {write(folder, QStringLiteral("small.htm"), document(smallBody())),
                                  QString::fromUtf8(LargestBundledPage),
                                  write(folder, QStringLiteral("large.htm"), document(largeBody()))};

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory) {
        std::fprintf(stderr, "no page view: %s\n", qPrintable(HtmlViewLoader::errorString()));
        return 1;
    }
    std::unique_ptr<HtmlView> view(factory->createHtmlView(nullptr));
    view->resize(980, 700);
    view->show();
    const FrameClock clock(view.get());
    Bench bench(view.get(), clock);
    bench.load(QStringLiteral("about:blank"));
    if (variants)
        return variantsMain(bench, view.get(), pages[2], rounds);

    using C = ReadingChoice::Colours;
    // Looks in turn: the book's own, the colours alone, the whole choice.
    const QString looks[Looks] = {QString(), css(C::Contrast, 100), css(C::Contrast, 200, ReadingChoice::Spacing::Wide)};
    // Warm-up: the engine's first loads are slower than any later one.
    int elements[Pages] = {};
    for (int i = 0; i < 2; ++i) {
        for (int page = 0; page < Pages; ++page) {
            bench.load(pages[page]);
            elements[page] = bench.elementCount();
        }
    }
    std::array<Opening, Pages> opening;
    Changes bundledChanges, largeChanges;
    int unpainted = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < Looks; ++turn) {
            const int look = (round + turn) % Looks;
            view->setReadingStyle(looks[look]);
            for (int page = 0; page < Pages; ++page) {
                Timings &timings = opening[page].round[look];
                if (!bench.load(pages[page], &timings))
                    return 1;
                unpainted += std::isnan(timings[Painted]);
            }
            // Leaving the large page is slow, and no timed load does it.
            bench.load(QStringLiteral("about:blank"));
        }
        for (Opening &o : opening)
            o.endRound();
        if (!timeChanges(bench, pages[1], round, bundledChanges) || !timeChanges(bench, pages[2], round, largeChanges)) {
            std::fprintf(stderr, "no frame after a change in round %d\n", round + 1);
            return 1;
        }
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
    }
    std::printf("Reading view against the book's own look, %d rounds, view 980×700, ms, median (p10–p90); "
                "ratios: median (p10–p90) of each round's ratio to the book's own look; elements: %d, %d, %d\n\n",
                rounds, elements[0], elements[1], elements[2]);
    printOpening(opening);
    if (unpainted)
        std::printf("\n%d loads had no frame within 2 s after their end (the page had shown before); they are left "
                    "out of that row.\n", unpainted);
    std::printf("\nA change on the shown page to the first frame after it, ms, median (p10–p90)\n\n"
                "| page | one element's outline (floor) | colours: Тёплые ↔ Контрастные | text size: 100 ↔ 200 %% |\n"
                "|---|---|---|---|\n");
    printChanges(PageNames[1], bundledChanges);
    printChanges(PageNames[2], largeChanges);
    return 0;
}
