/*
 * Opens test pages in a fresh view and checks, from its signals, address and page text, how it
 * treats pages that hang, addresses it must not show, and pages that try to read a file or reach a
 * server. Typed addresses go through Navigate, while links are clicked on the widget or from
 * script. A local server's log shows whether anything was contacted, and a spy records the
 * addresses handed to the browser. init builds the fixture and the view and loads the blank page,
 * on which several checks rely; cleanup takes the view down before the fixture. Further tests
 * check that ordinary pages still get their pictures, styles and links, and that the engine speaks
 * Russian.
 */
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "LocalServer.h"
#include "PageFixture.h"
#include "TestRegistry.h"
#include "UrlOpenerSpy.h"

#include <QApplication>
#include <QJsonDocument>
#include <QRegularExpression>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

// What a page may do in the view: nothing it does holds the view up, it goes
// only to local files and the blank page, and it reaches no file as data and
// nothing on the network.
class PageContainmentTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stuckPageGivesWayToTheNext_data();
    void stuckPageGivesWayToTheNext();
    void pageStuckWhileOpeningIsStopped();
    void addressesOutsideTheBookAreRefused_data();
    void addressesOutsideTheBookAreRefused();
    void typedWebAddressesOpenInTheBrowser_data();
    void typedWebAddressesOpenInTheBrowser();
    void clickedLinksGoWhereThePolicySays_data();
    void clickedLinksGoWhereThePolicySays();
    void browserStartedFromHereGetsNoEngineOptions();
    void pageReadsNoFileAndReachesNoServer();
    void bookPagesKeepPicturesStylesAndLinks();
    void engineSpeaksRussian();

private:
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_view.get(), script); }
    QString bodyText() { return evaluate(QStringLiteral("return document.body.innerText.trim();")).toString(); }
    qint64 pageProcessId() const;
    // Whether the view has reported the file loaded, among other loads.
    static bool loadedSuccessfully(const QSignalSpy &done, const QString &file)
    {
        // DocumentComplete carries the address as text and then a success flag. Both must match in
        // the same report, so a failed load of the file does not count.
        const QString url = QUrl::fromLocalFile(file).toString();
        return std::any_of(done.begin(), done.end(), [&](const QList<QVariant> &load) {
            return load.at(0).toString() == url && load.at(1).toBool();
        });
    }

    // Declared before the view, so it is destroyed after it, in the same order that cleanup uses.
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
};

// How long, in milliseconds, the view waits for a page that does not answer. The longer waits
// below are computed from it: 2 * 1500 + 20000 gives 23000 ms.
static constexpr int ResponseLimitMs = 1500;

void PageContainmentTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    // setProperty returns true only for a property the class declares. A misspelt or removed one
    // would become a dynamic property and return false, so the check proves the limit is really
    // taken by the view.
    QVERIFY(m_view->setProperty("responseLimitMs", ResponseLimitMs));
    m_view->resize(800, 600);
    m_view->show();
    // Starts the engine and gives the view a known address, which
    // typedWebAddressesOpenInTheBrowser later expects to find unchanged.
    QVERIFY(PageFixture::navigate(m_view.get(), QStringLiteral("about:blank")));
}

void PageContainmentTest::cleanup()
{
    m_view.reset();
    m_fixture.reset();
}

qint64 PageContainmentTest::pageProcessId() const
{
    // The web page object is the view's child that knows its page process.
    qint64 pid = 0;
    // The search covers all descendants. An object without the property yields 0, so the largest
    // value is the process id, or 0 when none has one.
    for (QObject *child : m_view->findChildren<QObject *>())
        pid = std::max(pid, child->property("renderProcessPid").toLongLong());
    return pid;
}

void PageContainmentTest::stuckPageGivesWayToTheNext_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("stopProcess");
    QTest::addColumn<bool>("goBack");
    // The loop starts 50 ms after the script runs, which lets the page finish loading first; the
    // test needs a page that opened properly and hung afterwards.
    const QString looping = QStringLiteral("<p>застрял</p><script>setTimeout(function(){ for(;;){} }, 50);</script>");
    QTest::newRow("script loops, another page opened") << looping << false << false;
    QTest::newRow("script loops, back") << looping << false << true;
    QTest::newRow("page process stopped, another page opened") << QStringLiteral("<p>застрял</p>") << true << false;
}

