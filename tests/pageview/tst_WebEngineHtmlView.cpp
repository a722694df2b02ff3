/*
 * Drives a page view, made by the loader's factory, as the program does: opening pages, stepping
 * through history, running scripts, searching, printing, zooming and using the context menu. Most
 * tests write a page into the fixture's folder, load it and wait for the end of the load, then ask
 * the page what became of it. Calls that hold the caller, such as the print preview or a script
 * that is waited for, are observed by timers started beforehand, which fire in the event loop
 * those calls run. Other tests make the page hang, kill its process or close the view, and check
 * that the program gets an error or nothing at all, and goes on.
 */
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "PrintPreviewProbe.h"
#include "TestRegistry.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

// The page view through its interface, in the real engine.
class WebEngineHtmlViewTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void blankPageIsExactlyAboutBlank();
    void navigateAcceptsPathsAndAddresses_data();
    void navigateAcceptsPathsAndAddresses();
    void historyStepsAndRefusesBeyondIt();
    void loadReportsProgressAndStatus();
    void undeclaredEncodingIsWindows1251_data();
    void undeclaredEncodingIsWindows1251();
    void scriptsRunApartFromThePage();
    void scriptErrorsBecomeViewErrors();
    void unwaitedScriptsRunWhileTheProgramGoesOn();
    void hangingPageEndsInAnError();
    void answeredScriptsComeFromTheEventLoop();
    void answersAboutAnEarlierPageAreDropped();
    void badPagesDoNotBreakTheView_data();
    void badPagesDoNotBreakTheView();
    void popupsAreRefused();
    void findDialogCountsMatches();
    void printPreviewShowsThePage();
    void printedUnderlinesRunUnderTheLetters();
    void slowPrintShowsTheWaitCursor();
    void zoomHoldsAcrossPagesButNotInPrint();
    void crashedPageProcessIsReportedAndRecovers();
    void screenReaderReadsThePageText();
    void contextMenuOffersOnlyWhatWorks();

private:
    // Opens the print preview of the shown page and returns how many pages it shows.
    int previewPageCount();
    // Gives the bare value, for checks that expect the script to succeed; run() below keeps the
    // whole result, with its error.
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_view.get(), script); }
    // Needs a document: Document() is null after the page process has crashed, until another page
    // is loaded.
    PageViewResult run(const QString &script) { return m_view->Document()->runScript(script); }

    // The fixture outlives the view, as members are destroyed in reverse order.
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
};

// Each test and each data row starts from a loaded about:blank, which is thus the first entry of
// the history.
void WebEngineHtmlViewTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(800, 600);
    m_view->show();
    QVERIFY(PageFixture::navigate(m_view.get(), QStringLiteral("about:blank")));
}

void WebEngineHtmlViewTest::cleanup()
{
    // Does nothing if the test has already closed the view itself.
    m_view.reset();
    m_fixture.reset();
}

void WebEngineHtmlViewTest::blankPageIsExactlyAboutBlank()
{
    QCOMPARE(m_view->LocationURL(), QStringLiteral("about:blank"));
    QVERIFY(m_view->Document());
    // The value is an empty string both for a missing body and for an empty one; an engine's own
    // start page with text on it would fail here.
    QCOMPARE(evaluate(QStringLiteral("return document.body ? document.body.innerText : '';")).toString(), QString());
}

void WebEngineHtmlViewTest::navigateAcceptsPathsAndAddresses_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expectedTitle");
    // The rows are made before init() has created the fixture, so the real path is not known yet.
    // The marks <abs> and <url> stand in for it and are replaced in the test.
    QTest::newRow("absolute path") << QStringLiteral("<abs>") << QStringLiteral("3");
    QTest::newRow("file address") << QStringLiteral("<url>") << QStringLiteral("3");
    // Holds no mark and goes to the view as it is; it finds the page only while the fixture's
    // folder is the current directory.
    QTest::newRow("path relative to the current directory") << QStringLiteral("Data/uch/3.htm") << QStringLiteral("3");
}

void WebEngineHtmlViewTest::navigateAcceptsPathsAndAddresses()
{
    QFETCH(QString, target);
    QFETCH(QString, expectedTitle);
    const QString page = m_fixture->writePage(3, QStringLiteral("<p>Три</p>"));
    target.replace(QStringLiteral("<abs>"), page);
    target.replace(QStringLiteral("<url>"), QUrl::fromLocalFile(page).toString());
    QVERIFY(PageFixture::navigate(m_view.get(), target));
    // Whichever form was passed in, the view reports the full file address.
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(page).toString());
    QCOMPARE(evaluate(QStringLiteral("return document.title;")).toString(), expectedTitle);
}

