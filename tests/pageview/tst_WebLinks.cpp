#include "LocalServer.h"
#include "PageFixture.h"
#include "PageSurface.h"
#include "ShownView.h"
#include "TestRegistry.h"
#include "UrlOpenerSpy.h"

#include <memory>

// Only the user's own link leaves for the browser: a web address reaches it
// when it is the address of the link the user clicked or pressed Enter on,
// and never because a page's script moved there, whatever the user did.
class WebLinksTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onlyTheUsersLinkReachesTheBrowser_data();
    void onlyTheUsersLinkReachesTheBrowser();
    void lateMovesAreThePagesOwn_data();
    void lateMovesAreThePagesOwn();
    void failedHandOffIsReported_data();
    void failedHandOffIsReported();

private:
    // The user's act on a page of body; opened is what must reach the
    // browser, and nothing more within settleMs after.
    void checkWhatReachesTheBrowser(QString body, const QString &act, QStringList opened, int settleMs);

    ShownView m_shown;
};

void WebLinksTest::init()
{
    QVERIFY(m_shown.open());
}

void WebLinksTest::cleanup()
{
    m_shown.close();
}

// Where the pages put their link and their plain text.
static const QPoint OnLink(50, 50);
static const QPoint OnText(50, 350);

void WebLinksTest::onlyTheUsersLinkReachesTheBrowser_data()
{
    // The page's body: {link} is a link to the web address {web}, {text} a
    // paragraph of plain text; {other} is a web address no link of the page
    // has. The user's act: a key pressed in the page, a click on the text or
    // on the link, Enter on the link once it has the focus, or nothing.
    // Expected: what reaches the browser.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QStringList>("opened");
    const QString link = QStringLiteral("{link}");
    const QString text = QStringLiteral("{text}");
    const QStringList none;
    const QStringList web{QStringLiteral("{web}")};

    QTest::newRow("click on a link") << link + text << "click link" << web;
    QTest::newRow("Enter on a focused link") << link + text << "enter on link" << web;
    QTest::newRow("Enter on a focused link to a new window")
        << QStringLiteral("{link target=_blank}") + text << "enter on link" << web;
    QTest::newRow("click on a link to a new window")
        << QStringLiteral("{link target=_blank}") + text << "click link" << web;
    QTest::newRow("key, a script moves on keydown")
        << link + text + "<script>document.onkeydown = function(e) { location.href = '{other}?key=' + e.key; };</script>"
        << "key" << none;
    QTest::newRow("key, a script moves on keyup")
        << link + text + "<script>document.onkeyup = function() { location.href = '{other}'; };</script>"
        << "key" << none;
    QTest::newRow("key, a script moves to the link's own address")
        << link + text + "<script>document.onkeydown = function() { location.href = '{web}'; };</script>"
        << "key" << none;
    QTest::newRow("mouse release on text, a script moves")
        << link + text + "<script>document.onmouseup = function() { location.href = '{other}'; };</script>"
        << "click text" << none;
    QTest::newRow("click on text, a script clicks a hidden link")
        << link + text + "<a id=hidden href='{other}' hidden></a>"
           "<script>document.getElementById('t').onclick = function() { document.getElementById('hidden').click(); };</script>"
        << "click text" << none;
    QTest::newRow("click on text, a script opens a window")
        << link + text + "<script>document.getElementById('t').onclick = function() { window.open('{other}'); };</script>"
        << "click text" << none;
    QTest::newRow("click on a link, its handler moves elsewhere")
        << link + text + "<script>document.getElementById('l').onclick = function() { location.href = '{other}'; return false; };</script>"
        << "click link" << none;
    QTest::newRow("click on a link, its handler changes the address")
        << link + text + "<script>document.getElementById('l').addEventListener('click', function() { this.href = '{other}'; });</script>"
        << "click link" << none;
    QTest::newRow("click on a link, a script follows it again")
        << link + text + "<script>document.getElementById('l').addEventListener('click', function() {"
           " var a = this.href; setTimeout(function() { location.href = a; }, 300); });</script>"
        << "click link" << web;
    QTest::newRow("Enter, a script clicks the link instead")
        << link + text + "<script>document.onkeydown = function(e) { if (e.key === 'Enter') { e.preventDefault();"
           " var a = document.createElement('a'); a.href = '{other}'; a.click(); } };</script>"
        << "enter on link" << none;
    QTest::newRow("click on a form's button")
        << text + "<form action='{web}' style='position:absolute;left:0;top:0'><button id=l"
           " style='width:300px;height:200px'>отправить</button></form>"
        << "click link" << none;
    QTest::newRow("key, a script submits a form")
        << link + text + "<form id=f action='{other}'></form>"
           "<script>document.onkeydown = function() { document.getElementById('f').submit(); };</script>"
        << "key" << none;
    QTest::newRow("a page that refreshes to the web")
        << "<meta http-equiv=refresh content='0;url={other}'>" + link + text << "none" << none;
    QTest::newRow("a script that moves at once") << link + text + "<script>location.href = '{other}';</script>"
                                                 << "none" << none;
}

void WebLinksTest::onlyTheUsersLinkReachesTheBrowser()
{
    QFETCH(QString, body);
    QFETCH(QString, act);
    QFETCH(QStringList, opened);
    checkWhatReachesTheBrowser(body, act, opened, 1500);
}