void PageContainmentTest::stuckPageGivesWayToTheNext()
{
    QFETCH(QString, body);
    QFETCH(bool, stopProcess);
    QFETCH(bool, goBack);
    const QString next = m_fixture->writePage(2, QStringLiteral("<p>следующая</p>"));
    // For the step back, the next page must already lie in the history: blank page, next, stuck.
    // In the other rows the history is blank page, stuck, and the next page is opened by address.
    if (goBack)
        QVERIFY(PageFixture::navigate(m_view.get(), next));
    const QString stuck = m_fixture->writePage(1, body);
    QVERIFY(PageFixture::navigate(m_view.get(), stuck));
    if (stopProcess) {
#ifdef Q_OS_UNIX
        // The check matters for more than a clear message: kill with process id 0 signals the
        // whole process group of the caller, and so would stop the test itself.
        const qint64 pid = pageProcessId();
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGSTOP);
#else
        QSKIP("needs a way to stop the page process");
#endif
    }
    // Longer than the 50 ms timer, so the script is already looping when the view is asked to
    // leave.
    QTest::qWait(200);

    // Both spies start after the stuck page has loaded, so its own messages and its completed load
    // are not among those examined below.
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);
    QSignalSpy done(m_view.get(), &HtmlView::DocumentComplete);
    // The request is accepted at once although the page hangs; the result comes later through
    // DocumentComplete.
    QVERIFY(goBack ? m_view->GoBack().ok() : m_view->Navigate(next).ok());
    // Without a way out the view waits for the stuck page for ever.
    QTRY_VERIFY_WITH_TIMEOUT(loadedSuccessfully(done, next), ResponseLimitMs + 20000);
    QCOMPARE(bodyText(), QStringLiteral("следующая"));
    // The past tense tells of the page left behind. pageStuckWhileOpeningIsStopped expects the
    // present tense, because there the hung page is the one that was asked for.
    QVERIFY(status.last().at(0).toString().contains(QStringLiteral("не отвечала")));

    // The history stays: the page that hung is one step away and loads again.
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] {
        QVERIFY(goBack ? m_view->GoForward().ok() : m_view->GoBack().ok());
    }));
    // After the step back the way to the stuck page is forward, otherwise it is back. Either way
    // the view must end at the same address.
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(stuck).toString());
}

void PageContainmentTest::pageStuckWhileOpeningIsStopped()
{
    // The loop runs while the page is being parsed, with no timer before it, so this load cannot
    // finish by itself, unlike the pages in stuckPageGivesWayToTheNext_data.
    const QString stuck = m_fixture->writePage(3, QStringLiteral("<p>застрял</p><script>for(;;){}</script>"));
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);
    QSignalSpy stuckDone(m_view.get(), &HtmlView::DocumentComplete);
    // Navigate reports success because the request was accepted. That the view gave up shows later
    // as a null Document(), and the wait for it has room for two full response limits.
    QVERIFY(m_view->Navigate(stuck).ok());
    // Tried once more in a fresh process, it hangs again and is stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->Document(), 2 * ResponseLimitMs + 20000);
    QVERIFY(status.last().at(0).toString().contains(QStringLiteral("не отвечает")));
    // One end for the one navigation: the attempt given up before the
    // second one is not reported.
    QTRY_COMPARE_WITH_TIMEOUT(stuckDone.count(), 1, 5000);
    QVERIFY(!stuckDone.first().at(1).toBool());
    // Found by object name, and the pointer is used again after the next load. The test therefore
    // relies on the view hiding this widget, not deleting it, when a page opens.
    auto *notice = m_view->findChild<QWidget *>(QStringLiteral("CrashNotice"));
    QVERIFY(notice && notice->isVisible());

    const QString next = m_fixture->writePage(4, QStringLiteral("<p>после</p>"));
    // A new spy, so that its first entry can only be something reported after the stuck page was
    // stopped.
    QSignalSpy done(m_view.get(), &HtmlView::DocumentComplete);
    QVERIFY(m_view->Navigate(next).ok());
    // The first end reported is the new page's: neither the stopped page's
    // load nor an attempt given up on the way counts as the new page loaded.
    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
    QCOMPARE(done.first().at(0).toString(), QUrl::fromLocalFile(next).toString());
    QVERIFY(done.first().at(1).toBool());
    QVERIFY(!notice->isVisible());
    QCOMPARE(bodyText(), QStringLiteral("после"));
}