void WebEngineHtmlViewTest::historyStepsAndRefusesBeyondIt()
{
    const QString first = m_fixture->writePage(1, QStringLiteral("<p>1</p>"));
    const QString second = m_fixture->writePage(2, QStringLiteral("<p>2</p>"));
    // A new view has only about:blank in its history, so there is nowhere to go forward to.
    QCOMPARE(m_view->GoForward().error(), QStringLiteral("В журнале просмотра нет следующей страницы"));
    QVERIFY(PageFixture::navigate(m_view.get(), first));
    QVERIFY(PageFixture::navigate(m_view.get(), second));

    // The step is made inside loadWith, so that the load it starts is watched from its beginning.
    // The history is now about:blank, 1, 2, and two steps back lead to its first entry.
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] { QVERIFY(m_view->GoBack().ok()); }));
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(first).toString());
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] { QVERIFY(m_view->GoBack().ok()); }));
    QCOMPARE(m_view->LocationURL(), QStringLiteral("about:blank"));
    // Called outside loadWith: a refused step starts no load, and there would be nothing to wait
    // for.
    const PageViewResult beyond = m_view->GoBack();
    QVERIFY(!beyond.ok());
    QCOMPARE(beyond.error(), QStringLiteral("В журнале просмотра нет предыдущей страницы"));
    QCOMPARE(m_view->LocationURL(), QStringLiteral("about:blank"));

    // The refused step must not have moved the place in the history: one step forward still leads
    // to the first page.
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] { QVERIFY(m_view->GoForward().ok()); }));
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(first).toString());

    // A reload keeps the address and drops what scripts changed on the page.
    evaluate(QStringLiteral("document.body.style.backgroundColor = 'red'; return 0;"));
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] { QVERIFY(m_view->Refresh().ok()); }));
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(first).toString());
    // The red was set by a script on the old copy of the page; the file knows nothing of it.
    QCOMPARE(evaluate(QStringLiteral("return document.body.style.backgroundColor;")).toString(), QString());
}

void WebEngineHtmlViewTest::loadReportsProgressAndStatus()
{
    const QString page = m_fixture->writePage(4, QStringLiteral("<p>4</p>"));
    // Both spies are in place before the navigation, so the very first reports are caught as well.
    QSignalSpy progress(m_view.get(), &HtmlView::ProgressChange);
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);
    QVERIFY(PageFixture::navigate(m_view.get(), page));

    QVERIFY(progress.count() >= 2);
    bool sawComplete = false;
    for (const QList<QVariant> &report : progress) {
        // Each report is a pair of the value reached and the total, and the total stays 100.
        QCOMPARE(report.at(1).toInt(), 100);
        QVERIFY(report.at(0).toInt() >= 0 && report.at(0).toInt() <= 100);
        sawComplete = sawComplete || report.at(0).toInt() == 100;
    }
    QVERIFY(sawComplete);
    // After the full 100 a final 0 puts the progress display back to empty, so the last report is
    // not the highest one.
    QCOMPARE(progress.last().at(0).toInt(), 0);
    QVERIFY(status.count() >= 2);
    // The first status names the page being opened, the last says that it is ready.
    QVERIFY(status.first().at(0).toString().contains(QStringLiteral("4.htm")));
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Готово"));
}

void WebEngineHtmlViewTest::undeclaredEncodingIsWindows1251_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a sentence") << QStringLiteral("Чрезвычайные ситуации природного характера");
    // Too short for the engine to guess the encoding from the bytes.
    QTest::newRow("one short word") << QStringLiteral("Шум");
    // Nearly all the bytes are plain ASCII; the one Russian letter is a single byte, 0xDF.
    QTest::newRow("Latin text, one Russian letter") << QStringLiteral("IP54, class A, page Я");
}

void WebEngineHtmlViewTest::undeclaredEncodingIsWindows1251()
{
    QFETCH(QString, text);
    // Written byte by byte in windows-1251, with no declaration anywhere.
    QByteArray bytes("<html><head><title>t</title></head><body><p>");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // The letters from А to я follow one another in both encodings, so a shift is enough: Ш,
        // U+0428, becomes 0x18 + 0xC0 = 0xD8. Other characters are cut to their low byte, so a
        // row's text may hold only ASCII besides these letters; ё, U+0451, lies outside the run
        // and would come out as 0x51, a Q.
        bytes.append(u >= 0x0410 && u <= 0x044F ? char(u - 0x0410 + 0xC0) : char(u));
    }
    bytes.append("</p></body></html>");
    const QString page = m_fixture->write(QStringLiteral("Data/uch/70.htm"), bytes);
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QCOMPARE(evaluate(QStringLiteral("return document.body.innerText.trim();")).toString(), text);
    // Checked besides the text, so that the page is known to have been read in this encoding.
    QCOMPARE(evaluate(QStringLiteral("return document.characterSet;")).toString(), QStringLiteral("windows-1251"));
}

