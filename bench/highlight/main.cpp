// Marks the elements that contain a word on generated pages of 1,000, 10,000
// and 100,000 elements, flat and deeply nested, with the word in about one
// paragraph in ten (and, on the "across" pages, written across two elements),
// and prints in one table:
//   floor      one read of the whole page's text as shown (document.body.innerText)
//              on a freshly loaded page, as every run of ours starts with,
//   warm       the same read repeated (the engine keeps part of the work),
//   ours       the program's highlight script,
//   loop       the loop as first written, the baseline: each element's text
//              read in turn, each match (ancestors too) given the yellow text
//              colour and scrolled to,
//   per-elem   the marking rule read the slow way (every element's text and
//              its children's), the reference for which elements are marked.
// Every run starts on a freshly loaded page and is timed inside it
// (performance.now()); each figure is the median of several runs, printed with
// its spread, the scripts taking turns run by run. The marks
// and the final scroll position of ours and of the reference are compared
// on every page.
//
// Usage: bench_x11_highlight [--quick], on an X display   (--quick: one run each, up to 10,000)

#include "HighlightScript.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "Samples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Word = QStringLiteral("вибрация");

// The loop as first written, the baseline: every element fetched afresh
// from the document and its text read in turn; each one whose text holds the
// word, its ancestors too, gets the yellow text colour and is scrolled to at
// once.
const char LoopScript[] = R"JS(
var q = QUERY, n = document.all.length - 1, marked = 0;
for (var i = 0; i <= n; ++i) {
  var e = document.all[i];
  if (!q || (e.innerText || '').indexOf(q) < 0) continue;
  e.style.color = '#FFFF00'; e.scrollIntoView(true); ++marked;
}
return marked;
)JS";

// The marking rule read the slow way, the reference for which elements ours
// must mark: every element's text read, and its children's; an element is
// marked when it holds the word and no child does. Texts first, marks after.
const char PerElementScript[] = R"JS(
var q = QUERY; if (!q) return 0; var found = [];
var all = document.all;
for (var i = 0; i < all.length; ++i) {
  var e = all[i];
  if (!(e.innerText || '').includes(q)) continue;
  var inner = false;
  for (var c = e.firstElementChild; c; c = c.nextElementSibling)
    if ((c.innerText || '').includes(q)) { inner = true; break; }
  if (!inner) found.push(e);
}
found.forEach(function (e) { e.style.backgroundColor = '#FFFF00'; });
if (found.length) found[found.length - 1].scrollIntoView(true);
return found.length;
)JS";

const char FloorScript[] = "return document.body.innerText.length;";
// The same read once the page has been read before.
const char WarmFloorScript[] = "document.body.innerText; var t0 = performance.now();"
                               " var n = document.body.innerText.length; return performance.now() - t0;";

// Which elements carry the mark, as indexes among the body's elements, and
// where the view is scrolled.
const char MarksScript[] = R"JS(
var all = document.body.getElementsByTagName('*'), out = [];
if (document.body.style.backgroundColor) out.push(-1);
for (var i = 0; i < all.length; ++i) if (all[i].style.backgroundColor) out.push(i);
return out.join(',') + '@' + Math.round(window.scrollY);
)JS";

const QStringList Words = {
    QStringLiteral("охрана"), QStringLiteral("труда"), QStringLiteral("работник"),
    QStringLiteral("производство"), QStringLiteral("безопасность"), QStringLiteral("шум"),
    QStringLiteral("освещение"), QStringLiteral("защита"), QStringLiteral("норма"),
    QStringLiteral("предприятие"), QStringLiteral("средства"), QStringLiteral("условия"),
    QStringLiteral("воздух"), QStringLiteral("температура"), QStringLiteral("контроль"),
    QStringLiteral("оборудование"), QStringLiteral("пожар"), QStringLiteral("инструкция"),
};