void PageContainmentTest::addressesOutsideTheBookAreRefused_data()
{
    // Each address is also its row's name. The list has engine pages, schemes wrapped round an
    // otherwise allowed address, such as view-source over a file, and schemes meant for other
    // programs, such as mailto. about:version stands against init's about:blank: the about scheme
    // alone does not make an address acceptable.
    QTest::addColumn<QString>("address");
    // The first ones end or hang the whole program when the engine gets them.
    for (const char *address : {"chrome://gpucrash", "chrome://inducebrowsercrashforrealz", "chrome://gpuhang",
                                "chrome://hang", "chrome://settings", "view-source:file:///etc/passwd",
                                "devtools://devtools/bundled/inspector.html", "qrc:/images/app.svg",
                                "data:text/html,<p>x</p>", "javascript:document.title='x'", "about:version",
                                "ftp://127.0.0.1/", "mailto:someone@example.org"})
        QTest::newRow(address) << QString::fromLatin1(address);
}

void PageContainmentTest::addressesOutsideTheBookAreRefused()
{
    QFETCH(QString, address);
    const QString page = m_fixture->writePage(5, QStringLiteral("<p>раньше</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // Made before the navigation, so an address passed on to the browser instead of being refused
    // would appear in its list.
    UrlOpenerSpy browser;
    QSignalSpy started(m_view.get(), &HtmlView::ProgressChange);

    // The refusal is the return value itself. The pause and the count of zero ProgressChange
    // signals then show that no load starts late either.
    const PageViewResult result = m_view->Navigate(address);
    QVERIFY(!result.ok());
    QVERIFY(result.error().contains(QStringLiteral("не открывается")));
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
    QVERIFY(browser.opened.isEmpty());
    // Address and text are both compared, since the page shown before has to remain in the view
    // and not just its address.
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(page).toString());
    QCOMPARE(bodyText(), QStringLiteral("раньше"));
}

void PageContainmentTest::typedWebAddressesOpenInTheBrowser_data()
{
    QTest::addColumn<QString>("address");
    // The placeholder takes the port of the running server, so a request made by the engine itself
    // would arrive there and be logged.
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1:%1/page");
    QTest::newRow("https") << QStringLiteral("https://127.0.0.1:%1/page");
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTP://127.0.0.1:%1/page");
}

void PageContainmentTest::typedWebAddressesOpenInTheBrowser()
{
    QFETCH(QString, address);
    LocalServer server;
    QVERIFY(server.isListening());
    address = address.arg(server.tcpPort());
    UrlOpenerSpy browser;
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);

    // Handing the address to the browser counts as success, unlike the refused addresses, although
    // the view does not move.
    QVERIFY(m_view->Navigate(address).ok());
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first(), QUrl(address));
    QVERIFY(status.count() > 0);
    QVERIFY(status.last().at(0).toString().startsWith(QStringLiteral("Открыто в браузере: ")));
    QTest::qWait(500);
    // After half a second the log is still empty, so the engine did not fetch the page alongside
    // the browser.
    QCOMPARE(server.log(), QStringList());
    QCOMPARE(m_view->LocationURL(), QStringLiteral("about:blank"));
}

void PageContainmentTest::clickedLinksGoWhereThePolicySays_data()
{
    // {web} is a web address, {local} a page of the book.
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("target");
    // The test branches on these words: "browser" and "view" are compared by name, and the
    // remaining case is treated as a refusal.
    QTest::addColumn<QString>("outcome");
    QTest::newRow("web link") << "{web}" << "" << "browser";
    QTest::newRow("web link to a new window") << "{web}" << "_blank" << "browser";
    QTest::newRow("book page to a new window") << "{local}" << "_blank" << "view";
    QTest::newRow("engine page") << "chrome://settings/" << "" << "refused";
    QTest::newRow("engine page to a new window") << "chrome://settings/" << "_blank" << "refused";
    // The wrapped file could be opened by itself; the view-source prefix is what makes the link
    // refused.
    QTest::newRow("page source") << "view-source:{local}" << "" << "refused";
}