void WebEngineHtmlViewTest::scriptsRunApartFromThePage()
{
    // The page leaves three traces: a global, a built-in that throws when called, and a data
    // attribute. Only the last belongs to the document.
    const QString page = m_fixture->writePage(5,
        QStringLiteral("<p>x</p><script>window.secret = 42; String.prototype.includes = function(){ throw 'broken'; };"
                       "document.body.dataset.shared = 'dom';</script>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // The page's globals are invisible and its broken built-ins do not reach
    // the program's scripts, while the document itself is shared.
    QCOMPARE(evaluate(QStringLiteral("return typeof window.secret;")).toString(), QStringLiteral("undefined"));
    QCOMPARE(evaluate(QStringLiteral("return 'abc'.includes('b');")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("return document.body.dataset.shared;")).toString(), QStringLiteral("dom"));
}

void WebEngineHtmlViewTest::scriptErrorsBecomeViewErrors()
{
    // noSuchMember is undefined, and reading length from undefined throws.
    const PageViewResult failed = run(QStringLiteral("return document.noSuchMember.length;"));
    QVERIFY(!failed.ok());
    QCOMPARE(failed.error(), QStringLiteral("Ошибка сценария на странице"));
    // A failed result carries no value that could be taken for an answer.
    QVERIFY(!failed.value().isValid());
    // One failed script does not spoil the next.
    QCOMPARE(evaluate(QStringLiteral("return 1 + 1;")).toInt(), 2);
}

void WebEngineHtmlViewTest::unwaitedScriptsRunWhileTheProgramGoesOn()
{
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(5,
        QStringLiteral("<p>x</p><script>window.secret = 42;</script>"))));
    // A call that waited would run the program's events meanwhile: the timer
    // would have fired by the time it returns.
    bool eventsRan = false;
    QTimer::singleShot(0, this, [&] { eventsRan = true; });
    // Throws on purpose: the script after it must run all the same.
    m_view->Document()->runScriptUnwaited(QStringLiteral("throw new Error('dropped');"));
    // The finding is left in the document, where a later script can read it. The text 'undefined'
    // means that it ran and did not see the page's global, while an empty string means that it has
    // not run yet.
    m_view->Document()->runScriptUnwaited(
        QStringLiteral("document.body.dataset.marked = typeof window.secret; return 1;"));
    QVERIFY(!eventsRan);
    // The scripts run later, in the program's world, apart from the page's
    // globals; the error of the first one is dropped.
    QTRY_COMPARE(evaluate(QStringLiteral("return document.body.dataset.marked || '';")).toString(),
                 QStringLiteral("undefined"));

    // A page that hangs holds up none of the program.
    QVERIFY(PageFixture::hang(m_view.get()));
    // The polling above ran the event loop and so the first timer; the flag has to start afresh.
    eventsRan = false;
    QTimer::singleShot(0, this, [&] { eventsRan = true; });
    m_view->Document()->runScriptUnwaited(QStringLiteral("return 1;"));
    QVERIFY(!eventsRan);
}

void WebEngineHtmlViewTest::hangingPageEndsInAnError()
{
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(6, QStringLiteral("<p>loop</p>"))));
    QVERIFY(PageFixture::hang(m_view.get()));
    // Long enough for the timers below: the letter is typed 200 ms into the wait and the field is
    // read 500 ms later, well before the 5000 ms are over.
    const int limit = 5000;
    m_view->Document()->setScriptTimeoutMs(limit);

    // While the program waits for the page, the user types a letter: it is
    // queued as the platform queues input, and must wait until the wait is over.
    QLineEdit typing;
    typing.show();
    // Key events go to the active window, so without this the letter might not reach the field
    // even after the wait.
    QVERIFY(QTest::qWaitForWindowActive(&typing));
    bool waiting = true;
    // Tells two cases apart: this text remains if the field was not read while the program waited,
    // and an empty string means that it was read and held nothing.
    QString typedDuringWait = QStringLiteral("not read during the wait");
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
        // A reading taken after the wait would prove nothing, so it is left out.
        if (waiting)
            typedDuringWait = typing.text();
    });
    QTimer type;
    type.setSingleShot(true);
    connect(&type, &QTimer::timeout, this, [&] {
        for (const QEvent::Type press : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Queued through the window system interface, as real input is. QTest's own key
            // functions would deliver the key to the field at once, past the queue whose holding
            // back is tested here.
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                typing.windowHandle(), press, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        }
        // Time for the letter to show up in the field, had it been let through.
        look.start(500);
    });
    type.start(200);

    QElapsedTimer waited;
    waited.start();
    QCOMPARE(run(QStringLiteral("return 1;")).error(), QStringLiteral("Страница не отвечает"));
    // Cleared as soon as the call is back, so that a late timer no longer counts as being within
    // the wait.
    waiting = false;
    // A tenth is allowed for timers that fire early: at least 4500 ms of the 5000 must have
    // passed.
    QVERIFY(waited.elapsed() >= limit * 9 / 10);
    // Generous for a busy machine, but the view must keep its promise.
    QVERIFY2(waited.elapsed() < limit * 2, qPrintable(QString::number(waited.elapsed())));
    // The program's own timers ran during the wait; the letter did not arrive.
    QCOMPARE(typedDuringWait, QString());
    // The letter was held back, not lost: it arrives once the events run freely again.
    QTRY_COMPARE(typing.text(), QStringLiteral("x"));
}