// One paragraph: a dozen words and a bold phrase (two elements); every tenth
// one holds the word in its own text, or, on pages where the word crosses
// elements, with its second half in italics (one element more).
QString paragraph(int index, bool across)
{
    QStringList words;
    for (int i = 0; i < 12; ++i)
        words << Words.at((index * 7 + i * 5) % Words.size());
    const QString bold = words.at(4) + QLatin1Char(' ') + words.at(5);
    if (index % 10 == 3)
        words[9] = across ? Word.left(3) + QStringLiteral("<i>") + Word.mid(3) + QStringLiteral("</i>") : Word;
    return QStringLiteral("<p>%1 %2 %3 <b>%4</b> %5.</p>\n")
        .arg(words.mid(0, 2).join(QLatin1Char(' ')), words.at(2), words.at(3), bold,
             words.mid(6).join(QLatin1Char(' ')));
}

struct Page
{
    QString kind;
    int elements = 0;
    QString file;
};

// Paragraphs side by side in the body.
QString flatBody(int elements, bool across, int *made)
{
    QString body;
    int count = 0, index = 0;
    while (count < elements) {
        count += across && index % 10 == 3 ? 3 : 2;
        body += paragraph(index++, across);
    }
    *made = count;
    return body;
}

// Sections nested 60 deep, each with a paragraph before the next section.
QString nestedBody(int elements, int *made)
{
    const int depth = 60;
    QString body;
    int count = 0, index = 0;
    while (count < elements) {
        int levels = 0;
        for (; levels < depth && count < elements; ++levels) {
            body += QStringLiteral("<div class=\"s\">\n") + paragraph(index++, false);
            count += 3;
        }
        for (int i = 0; i < levels; ++i)
            body += QStringLiteral("</div>\n");
    }
    *made = count;
    return body;
}

Page writePage(const QDir &dir, const QString &kind, int elements)
{
    Page page;
    page.kind = kind;
    const QString body = kind == QLatin1String("nested") ? nestedBody(elements, &page.elements)
                                                         : flatBody(elements, kind == QLatin1String("across"), &page.elements);
    page.file = dir.filePath(QStringLiteral("%1-%2.htm").arg(kind).arg(elements));
    QFile out(page.file);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(page.file));
    out.write((QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                              "<style>div.s { margin-left: 2px; }</style></head><body>\n")
                   .arg(kind)
               + body + QStringLiteral("</body></html>\n"))
                  .toUtf8());
    return page;
}

class Bench
{
public:
    explicit Bench(HtmlView *view) : m_view(view) {}

    bool load(const QString &file)
    {
        return waitForLoad([&] { return m_view->Navigate(file).ok(); });
    }

    bool reload()
    {
        return waitForLoad([&] { return m_view->Refresh().ok(); });
    }

    // Runs a script body in the page and returns its value and the time it
    // took there. A slow script may outlast the view's bounded wait, so it is
    // started on its own and its result fetched once it is there.
    QVariant timed(const QString &body, double *ms)
    {
        run(QStringLiteral("window.benchResult = null; setTimeout(function () {"
                           " var t0 = performance.now(); var v = (function () {%1\n})();"
                           " window.benchResult = {v: v, ms: performance.now() - t0}; }, 0); return 0;")
                .arg(body));
        for (;;) {
            const PageViewResult reply = m_view->Document()->runScript(QStringLiteral("return window.benchResult;"));
            if (!reply.ok())
                continue; // still busy
            const QVariant result = reply.value();
            if (result.isValid() && !result.isNull()) {
                const QVariantMap map = result.toMap();
                *ms = map.value(QStringLiteral("ms")).toDouble();
                return map.value(QStringLiteral("v"));
            }
            QThread::msleep(20);
        }
    }

    // A script's value; invalid when the script failed.
    QVariant run(const QString &body) { return m_view->Document()->runScript(body).value(); }

private:
    template<typename Start>
    bool waitForLoad(Start start)
    {
        QEventLoop loop;
        bool loaded = false;
        const QMetaObject::Connection connection = QObject::connect(
            m_view, &HtmlView::DocumentComplete, &loop, [&](const QString &, bool ok) {
                loaded = ok;
                loop.quit();
            });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (start())
            loop.exec();
        QObject::disconnect(connection);
        if (loaded)
            settle();
        return loaded;
    }

    // Lets the page finish its first layout so that no run pays for it.
    void settle() { run(QStringLiteral("return document.body.offsetHeight;")); }

    HtmlView *m_view;
};

