// Reading aloud in the real engine (speech-dispatcher and espeak-ng, on a
// sound server of the bench's own that plays into nothing), in one page view;
// prints one table.
//   command → Speaking   ReadingSession::start, as the program's key runs it,
//                        to the engine's Speaking: on the bundled book's
//                        longest page from the top and from a selected
//                        paragraph half way down, and on a page of 4,000
//                        paragraphs from the top; against a bare
//                        QTextToSpeech saying the same first sentence
//   first command        the same once, with the engine made first (the
//                        speech-dispatcher it starts included)
//   event loop           the longest gap between the ticks of a 5 ms timer
//                        over two seconds of reading, against two seconds of
//                        the same page shown with nothing read
// Program and baseline take turns, the one that goes first alternating round
// by round; each figure is the median (p10–p90) of all runs.
//
// Usage: bench_x11_readaloud [--rounds N], on an X display (default 10 rounds)

#include "HtmlDocument.h"
#include "HtmlReadingPage.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "NullSoundServer.h"
#include "QtSpeechEngine.h"
#include "ReadingSession.h"
#include "Samples.h"
#include "UserError.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextToSpeech>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The program's engine as the session sees it, telling when each utterance
// begins to sound and what it says, so that the baseline says the same.
class ObservedEngine : public SpeechEngine
{
public:
    explicit ObservedEngine(QtSpeechEngine *engine)
        : m_engine(engine)
    {
        connect(engine, &SpeechEngine::stateChanged, this, [this](SpeechEngine::State state) {
            if (state == State::Speaking && !m_spokenAt)
                m_spokenAt = Samples::now();
            emit stateChanged(state);
        });
    }
    void say(const QString &text) override
    {
        if (m_firstText.isEmpty())
            m_firstText = text;
        m_engine->say(text);
    }
    void stop() override { m_engine->stop(); }
    void setRate(double rate) override { m_engine->setRate(rate); }
    QString failureText() const override { return m_engine->failureText(); }

    // Forgets the last utterance; spokenAt() is 0 until the next one sounds.
    void reset()
    {
        m_spokenAt = 0;
        m_firstText.clear();
    }
    qint64 spokenAt() const { return m_spokenAt; }
    QString firstText() const { return m_firstText; }

private:
    QtSpeechEngine *m_engine;
    qint64 m_spokenAt = 0;
    QString m_firstText;
};

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void pause(int ms)
{
    waitFor([] { return false; }, ms);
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

void printRow(const char *name, const Samples &program, const Samples &bare)
{
    std::printf("| %s | %s | %s | %.2f× |\n", name, qPrintable(figure(program)), qPrintable(figure(bare)),
                program.median() / bare.median());
}

// The longest gap between the ticks of a 5 ms timer, from its start on.
class GapMeter
{
public:
    GapMeter()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(5);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 now = Samples::now();
            m_longest = qMax(m_longest, double(now - m_last) / 1e6);
            m_last = now;
        });
        m_last = Samples::now();
        m_ticks.start();
    }
    double longest() const { return m_longest; }

private:
    QTimer m_ticks;
    qint64 m_last = 0;
    double m_longest = 0;
};

double longestGap(int ms)
{
    const GapMeter gaps;
    pause(ms);
    return gaps.longest();
}

QString writeHugePage(const QDir &folder)
{
    QString body;
    for (int i = 1; i <= 4000; ++i)
        body += QStringLiteral("<p>Пункт %1. Работник обязан соблюдать требования охраны труда. "
                               "Он проходит инструктаж перед началом работы.</p>").arg(i);
    QFile file(folder.filePath(QStringLiteral("huge.htm")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница</title></head>"
                              "<body>%1</body></html>\n").arg(body).toUtf8());
    return file.fileName();
}

struct Bench {
    HtmlView *view;
    ObservedEngine *observed;
    ReadingSession *session;
    QTextToSpeech *bare;

    // From the start of reading to the first sound; the reading is stopped again.
    double programToSpeaking(const ReadingStart &from)
    {
        HtmlReadingPage page(view);
        observed->reset();
        const qint64 start = Samples::now();
        session->start(&page, from);
        if (!waitFor([this] { return observed->spokenAt() != 0; }))
            qFatal("the engine did not start speaking");
        const double ms = double(observed->spokenAt() - start) / 1e6;
        session->stop();
        settle();
        return ms;
    }

    double bareToSpeaking(const QString &text)
    {
        const qint64 start = Samples::now();
        bare->say(text);
        if (!waitFor([this] { return bare->state() == QTextToSpeech::Speaking; }))
            qFatal("the bare engine did not start speaking");
        const double ms = msSince(start);
        bare->stop();
        settle();
        return ms;
    }

    void settle()
    {
        waitFor([this] { return bare->state() != QTextToSpeech::Speaking; });
        pause(150);
    }