// What a handler gets from a script it does not wait for.
struct Answers
{
    QList<PageViewResult> results;
    // The results stand in the order of their arrival. The callback keeps a pointer to this
    // object, which must therefore stay in place for as long as an answer may still come.
    HtmlDocument::ScriptDone collect() { return [this](const PageViewResult &r) { results.append(r); }; }
};

void WebEngineHtmlViewTest::answeredScriptsComeFromTheEventLoop()
{
    QVERIFY(PageFixture::navigate(m_view.get(), m_fixture->writePage(5,
        QStringLiteral("<p>x</p><script>window.secret = 42;</script>"))));
    HtmlDocument *document = m_view->Document();
    Answers answers;
    // The first script succeeds and the second throws; the failure comes through the same callback
    // as the value.
    document->runScriptThen(QStringLiteral("return typeof window.secret;"), this, answers.collect());
    document->runScriptThen(QStringLiteral("return document.noSuchMember.length;"), this, answers.collect());
    // Nothing may arrive from inside the calls themselves, even for a script that ends at once.
    QVERIFY(answers.results.isEmpty());
    QTRY_COMPARE(answers.results.size(), 2);
    QCOMPARE(answers.results.at(0).value().toString(), QStringLiteral("undefined"));
    QCOMPARE(answers.results.at(1).error(), QStringLiteral("Ошибка сценария на странице"));

    // Started while the view reports a load, with another started by a timer
    // meanwhile: neither holds the other's answer up.
    answers.results.clear();
    // The handler runs while the load is being reported. The zero timer starts its script on a
    // following pass of the event loop, while the first answer may still be outstanding.
    const QMetaObject::Connection started = connect(m_view.get(), &HtmlView::DocumentComplete, this, [&] {
        document->runScriptThen(QStringLiteral("return 'load';"), this, answers.collect());
        QTimer::singleShot(0, this, [&] {
            document->runScriptThen(QStringLiteral("return 'timer';"), this, answers.collect());
        });
    });
    // The three limits belong together. A script held up until another one's limit ran out would
    // take about 20 s, more than the 15 s allowed below, while the 30 s of polling are long enough
    // to see such a late answer and measure it.
    document->setScriptTimeoutMs(20000);
    QElapsedTimer answered;
    answered.start();
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] { QVERIFY(m_view->Refresh().ok()); }));
    // Otherwise any further load would start two more scripts and add to the answers.
    disconnect(started);
    QTRY_COMPARE_WITH_TIMEOUT(answers.results.size(), 2, 30000);
    QCOMPARE(answers.results.at(0).value().toString(), QStringLiteral("load"));
    QCOMPARE(answers.results.at(1).value().toString(), QStringLiteral("timer"));
    QVERIFY2(answered.elapsed() < 15000, qPrintable(QString::number(answered.elapsed())));

    // A page that hangs: the call returns at once, the program goes on, and
    // the limit's failure comes once the limit has passed.
    QVERIFY(PageFixture::hang(m_view.get()));
    // Emptied, so that the single result awaited below can only be the failure.
    answers.results.clear();
    const int limit = 1500;
    document->setScriptTimeoutMs(limit);
    bool eventsRan = false;
    QTimer::singleShot(0, this, [&] { eventsRan = true; });
    QElapsedTimer waited;
    waited.start();
    // The call must come back without running events, though the page cannot answer; the zero
    // timer above would show it.
    document->runScriptThen(QStringLiteral("return 1;"), this, answers.collect());
    QVERIFY(!eventsRan);
    QTRY_COMPARE_WITH_TIMEOUT(answers.results.size(), 1, limit * 10);
    // The failure must not come before the limit: at least 1350 ms of the 1500.
    QVERIFY(waited.elapsed() >= limit * 9 / 10);
    QCOMPARE(answers.results.constFirst().error(), QStringLiteral("Страница не отвечает"));
}