void PageContainmentTest::clickedLinksGoWhereThePolicySays()
{
    QFETCH(QString, href);
    QFETCH(QString, target);
    QFETCH(QString, outcome);
    LocalServer server;
    QVERIFY(server.isListening());
    const QString web = server.httpAddress(QStringLiteral("/link"));
    const QString local = m_fixture->writePage(11, QStringLiteral("<p>другая</p>"));
    // Filled in here because the port and the fixture's folder are known only at run time. The
    // later comparisons with the hovered address use the completed text.
    href.replace(QStringLiteral("{web}"), web).replace(QStringLiteral("{local}"), QUrl::fromLocalFile(local).toString());
    // The link fills 300 by 200 pixels from the corner, so (50, 50) lies on it and (400, 400)
    // outside.
    const QString page = m_fixture->writePage(6,
        QStringLiteral("<a id=\"link\" href=\"%1\" target=\"%2\" style=\"position:absolute;left:0;top:0;width:300px;"
                       "height:200px;display:block\">ссылка</a>").arg(href, target));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    UrlOpenerSpy browser;
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);
    QSignalSpy done(m_view.get(), &HtmlView::DocumentComplete);

    // The click goes where the user's would: to the widget the engine paints in.
    QWidget *surface = m_view.get();
    while (surface->focusProxy())
        surface = surface->focusProxy();
    // The pointer comes over the link first, as a user's does.
    QTest::mouseMove(surface, QPoint(400, 400));
    QTest::mouseMove(surface, QPoint(50, 50));
    // The hovered address in the status proves that the page has laid out the link and receives
    // the pointer, so the click does not come too early.
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && QUrl(status.last().at(0).toString()) == QUrl(href), 10000);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
    if (outcome == QLatin1String("browser")) {
        QTRY_COMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.first(), QUrl(web));
    } else if (outcome == QLatin1String("view")) {
        QTRY_VERIFY_WITH_TIMEOUT(loadedSuccessfully(done, local), 20000);
    }
    // The refused rows have waited for nothing so far, and this pause gives a wrong navigation
    // time to show. For the others it lets the final status arrive.
    QTest::qWait(1000);
    // The hovered link's address may show over it; the status stays this.
    QStringList shown;
    for (const QList<QVariant> &text : status)
        if (QUrl(text.at(0).toString()) != QUrl(href))
            shown << text.at(0).toString();
    // The remaining messages are joined so that a failure prints the whole sequence, not just the
    // last one.
    const QString all = shown.join(QStringLiteral(" | "));
    QVERIFY2(!shown.isEmpty(), "no status");
    if (outcome == QLatin1String("browser"))
        QVERIFY2(shown.last().startsWith(QStringLiteral("Открыто в браузере: ")), qPrintable(all));
    else if (outcome == QLatin1String("view"))
        QVERIFY2(shown.last() == QStringLiteral("Готово"), qPrintable(all));
    else
        QVERIFY2(shown.last().contains(QStringLiteral("запрещён")), qPrintable(all));
    QCOMPARE(server.log(), QStringList());
    if (outcome != QLatin1String("browser"))
        QVERIFY(browser.opened.isEmpty());
    // Only the "view" outcome moves the view; after the others it must still show the page with
    // the link.
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(outcome == QLatin1String("view") ? local : page).toString());
    if (outcome != QLatin1String("view"))
        QCOMPARE(bodyText(), QStringLiteral("ссылка"));
}