    void select(const QString &script)
    {
        if (!view->Document()->runScript(script).ok())
            qFatal("the page did not answer");
        pause(100);
    }
};

QTextToSpeech *bareRussianEngine()
{
    auto *speech = new QTextToSpeech(QStringLiteral("speechd"));
    for (const QLocale &locale : speech->availableLocales()) {
        if (locale.language() == QLocale::Russian) {
            speech->setLocale(locale);
            break;
        }
    }
    return speech;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[i + 1]);
    }
    QApplication app(argc, argv);
    const NullSoundServer sound;
    if (!sound.running()) {
        std::fprintf(stderr, "pulseaudio did not start\n");
        return 1;
    }
    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory) {
        std::fprintf(stderr, "no page view: %s\n", qPrintable(HtmlViewLoader::errorString()));
        return 1;
    }
    QTemporaryDir dir;
    const QString longest = QStringLiteral(BOOK_PAGES "/28.htm");
    const QString huge = writeHugePage(QDir(dir.path()));
    std::unique_ptr<HtmlView> view(factory->createHtmlView(nullptr));
    view->resize(980, 700);
    view->show();
    if (!load(view.get(), longest))
        return 1;

    const ReadingStart top{ReadingStart::Kind::Top, {}};
    const ReadingStart selection{ReadingStart::Kind::Selection, {}};
    // The first command of a run makes the engine, which starts
    // speech-dispatcher; once a run, as in the program.
    QtSpeechEngine engine;
    ObservedEngine observed(&engine);
    ReadingSession session(&observed);
    double first = 0;
    double firstGap = 0;
    {
        HtmlReadingPage page(view.get());
        try {
            const GapMeter gaps;
            const qint64 start = Samples::now();
            engine.ensureStarted();
            session.start(&page, top);
            if (!waitFor([&] { return observed.spokenAt() != 0; }))
                qFatal("the engine did not start speaking");
            first = double(observed.spokenAt() - start) / 1e6;
            firstGap = gaps.longest();
            session.stop();
        } catch (const UserError &error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.description()));
            return 1;
        }
    }
    Bench bench{view.get(), &observed, &session, nullptr};
    std::unique_ptr<QTextToSpeech> bare(bareRussianEngine());
    bench.bare = bare.get();
    bench.settle();

    const QString selectMiddle = QStringLiteral(
        "var all = document.body.querySelectorAll('p');"
        "var p = all[Math.floor(all.length / 2)];"
        "p.scrollIntoView(); getSelection().selectAllChildren(p); return all.length;");
    const QString selectNone = QStringLiteral("getSelection().removeAllRanges(); scrollTo(0, 0); return 0;");
    Samples fromTop[2], fromSelection[2], hugeTop[2], stalls[2];
    for (int round = 0; round < rounds; ++round) {
        const bool programFirst = round % 2 == 0;
        auto both = [&](Samples *samples, const ReadingStart &from) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == programFirst) {
                    samples[0].add(bench.programToSpeaking(from));
                } else {
                    // The baseline needs the sentence the program says first.
                    if (observed.firstText().isEmpty())
                        bench.programToSpeaking(from);
                    samples[1].add(bench.bareToSpeaking(observed.firstText()));
                }
            }
        };
        load(view.get(), longest);
        bench.select(selectNone);
        both(fromTop, top);
        bench.select(selectMiddle);
        both(fromSelection, selection);
        load(view.get(), huge);
        both(hugeTop, top);

        load(view.get(), longest);
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == programFirst) {
                HtmlReadingPage page(view.get());
                session.start(&page, top);
                stalls[0].add(longestGap(2000));
                session.stop();
                bench.settle();
            } else {
                stalls[1].add(longestGap(2000));
            }
        }
    }
    std::printf("Reading aloud, speech-dispatcher with espeak-ng on a null sink, %d rounds, ms, "
                "median (p10–p90), ratio of medians\n\n", rounds);
    std::printf("first command of the run, the engine and speech-dispatcher started with it: %.1f ms, "
                "the longest event-loop gap meanwhile %.1f ms\n\n",
                first, firstGap);
    std::printf("| case | program | baseline | ratio |\n|---|---|---|---|\n");
    printRow("command → Speaking, longest bundled page, from the top (baseline: bare say of the same sentence)",
             fromTop[0], fromTop[1]);
    printRow("command → Speaking, longest bundled page, from a selected paragraph half way down",
             fromSelection[0], fromSelection[1]);
    printRow("command → Speaking, 4,000 paragraphs, from the top", hugeTop[0], hugeTop[1]);
    printRow("longest event-loop gap, 2 s reading (baseline: 2 s shown, not read)", stalls[0], stalls[1]);
    return 0;
}