void WebEngineHtmlViewTest::answersAboutAnEarlierPageAreDropped()
{
    const QString first = m_fixture->writePage(5, QStringLiteral("<p>first</p>"));
    const QString second = m_fixture->writePage(6, QStringLiteral("<p>second</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), first));
    // One pointer is used for both pages, so the test also relies on the view keeping its document
    // object from page to page.
    HtmlDocument *document = m_view->Document();
    // The first page holds its answers back; another page is opened meanwhile.
    QVERIFY(PageFixture::hang(m_view.get()));
    const int limit = 1500;
    document->setScriptTimeoutMs(limit);
    Answers stale;
    document->runScriptThen(QStringLiteral("return document.body.innerText.trim();"), this, stale.collect());
    // Opened well before the 1500 ms are meant to run out, so both the answer and the failure are
    // still owed when the page changes. The wait that follows lasts twice the limit.
    QVERIFY(PageFixture::navigate(m_view.get(), second));
    // Neither the first page's answer nor its limit's failure arrives.
    QTest::qWait(limit * 2);
    // constFirst() needs a filled list, and the message may be put together even when the check
    // holds.
    QVERIFY2(stale.results.isEmpty(), qPrintable(stale.results.isEmpty() ? QString() : stale.results.constFirst().error()));

    // The page shown now answers; a receiver that has gone gets nothing.
    Answers fresh;
    document->runScriptThen(QStringLiteral("return document.body.innerText.trim();"), this, fresh.collect());
    Answers gone;
    {
        // Destroyed at the end of this block, before the event loop has had a chance to deliver
        // the answer.
        QObject receiver;
        document->runScriptThen(QStringLiteral("return 1;"), &receiver, gone.collect());
    }
    // Once the answer to the earlier question is here, a short further wait gives the one for the
    // lost receiver time to turn up, if it were sent at all.
    QTRY_COMPARE(fresh.results.size(), 1);
    QCOMPARE(fresh.results.constFirst().value().toString(), QStringLiteral("second"));
    QTest::qWait(200);
    QVERIFY(gone.results.isEmpty());

    // Nor does a view that closes while its page owes an answer: the engine
    // answers as the page goes, and no one is there to take it.
    QVERIFY(PageFixture::hang(m_view.get()));
    Answers closed;
    document->runScriptThen(QStringLiteral("return 1;"), this, closed.collect());
    // Takes the document with it, so the pointer above must not be used from here on. The list of
    // answers lives on and would show a callback made during the closing or after it.
    m_view.reset();
    QTest::qWait(200);
    QVERIFY(closed.results.isEmpty());
}

void WebEngineHtmlViewTest::badPagesDoNotBreakTheView_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    // 131 is odd, so i * 131 takes all 256 byte values in every 256 steps: 0, 131, 6, 137 and so
    // on. The file holds each value 16 times, zero bytes included.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131) & 0xFF));
    QTest::newRow("binary file") << binary;
    // Grown paragraph by paragraph until it reaches 20 * 1024 * 1024 bytes; body and html are left
    // unclosed.
    QByteArray huge("<html><body>");
    const QByteArray paragraph("<p>Охрана труда и безопасность жизнедеятельности, строка текста.</p>\n");
    while (huge.size() < 20 * 1024 * 1024)
        huge.append(paragraph);
    QTest::newRow("20 MB page") << huge;
}

void WebEngineHtmlViewTest::badPagesDoNotBreakTheView()
{
    QFETCH(QByteArray, content);
    const QString bad = m_fixture->write(QStringLiteral("Data/uch/7.htm"), content);
    const QString good = m_fixture->writePage(8, QStringLiteral("<p>good</p>"));
    // The result is not checked, as such a page may load or fail. What counts is that the view
    // opens the good page afterwards. The longer limit is for the 20 MB row.
    PageFixture::navigate(m_view.get(), bad, 120000);
    QVERIFY(PageFixture::navigate(m_view.get(), good));
    QCOMPARE(evaluate(QStringLiteral("return document.body.innerText.trim();")).toString(), QStringLiteral("good"));
}

void WebEngineHtmlViewTest::popupsAreRefused()
{
    // Counted before the page is opened, hidden windows included, so that even a window made but
    // not shown would be noticed.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    const QString page = m_fixture->writePage(9,
        QStringLiteral("<p>p</p><script>window.open('about:blank'); alert('x'); confirm('y');</script>"));
    // The script runs during the load, so the load could not end if alert or confirm waited for a
    // click.
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // A window might be opened with some delay after the load.
    QTest::qWait(300);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    QVERIFY(!QApplication::activeModalWidget());
}