// Runs a marking script on a freshly loaded page; the marks it left, read on
// the first run only.
double timeMarking(Bench &bench, const QString &script, int *marked, QString *marks)
{
    if (!bench.reload())
        qFatal("reload failed");
    double ms = 0;
    const int count = bench.timed(script, &ms).toInt();
    if (marks && marks->isNull()) {
        *marked = count;
        *marks = bench.run(QString::fromLatin1(MarksScript)).toString();
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));

    QTemporaryDir dir;
    HtmlView *view = HtmlViewLoader::factory()->createHtmlView(nullptr);
    view->resize(1000, 800);
    view->show();
    Bench bench(view);

    const QString query = QString::fromUtf8(QJsonDocument(QJsonArray{Word}).toJson(QJsonDocument::Compact))
                          + QStringLiteral("[0]");
    const QString ours = HighlightScript::forQuery(Word);
    const QString loop = QString::fromUtf8(LoopScript).replace(QStringLiteral("QUERY"), query);
    const QString perElement = QString::fromUtf8(PerElementScript).replace(QStringLiteral("QUERY"), query);

    QTextStream out(stdout);
    const auto row = [&out](const QStringList &cells) {
        static const int widths[] = {-7, 9, 7, 21, 9, 21, 24, 11, 11, 10, 5};
        QString line;
        for (int i = 0; i < cells.size(); ++i)
            line += (i ? QStringLiteral(" ") : QString()) + QStringLiteral("%1").arg(cells.at(i), widths[i]);
        out << line << '\n';
        out.flush();
    };
    out << "Times in ms inside the page, median (p10-p90); the measurements of one page take turns run by run.\n";
    row({QStringLiteral("page"), QStringLiteral("elements"), QStringLiteral("marked"),
         QStringLiteral("floor ms"), QStringLiteral("warm ms"), QStringLiteral("ours ms"), QStringLiteral("loop ms"),
         QStringLiteral("per-elem ms"), QStringLiteral("ours/floor"), QStringLiteral("loop/ours"),
         QStringLiteral("same")});

    const std::vector<int> sizes = quick ? std::vector<int>{1000, 10000}
                                         : std::vector<int>{1000, 10000, 100000};
    const auto ms = [](double value) { return QString::number(value, 'f', 1); };
    const auto spread = [&ms](const Samples &samples) {
        return QStringLiteral("%1 (%2-%3)").arg(ms(samples.median()), ms(samples.p10()), ms(samples.p90()));
    };
    bool allSame = true;
    for (const QString &kind : {QStringLiteral("flat"), QStringLiteral("nested"), QStringLiteral("across")}) {
        for (const int size : sizes) {
            const Page page = writePage(QDir(dir.path()), kind, size);
            if (!bench.load(page.file))
                qFatal("cannot load %s", qPrintable(page.file));
            const int runs = quick ? 1 : 7;
            const int slowRuns = size >= 100000 ? std::min(runs, 3) : runs;
            // Each run measures every script once, so that a change in the
            // machine's load falls on all of them alike.
            Samples floor, warm, fast, slow, reference;
            int fastMarked = 0, slowMarked = 0, referenceMarked = 0;
            QString fastMarks, slowMarks, referenceMarks;
            for (int i = 0; i < runs; ++i) {
                double time = 0;
                if (!bench.reload())
                    qFatal("reload failed");
                bench.timed(QString::fromLatin1(FloorScript), &time);
                floor.add(time);
                warm.add(bench.timed(QString::fromLatin1(WarmFloorScript), &time).toDouble());
                fast.add(timeMarking(bench, ours, &fastMarked, &fastMarks));
                if (i < slowRuns) {
                    slow.add(timeMarking(bench, loop, &slowMarked, &slowMarks));
                    reference.add(timeMarking(bench, perElement, &referenceMarked, &referenceMarks));
                }
            }
            const bool same = fastMarked == referenceMarked && fastMarks == referenceMarks;
            allSame = allSame && same;
            row({page.kind, QString::number(page.elements), QString::number(fastMarked), spread(floor),
                 ms(warm.median()), spread(fast), spread(slow), ms(reference.median()),
                 QString::number(fast.median() / floor.median(), 'f', 2),
                 QString::number(slow.median() / fast.median(), 'f', 1), same ? QStringLiteral("yes") : QStringLiteral("NO")});
        }
    }
    delete view;
    return allSame ? 0 : 1;
}