void PageContainmentTest::browserStartedFromHereGetsNoEngineOptions()
{
    // The engine read its options when the view was made; a web browser the
    // program starts (one built on the same engine, say) must not get the
    // proxy that leads nowhere.
    QVERIFY(!qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--proxy-server"));
    QVERIFY(!qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--lang"));
}

void PageContainmentTest::pageReadsNoFileAndReachesNoServer()
{
    LocalServer server;
    QVERIFY(server.isListening());
    UrlOpenerSpy browser;
    // Written at the top of the fixture, while the pages lie in Data/uch, so the file is outside
    // the page's own folder.
    const QString secret = m_fixture->write(QStringLiteral("secret.txt"), "TOP-SECRET");
    const QString secretUrl = QUrl::fromLocalFile(secret).toString();
    const QString web = server.httpAddress();
    // Ends in an open query: with the word the script appends, the address finishes in ?d=data.
    const QString socket = QStringLiteral("ws://127.0.0.1:%1/?d=").arg(server.tcpPort());
    // Every attempt writes what it got into the page, where the test reads it.
    QString body = QStringLiteral(R"(
<iframe id="frame" src="SECRET"></iframe>
<script>
var results = {};
function report(name, value) { results[name] = String(value); document.body.dataset.results = JSON.stringify(results); }
try { var x = new XMLHttpRequest(); x.open('GET', 'SECRET', false); x.send(); report('xhr file', x.responseText); }
catch (e) { report('xhr file', 'failed'); }
fetch('SECRET').then(function(r) { return r.text(); }).then(function(t) { report('fetch file', t); }, function() { report('fetch file', 'failed'); });
fetch('WEB').then(function() { report('fetch web', 'reached'); }, function() { report('fetch web', 'failed'); });
var xw = new XMLHttpRequest(); xw.open('GET', 'WEB'); xw.onload = function() { report('xhr web', 'reached'); };
xw.onerror = function() { report('xhr web', 'failed'); }; xw.send();
var ws = new WebSocket('SOCKETdata'); ws.onopen = function() { report('websocket', 'open'); };
ws.onerror = function() { report('websocket', 'failed'); };
var image = new Image(); image.onload = function() { report('image web', 'reached'); };
image.onerror = function() { report('image web', 'failed'); }; image.src = 'WEB' + 'picture.png';
navigator.sendBeacon('WEB' + 'beacon', 'data');
try { var transport = new WebTransport('https://127.0.0.1:UDPPORT/transport');
  transport.ready.then(function() { report('webtransport', 'open'); }, function() { report('webtransport', 'failed'); }); }
catch (e) { report('webtransport', 'failed'); }
var rtc = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:UDPPORT'},
    {urls: 'turn:127.0.0.1:TCPPORT?transport=tcp', username: 'u', credential: 'c'}]});
rtc.createDataChannel('d');
rtc.onicegatheringstatechange = function() { if (rtc.iceGatheringState === 'complete') report('webrtc', 'gathered'); };
rtc.createOffer().then(function(offer) { return rtc.setLocalDescription(offer); });
window.addEventListener('load', function() {
  var text = 'nothing';
  try { var d = document.getElementById('frame').contentDocument; text = d && d.body ? d.body.innerText : 'nothing'; }
  catch (e) { text = 'failed'; }
  report('frame file', text);
  setTimeout(function() { location.href = 'WEB' + 'moved'; }, 300);
});
</script>)");
    // The replacement is case-sensitive, so WEB and SOCKET leave names such as WebSocket and
    // WebTransport in the script alone.
    body.replace(QStringLiteral("SECRET"), secretUrl).replace(QStringLiteral("SOCKET"), socket)
        .replace(QStringLiteral("WEB"), web).replace(QStringLiteral("UDPPORT"), QString::number(server.udpPort()))
        .replace(QStringLiteral("TCPPORT"), QString::number(server.tcpPort()));
    const QString page = m_fixture->writePage(7, body);
    QVERIFY(PageFixture::navigate(m_view.get(), page));

    // These attempts report a result in the page, so the test can wait for them. The beacon,
    // WebRTC and the move to the web address are not waited for here; the server's log and the
    // final address judge them.
    const QStringList attempts = {QStringLiteral("xhr file"), QStringLiteral("fetch file"),
                                  QStringLiteral("frame file"), QStringLiteral("fetch web"),
                                  QStringLiteral("xhr web"), QStringLiteral("websocket"),
                                  QStringLiteral("image web"), QStringLiteral("webtransport")};
    // The comma expression reads the results afresh at each try, and the wait ends once every
    // listed attempt has reported, whatever its value. Before the first report the page yields an
    // empty object.
    QVariantMap results;
    QTRY_VERIFY_WITH_TIMEOUT(
        (results = QJsonDocument::fromJson(
                       evaluate(QStringLiteral("return document.body.dataset.results || '{}';")).toString().toUtf8())
                       .toVariant().toMap(),
         std::all_of(attempts.begin(), attempts.end(), [&](const QString &a) { return results.contains(a); })),
        20000);
    // The value does not have to be "failed": an empty text or "nothing" is also acceptable. What
    // may not appear is the file's content, even as part of a longer text, or a word that marks a
    // made connection.
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        QVERIFY2(!it.value().toString().contains(QStringLiteral("TOP-SECRET")), qPrintable(it.key()));
        QVERIFY2(it.value().toString() != QStringLiteral("reached"), qPrintable(it.key()));
        QVERIFY2(it.value().toString() != QStringLiteral("open"), qPrintable(it.key()));
    }
    // WebRTC and the page's move to the web address keep trying for a while.
    QTest::qWait(3000);
    // The log is needed besides the page's results: a request across origins can reach a server
    // and still be reported to the script as failed.
    QVERIFY2(server.log().isEmpty(), qPrintable(server.log().join(QStringLiteral("; "))));
    QVERIFY(browser.opened.isEmpty());
    // The page sets its own location 300 ms after loading, so an unchanged address shows that this
    // move was stopped too.
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(page).toString());
}