void WebEngineHtmlViewTest::findDialogCountsMatches()
{
    const QString page = m_fixture->writePage(10,
        QStringLiteral("<p>шум и ещё шум</p><p>Шум</p><p>вибрация</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QVERIFY(m_view->Document()->execFindCommand().ok());
    QVERIFY(m_view->Document()->execFindCommand().ok());
    // Opening it twice leaves one dialog.
    QList<QDialog *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("FindDialog"))
            dialogs << qobject_cast<QDialog *>(widget);
    }
    QCOMPARE(dialogs.size(), 1);
    QDialog *dialog = dialogs.first();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Найти"));

    auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("FindText"));
    auto *next = dialog->findChild<QPushButton *>(QStringLiteral("FindNext"));
    auto *matches = dialog->findChild<QLabel *>(QStringLiteral("FindMatches"));
    // findChild gives null for a name that does not exist; checked here, before the pointers are
    // used.
    QVERIFY(text && next && matches);
    text->setText(QStringLiteral("шум"));
    next->click();
    // Case does not matter at first: two matches in the first paragraph and the capitalised one in
    // the second.
    QTRY_COMPARE(matches->text(), QStringLiteral("Совпадение 1 из 3"));
    QCheckBox *matchCase = dialog->findChild<QCheckBox *>();
    QVERIFY(matchCase);
    // No click follows: ticking the box has to repeat the search by itself.
    matchCase->setChecked(true);
    // Only "шум" in lower case counts now; which one is active may vary.
    QTRY_VERIFY(matches->text().endsWith(QStringLiteral(" из 2")));
    // The box stays ticked for the searches from here on. This word is nowhere on the page.
    text->setText(QStringLiteral("гроза"));
    next->click();
    QTRY_COMPARE(matches->text(), QStringLiteral("Совпадений нет"));
    // Closed after a match, the dialog leaves no selection on the page.
    text->setText(QStringLiteral("вибрация"));
    next->click();
    QTRY_COMPARE(matches->text(), QStringLiteral("Совпадение 1 из 1"));
    dialog->reject();
    QVERIFY(!dialog->isVisible());
    // The engine makes the match its selection a moment after the search
    // ends; by then it must be gone again.
    QTest::qWait(500);
    QCOMPARE(evaluate(QStringLiteral("return window.getSelection().toString();")).toString(), QString());
}

void WebEngineHtmlViewTest::printPreviewShowsThePage()
{
    const QString page = m_fixture->writePage(11, QStringLiteral("<h1>Печать</h1><p>Страница для печати.</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QString previewTitle;
    // Stays -1 if the preview never appeared, which the check below tells from a sheet without
    // text.
    int darkPixels = -1;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            // Stopped before the dialog is measured and closed, so that no further tick finds the
            // same preview.
            closer.stop();
            previewTitle = preview->windowTitle();
            darkPixels = darkPixelsOnThePreviewedPage(preview);
            preview->close();
        }
    });
    // Must run before the preview opens: ExecPrintPreview comes back only when the dialog is
    // closed, and it is the timer that closes it.
    closer.start(200);
    QVERIFY(m_view->ExecPrintPreview().ok());
    QCOMPARE(previewTitle, QStringLiteral("Предварительный просмотр"));
    // The sheet carries the page's text, not only its white.
    QVERIFY2(darkPixels > 50, qPrintable(QString::number(darkPixels)));
}

void WebEngineHtmlViewTest::printedUnderlinesRunUnderTheLetters()
{
    // Letters with descenders in no colour over a red underline: where the
    // underline skipped them it would fall apart into pieces.
    const QString page = m_fixture->writePage(
        15, QStringLiteral("<script>const own = new CSSStyleSheet(); own.replaceSync('p { margin: 0 }');"
                           "document.adoptedStyleSheets = [own];</script>"
                           "<p style=\"font-size: 96px\"><span style=\"color: transparent; "
                           "text-decoration: underline #f00; text-decoration-thickness: 12px\">"
                           "gjpqy gjpqy</span></p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    int pieces = -1;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            closer.stop();
            pieces = piecesOfTheRedLineOnThePreviewedPage(preview);
            preview->close();
        }
    });
    closer.start(200);
    QVERIFY(m_view->ExecPrintPreview().ok());
    // One unbroken line. More pieces would mean gaps at the descenders of g, j, p, q and y, and -1
    // that no preview was seen.
    QCOMPARE(pieces, 1);
    // The page keeps its own style sheets, and only them, after the print.
    QTRY_COMPARE(evaluate(QStringLiteral("return document.adoptedStyleSheets.length;")).toInt(), 1);
    // The engine gives the rule back in its normal form, so the margin written as 0 reads 0px.
    QCOMPARE(evaluate(QStringLiteral("return document.adoptedStyleSheets[0].cssRules[0].cssText;")).toString(),
             QStringLiteral("p { margin: 0px; }"));
}

