// Opening a page with a reading view chosen (Контрастные, 200 % text,
// increased spacing) against the book's own look, and changing the view of
// the shown large page, in one page view; prints one table.
//   open small / open large   Navigate to DocumentComplete of a page like a
//                             bundled one (a heading and twelve paragraphs)
//                             and of a page of 20,000 elements, each time
//                             from the other page
//   change on the large page  setReadingStyle to the page answering a script
//                             that reads a box's height (so the page has been
//                             restyled and laid out anew), against the same
//                             script alone, with no change; painting the frame
//                             is not included
// The two looks take turns load by load, and the one that goes first
// alternates round by round; each figure is the median (p10–p90) of all runs.
//
// Usage: bench_x11_readingview [--rounds N], on an X display (default 15 rounds)

#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "ReadingStyle.h"
#include "Samples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char Paragraph[] =
    "Охрана труда — система сохранения жизни и здоровья работников в процессе "
    "трудовой деятельности, включающая правовые, социально-экономические, "
    "организационно-технические, санитарно-гигиенические и иные мероприятия.";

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

bool load(HtmlView *view, const QString &path)
{
    QSignalSpy done(view, &HtmlView::DocumentComplete);
    if (!view->Navigate(path).ok())
        return false;
    return done.wait(30000) || !done.isEmpty();
}

double msSince(qint64 start)
{
    return double(Samples::now() - start) / 1e6;
}

QString figure(const Samples &samples)
{
    return QStringLiteral("%1 (%2–%3)").arg(samples.median(), 0, 'f', 1).arg(samples.p10(), 0, 'f', 1).arg(samples.p90(), 0, 'f', 1);
}

// The book's own look, then each chosen one with its ratio to it.
QString row(const char *name, const Samples *looks, int count)
{
    QString line = QStringLiteral("| %1 | %2 |").arg(QString::fromUtf8(name), figure(looks[0]));
    for (int i = 1; i < count; ++i)
        line += QStringLiteral(" %1, %2× |").arg(figure(looks[i])).arg(looks[i].median() / looks[0].median(), 0, 'f', 2);
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[i + 1]);
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QString small = QStringLiteral("<h1>Цель дисциплины</h1>");
    for (int i = 0; i < 12; ++i)
        small += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(Paragraph));
    QString large;
    for (int i = 1; i <= 3999; ++i)
        large += QStringLiteral("<p><b>%1.</b> Требования <i>перед началом</i> работы, <a href=\"#r%1\">пункт %1</a> "
                                "<span>инструкции</span></p>").arg(i);
    const QString smallPage = write(folder, QStringLiteral("small.htm"), document(small));
    const QString largePage = write(folder, QStringLiteral("large.htm"), document(large));

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory) {
        std::fprintf(stderr, "no page view: %s\n", qPrintable(HtmlViewLoader::errorString()));
        return 1;
    }
    std::unique_ptr<HtmlView> view(factory->createHtmlView(nullptr));
    view->resize(980, 700);
    view->show();
    load(view.get(), QStringLiteral("about:blank"));

    ReadingChoice coloursLook;
    coloursLook.colours = ReadingChoice::Colours::Contrast;
    ReadingChoice chosenLook = coloursLook;
    chosenLook.textPercent = 200;
    chosenLook.spacing = ReadingChoice::Spacing::Wide;
    const QString css = ReadingStyle::css(chosenLook);
    // Looks in turn: the book's own, the colours alone, the whole choice.
    const QString looks[3] = {QString(), ReadingStyle::css(coloursLook), css};
    // The change timed: from these colours to the chosen ones.
    ReadingChoice warmLook = coloursLook;
    warmLook.colours = ReadingChoice::Colours::Warm;
    const QString otherCss = ReadingStyle::css(warmLook);
    // And the colours alone, at the chosen size and spacing.
    ReadingChoice warmChosen = chosenLook;
    warmChosen.colours = ReadingChoice::Colours::Warm;
    const QString warmChosenCss = ReadingStyle::css(warmChosen);
    // Reading a box's height makes the engine lay the page out first.
    const QString probe = QStringLiteral("return document.body.offsetHeight;");

    Samples openSmall[3], openLarge[3], change[3];
    // Warm-up: the engine's first loads are slower than any later one.
    for (int i = 0; i < 2; ++i) {
        load(view.get(), largePage);
        load(view.get(), smallPage);
    }
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            const int look = (round + turn) % 3;
            view->setReadingStyle(looks[look]);
            qint64 start = Samples::now();
            if (!load(view.get(), largePage))
                return 1;
            openLarge[look].add(msSince(start));
            start = Samples::now();
            if (!load(view.get(), smallPage))
                return 1;
            openSmall[look].add(msSince(start));
        }
        // On the shown large page: the script alone, then a change with it.
        load(view.get(), largePage);
        view->setReadingStyle(otherCss);
        if (!view->Document()->runScript(probe).ok())
            return 1;
        // The engine paints the change meanwhile.
        QTest::qWait(500);
        qint64 start = Samples::now();
        if (!view->Document()->runScript(probe).ok())
            return 1;
        change[0].add(msSince(start));
        QTest::qWait(200);
        start = Samples::now();
        view->setReadingStyle(css);
        if (!view->Document()->runScript(probe).ok())
            return 1;
        change[1].add(msSince(start));
        QTest::qWait(500);
        start = Samples::now();
        view->setReadingStyle(warmChosenCss);
        if (!view->Document()->runScript(probe).ok())
            return 1;
        change[2].add(msSince(start));
    }
    std::printf("Reading view against the book's own look, %d rounds, ms, median (p10–p90), "
                "ratio of medians\n\n", rounds);
    std::printf("| case | book's own look | Контрастные | Контрастные, 200 %% text, increased spacing |\n|---|---|---|---|\n");
    std::printf("%s\n", qPrintable(row("open small page", openSmall, 3)));
    std::printf("%s\n", qPrintable(row("open large page (20,000 elements)", openLarge, 3)));
    std::printf("\n| large page | script alone | Тёплые → Контрастные, 200 %% text, increased spacing | "
                "then the colours alone → Тёплые |\n|---|---|---|---|\n");
    std::printf("%s\n", qPrintable(row("change and the script's answer", change, 3)));
    return 0;
}