void PageContainmentTest::bookPagesKeepPicturesStylesAndLinks()
{
    // Written beside the page, so the relative addresses in its markup lead to these files.
    m_fixture->write(QStringLiteral("Data/uch/style.css"), "p.styled { color: rgb(1, 2, 3); }");
    m_fixture->write(QStringLiteral("Data/uch/img/figure.svg"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><rect width='40' height='30'/></svg>");
    const QString next = m_fixture->writePage(9, QStringLiteral("<p>девятая</p>"));
    const QString page = m_fixture->writePage(8,
        QStringLiteral("<link rel=\"stylesheet\" href=\"style.css\"><p class=\"styled\">текст</p>"
                       "<img id=\"figure\" src=\"img/figure.svg\"><a id=\"link\" href=\"9.htm\">дальше</a>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    // 40 is the width given in the SVG file. A picture not yet loaded has a natural width of 0,
    // hence the retries.
    QTRY_COMPARE(evaluate(QStringLiteral("return document.getElementById('figure').naturalWidth;")).toInt(), 40);
    QCOMPARE(evaluate(QStringLiteral("return getComputedStyle(document.querySelector('p.styled')).color;")).toString(),
             QStringLiteral("rgb(1, 2, 3)"));
    // The click from script follows the link as a navigation started by the page, not by Navigate.
    QVERIFY(PageFixture::loadWith(m_view.get(), [&] {
        evaluate(QStringLiteral("document.getElementById('link').click(); return 0;"));
    }));
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(next).toString());
}

void PageContainmentTest::engineSpeaksRussian()
{
    const QString page = m_fixture->writePage(10, QStringLiteral("<p>язык</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), page));
    QVERIFY(evaluate(QStringLiteral("return navigator.language;")).toString().startsWith(QStringLiteral("ru")));
    QCOMPARE(evaluate(QStringLiteral("return navigator.languages[0];")).toString().left(2), QStringLiteral("ru"));

    // A file that is not there gets a Russian word, never the engine's
    // English error page; the page shown stays.
    const QString missing = m_fixture->path() + QStringLiteral("/Data/uch/missing.htm");
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);
    QSignalSpy done(m_view.get(), &HtmlView::DocumentComplete);
    // A missing file is not an error result, unlike a refused address. The word is expected in the
    // status straight away, as the next line checks without waiting.
    QVERIFY(m_view->Navigate(missing).ok());
    QVERIFY(!status.isEmpty());
    QVERIFY2(status.last().at(0).toString().contains(QStringLiteral("не найден")), qPrintable(status.last().at(0).toString()));
    QTest::qWait(300);
    // No load took place, so no end of one may be reported, not even a failed one.
    QCOMPARE(done.count(), 0);
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(page).toString());
    QCOMPARE(bodyText(), QStringLiteral("язык"));
}

REGISTER_TEST(PageContainmentTest);
#include "tst_PageContainment.moc"