void WebEngineHtmlViewTest::slowPrintShowsTheWaitCursor()
{
    // The page takes a second and a half to get ready for printing, as a
    // very large one does.
    const QString page = m_fixture->writePage(
        12, QStringLiteral("<p>Медленная печать.</p><script>window.onbeforeprint = function() {"
                           " var end = Date.now() + 1500; while (Date.now() < end) {} };</script>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    const auto waiting = [] {
        // Null while no override cursor is set, so the shape may be read only after the check.
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    };
    // Both flags start with the value that fails the test, so a watch that never saw the preview
    // cannot pass.
    bool waitedBusy = false;
    bool previewBusy = true;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        // Asked on every tick, also with a null pointer while no dialog is open; until the sheets
        // are ready, the ticks look for the wait cursor.
        if (previewIsReady(preview)) {
            watch.stop();
            previewBusy = waiting();
            preview->close();
        } else {
            waitedBusy = waitedBusy || waiting();
        }
    });
    // Short against the 1500 ms the page takes, so that many ticks fall into the busy time.
    watch.start(50);
    QVERIFY(m_view->ExecPrintPreview().ok());
    QVERIFY2(waitedBusy, "no wait cursor while the page was printed");
    QVERIFY2(!previewBusy, "the wait cursor stayed over the preview");
    // Override cursors are stacked, and there is none left only if each one set has also been
    // taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
}

int WebEngineHtmlViewTest::previewPageCount()
{
    int pages = -1;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            closer.stop();
            // The count is read only after the sheets have arrived; if they do not, the result
            // stays -1.
            if (waitForPreviewedSheets(preview))
                pages = previewedSheetCount(preview);
            preview->close();
        }
    });
    closer.start(200);
    return m_view->ExecPrintPreview().ok() ? pages : -1;
}

void WebEngineHtmlViewTest::zoomHoldsAcrossPagesButNotInPrint()
{
    QString body;
    // Enough paragraphs for more than one sheet, so that enlarged text in the print would show in
    // the number of sheets.
    for (int i = 0; i < 60; ++i)
        body += QStringLiteral("<p>Абзац %1 длинной страницы для печати.</p>").arg(i);
    const QString first = m_fixture->writePage(13, body);
    // The same body as the first page, so that widths and sheet counts of the two can be compared.
    const QString second = m_fixture->writePage(14, body);
    QVERIFY(PageFixture::navigate(m_view.get(), first));
    const int ownWidth = evaluate(QStringLiteral("return window.innerWidth;")).toInt();
    const int ownPages = previewPageCount();
    // Also rules out -1, or two failed previews would count as equal at the end.
    QVERIFY(ownPages > 1);

    m_view->SetZoomFactor(3.0);
    QCOMPARE(m_view->ZoomFactor(), 3.0);
    QVERIFY(PageFixture::navigate(m_view.get(), second));
    QCOMPARE(m_view->ZoomFactor(), 3.0);
    // At three times the size a third as many CSS pixels fit across, rounded down: a width of 800
    // would become 266. The page learns its new width a little later, hence the polling.
    QTRY_COMPARE(evaluate(QStringLiteral("return window.innerWidth;")).toInt(), ownWidth / 3);
    // Printed at the page's own size all the same.
    QCOMPARE(previewPageCount(), ownPages);
}

