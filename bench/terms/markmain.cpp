// Opening the largest page of the bundled book in the page view, with and
// without its terms underlined: the plain opening is from Navigate to the
// load's end (HtmlView::DocumentComplete); the marked one goes on until the
// marking script, given the whole book's glossary, has returned. The two are
// interleaved round by round, in alternating order, so that a busy machine
// slows both alike; a blank page comes before every timed load.
// Usage: bench_x11_termmark [rounds], on an X display (or offscreen).
#include "Alternating.h"
#include "BookIndex.h"
#include "ContentsTable.h"
#include "Glossary.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "Samples.h"
#include "TermCollector.h"
#include "TermMarkScript.h"
#include "WordAnalyzer.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int LoadTimeoutMs = 60000;

double ms(qint64 from) { return double(Samples::now() - from) / 1e6; }

// Navigates and runs the event loop until the load ends; false on a failure.
bool load(HtmlView *view, const QString &target)
{
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    const QMetaObject::Connection connection =
        QObject::connect(view, &HtmlView::DocumentComplete, &loop, [&](const QString &, bool success) {
            done = true;
            ok = success;
            loop.quit();
        });
    QTimer::singleShot(LoadTimeoutMs, &loop, &QEventLoop::quit);
    if (view->Navigate(target).ok() && !done)
        loop.exec();
    QObject::disconnect(connection);
    return done && ok;
}

void idle(int msToWait)
{
    QEventLoop loop;
    QTimer::singleShot(msToWait, &loop, &QEventLoop::quit);
    loop.exec();
}

BookPage largestPage(const QList<BookPage> &pages)
{
    BookPage largest = pages.value(0);
    for (const BookPage &page : pages) {
        if (QFileInfo(page.path).size() > QFileInfo(largest.path).size())
            largest = page;
    }
    return largest;
}

int underlinesOnPage(HtmlView *view)
{
    return view->Document()
        ->runScript(QStringLiteral("return document.querySelectorAll('span[data-textbook-term]').length;"))
        .value()
        .toInt();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HtmlViewLoader::startOpenGL();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    const QList<BookPage> pages = BookIndex::pagesOf(ContentsTable::bundled().entries(), QStringLiteral(TEXTBOOK_DIR));
    TermCollector collector;
    BookIndex::build(pages, nullptr, &collector);
    WordAnalyzer analyzer;
    const Glossary glossary(collector.terms());
    // The marking's own time in the page, beside the round trip to it.
    const QString script = QStringLiteral("var started = performance.now(); var result = (function () {\n")
        + TermMarkScript::forData(glossary.scriptData(analyzer), QString())
        + QStringLiteral("\n})(); result.ms = performance.now() - started; return result;");
    const BookPage page = largestPage(pages);
    const QString url = QUrl::fromLocalFile(page.path).toString();

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        qFatal("no page view: %s", qPrintable(HtmlViewLoader::errorString()));
    const std::unique_ptr<HtmlView> view(factory->createHtmlView(nullptr));
    view->resize(1000, 700);
    view->show();
    if (!load(view.get(), QStringLiteral("about:blank")))
        qFatal("the blank page did not load");
    idle(500);

    Samples plain;
    Samples marked;
    Samples marking;
    Samples inPage;
    int underlined = -1;
    int underlinedAfter = -1;
    // The blank page, then the timed load of the page; when it started.
    const auto openPage = [&] {
        if (!load(view.get(), QStringLiteral("about:blank")))
            qFatal("the blank page did not load");
        const qint64 start = Samples::now();
        if (!load(view.get(), url))
            qFatal("the page did not load");
        return start;
    };
    const auto openPlain = [&] { plain.add(ms(openPage())); };
    const auto openMarked = [&] {
        const qint64 start = openPage();
        const qint64 loaded = Samples::now();
        const PageViewResult result = view->Document()->runScript(script);
        if (!result.ok())
            qFatal("the marking failed: %s", qPrintable(result.error()));
        marking.add(ms(loaded));
        marked.add(ms(start));
        underlined = result.value().toMap().value(QStringLiteral("underlined")).toInt();
        inPage.add(result.value().toMap().value(QStringLiteral("ms")).toDouble());
        // Slices left for later would not be timed: there must be none.
        underlinedAfter = underlinesOnPage(view.get());
    };
    runAlternating(rounds, openPlain, openMarked);

    std::printf("page %s (%lld bytes), %lld terms in the glossary, a script of %lld characters, %d underlined "
                "(%d on the page afterwards)\n\n",
                qPrintable(QFileInfo(page.path).fileName()), qlonglong(QFileInfo(page.path).size()),
                qlonglong(glossary.terms().size()), qlonglong(script.size()), underlined, underlinedAfter);
    std::printf("| rounds | opening alone, median ms | p10 | p90 | opening + marking, median ms | p10 | p90 | "
                "marking with its round trip, median ms | p10 | p90 | marking in the page, median ms | p10 | p90 | "
                "ratio of medians |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.3f |\n",
                rounds, plain.median(), plain.p10(), plain.p90(), marked.median(), marked.p10(), marked.p90(),
                marking.median(), marking.p10(), marking.p90(), inPage.median(), inPage.p10(), inPage.p90(),
                marked.median() / plain.median());
    std::fflush(stdout);
    return 0;
}