void WebLinksTest::lateMovesAreThePagesOwn_data()
{
    // As above; the user clicks the link, whose handler keeps the page and
    // goes to the link's own address later, by the script's own timer.
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("later");
    QTest::addColumn<QStringList>("opened");
    const QString link = QStringLiteral("{link}{text}<script>document.getElementById('l').addEventListener('click',"
                                        " function(e) { e.preventDefault(); var a = this.href;"
                                        " setTimeout(function() { %1; }, {later}); });</script>");
    const QString newWindow = link.arg(QStringLiteral("window.open(a)"));
    const QString sameWindow = link.arg(QStringLiteral("location.href = a"));
    const QStringList web{QStringLiteral("{web}")};
    QTest::newRow("a new window soon after") << newWindow << 300 << web;
    QTest::newRow("a new window over a second after") << newWindow << 1500 << QStringList();
    QTest::newRow("the same window soon after") << sameWindow << 300 << web;
    QTest::newRow("the same window seconds after") << sameWindow << 4000 << QStringList();
}

// A link's address reaches the browser from the page's own script only in
// the moment after the user's click, which is still the user's act.
void WebLinksTest::lateMovesAreThePagesOwn()
{
    QFETCH(QString, body);
    QFETCH(int, later);
    QFETCH(QStringList, opened);
    checkWhatReachesTheBrowser(body.replace(QStringLiteral("{later}"), QString::number(later)), QStringLiteral("click link"),
                               opened, later + 1500);
}

void WebLinksTest::checkWhatReachesTheBrowser(QString body, const QString &act, QStringList opened, int settleMs)
{
    LocalServer server;
    QVERIFY(server.isListening());
    const QString web = server.httpAddress(QStringLiteral("/link"));
    const QString other = server.httpAddress(QStringLiteral("/leak"));
    const QString linkStyle = QStringLiteral("position:absolute;left:0;top:0;width:300px;height:200px;display:block");
    body.replace(QStringLiteral("{link target=_blank}"),
                 QStringLiteral("<a id=l href='{web}' target=_blank style='%1'>ссылка</a>").arg(linkStyle))
        .replace(QStringLiteral("{link}"), QStringLiteral("<a id=l href='{web}' style='%1'>ссылка</a>").arg(linkStyle))
        .replace(QStringLiteral("{text}"), QStringLiteral("<p id=t style='position:absolute;left:0;top:300px;"
                                                          "width:300px;height:100px;margin:0'>просто текст</p>"))
        .replace(QStringLiteral("{web}"), web)
        .replace(QStringLiteral("{other}"), other);
    for (QString &address : opened)
        address.replace(QStringLiteral("{web}"), web);
    UrlOpenerSpy browser;
    const QString page = m_shown.fixture().writePage(1, body);
    QVERIFY(PageFixture::navigate(m_shown.view(), page));

    const PageSurface surface(m_shown.view());
    QVERIFY(surface.focus());
    if (act == QLatin1String("click link")) {
        surface.click(OnLink);
    } else if (act == QLatin1String("click text")) {
        surface.click(OnText);
    } else if (act == QLatin1String("key")) {
        surface.moveTo(OnText);
        surface.key(Qt::Key_PageDown);
    } else if (act == QLatin1String("enter on link")) {
        surface.key(Qt::Key_Tab);
        QTRY_COMPARE_WITH_TIMEOUT(PageFixture::evaluate(m_shown.view(),
                                      QStringLiteral("return document.activeElement.id;")).toString(),
                                  QStringLiteral("l"), 10000);
        surface.key(Qt::Key_Return);
    }
    QList<QUrl> expected;
    for (const QString &address : opened)
        expected << QUrl(address);
    if (!expected.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened, expected, 10000);
    // Whatever the page does next, nothing else goes.
    QTest::qWait(settleMs);
    QCOMPARE(browser.opened, expected);
    QCOMPARE(server.log(), QStringList());
}

void WebLinksTest::failedHandOffIsReported_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed address") << true;
    QTest::newRow("clicked link") << false;
}

// When no browser takes the address, the user is told so, not that it opened.
void WebLinksTest::failedHandOffIsReported()
{
    QFETCH(bool, typed);
    LocalServer server;
    QVERIFY(server.isListening());
    const QString web = server.httpAddress(QStringLiteral("/link"));
    const QString failure = QStringLiteral("Не удалось открыть адрес %1 в браузере").arg(web);
    const NoBrowser browser;
    QSignalSpy status(m_shown.view(), &HtmlView::StatusTextChange);
    const auto shown = [&status] {
        QStringList texts;
        for (const QList<QVariant> &text : std::as_const(status))
            texts << text.at(0).toString();
        return texts;
    };
    if (typed) {
        QCOMPARE(m_shown.view()->Navigate(web).error(), failure);
    } else {
        const QString page = m_shown.fixture().writePage(
            1, QStringLiteral("<a href='%1' style='position:absolute;left:0;top:0;width:300px;height:200px;"
                              "display:block'>ссылка</a>").arg(web));
        QVERIFY(PageFixture::navigate(m_shown.view(), page));
        const PageSurface surface(m_shown.view());
        QVERIFY(surface.focus());
        surface.click(OnLink);
        QTRY_VERIFY_WITH_TIMEOUT(shown().contains(failure), 10000);
    }
    QTest::qWait(300);
    const QStringList texts = shown();
    QVERIFY2(!texts.join(QLatin1Char('|')).contains(QStringLiteral("Открыто в браузере")), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(server.log(), QStringList());
}

REGISTER_TEST(WebLinksTest);
#include "tst_WebLinks.moc"