void WebEngineHtmlViewTest::crashedPageProcessIsReportedAndRecovers()
{
#ifdef Q_OS_UNIX
    const QString page = m_fixture->writePage(12, QStringLiteral("<p>до</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QWidget *notice = m_view->findChild<QLabel *>(QStringLiteral("CrashNotice"));
    // The notice exists from the start and is only hidden, so the same pointer serves to the end
    // of the test.
    QVERIFY(notice && !notice->isVisible());
    // The web page object is the view's child that knows its page process.
    qint64 pid = 0;
    // Objects without this property give an invalid value, which converts to 0, so the largest
    // number found is the process id.
    for (QObject *child : m_view->findChildren<QObject *>())
        pid = std::max(pid, child->property("renderProcessPid").toLongLong());
    // Must hold before the kill: with 0 the signal would go to the test's own process group.
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 15000);
    // With its process gone the page has no document, and a caller has to check for null.
    QVERIFY(!m_view->Document());

    const QString next = m_fixture->writePage(13, QStringLiteral("<p>после</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), next));
    // The next successful load takes the notice away without any further call.
    QVERIFY(!notice->isVisible());
    QCOMPARE(evaluate(QStringLiteral("return document.body.innerText.trim();")).toString(), QStringLiteral("после"));
#else
    QSKIP("needs a way to kill the page process");
#endif
}

// Searches the accessibility tree under an object for a text.
static bool accessibleTreeHasText(QAccessibleInterface *node, const QString &text, int depth = 0)
{
    // Null children end here, so the loop below need not check them. The depth limit keeps the
    // search finite should the tree be very deep or lead back into itself.
    if (!node || depth > 40)
        return false;
    if (node->text(QAccessible::Name).contains(text) || node->text(QAccessible::Value).contains(text))
        return true;
    for (int i = 0; i < node->childCount(); ++i) {
        if (accessibleTreeHasText(node->child(i), text, depth + 1))
            return true;
    }
    return false;
}

void WebEngineHtmlViewTest::screenReaderReadsThePageText()
{
    // A screen reader connecting makes Qt's accessibility active.
    QAccessible::setActive(true);
    const QString page = m_fixture->writePage(14, QStringLiteral("<p>Средства индивидуальной защиты</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // The tree is asked for anew on each try, as the page's text may get into it only some time
    // after the load.
    QTRY_VERIFY_WITH_TIMEOUT(accessibleTreeHasText(QAccessible::queryAccessibleInterface(m_view.get()),
                                                   QStringLiteral("индивидуальной")), 10000);
    // The setting belongs to the whole application, and the tests that follow run in it too.
    QAccessible::setActive(false);
}

REGISTER_TEST(WebEngineHtmlViewTest);

// The page's context menu holds the view's two commands and the windows'
// ones, and nothing of the engine's (saving, the page's source); it tells
// the windows where on the page it was opened, zoom taken out.
void WebEngineHtmlViewTest::contextMenuOffersOnlyWhatWorks()
{
    const QString page = m_fixture->writePage(12,
        QStringLiteral("<p>Меню страницы</p><p><img src=\"no-such.png\" width=50 height=50></p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    m_view->SetZoomFactor(2.0);
    QAction extra(QStringLiteral("Команда окна"));
    bool extraTriggered = false;
    connect(&extra, &QAction::triggered, this, [&] { extraTriggered = true; });
    m_view->addContextMenuAction(&extra);
    // Adding the same action again must not put a second entry into the menu; the list of texts
    // below has it once.
    m_view->addContextMenuAction(&extra);

    QWidget *target = m_view->focusProxy();
    QVERIFY(target);
    // The mouse events have to go to the widget that draws the page; if the focus proxy has no
    // child, it is taken itself.
    QWidget *render = target->findChildren<QWidget *>().value(0, target);
    const QPoint at(120, 60);
    // The engine takes the page's first input only once its page process
    // draws; until then a click is lost, so it is repeated.
    QMenu *menu = nullptr;
    QDeadlineTimer deadline(10000);
    // Each round clicks and gives the menu 300 ms to open, until it is there or 10 s are over.
    // Without a popup the cast gives null and the loop goes on.
    while (!menu && !deadline.hasExpired()) {
        QTest::mouseClick(render, Qt::RightButton, {}, at);
        QTest::qWait(300);
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    QVERIFY(menu);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(texts, (QStringList{QStringLiteral("Копировать"), QStringLiteral("Выделить всё"),
                        QStringLiteral("|"), QStringLiteral("Команда окна")}));
    // Nothing is selected yet, so there is nothing to copy.
    QVERIFY(!menu->actions().at(0)->isEnabled());
    // The click at (120, 60) in the widget, divided by the zoom of 2.
    QCOMPARE(m_view->contextMenuPagePoint(), QPoint(60, 30));

    // The second entry selects the whole page; the page's own selection shows that the command
    // reached it.
    menu->actions().at(1)->trigger();
    menu->close();
    QTRY_VERIFY(evaluate(QStringLiteral("return window.getSelection().toString();")).toString()
                    .contains(QStringLiteral("Меню страницы")));
    // The window's command still runs the window's own handler.
    extra.trigger();
    QVERIFY(extraTriggered);
    m_view->SetZoomFactor(1.0);
}

#include "tst_WebEngineHtmlView.moc"
