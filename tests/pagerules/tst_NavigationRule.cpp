/*
 * Feeds tables of addresses to NavigationRule::decide and decideNewWindow and compares the Outcome
 * each returns. QtTest runs initTestCase once, before the first row, to put a page, a folder and,
 * on Unix, a named pipe into a temporary folder. The _data slots then supply rows to the slots of
 * the same name, and address() turns the {dir} in a row into that folder just before the call. No
 * view or engine is started.
 */
#include "NavigationRule.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Where a page may go, on its own: local pages and the blank page in the
// main frame, a web link only when the user clicked it, frames only with
// what the page makes itself; a local address that is no readable file is
// refused with its reason.
class NavigationRuleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void navigationsAreJudged_data();
    void navigationsAreJudged();
    void newWindowsGoWhereTheLinkWould_data();
    void newWindowsGoWhereTheLinkWould();

private:
    QUrl address(QString text) const { return QUrl(text.replace(QStringLiteral("{dir}"), m_dir.path())); }

    QTemporaryDir m_dir;
};

// QtTest carries column values by their meta type, so addColumn and QFETCH need this before they
// are used with Outcome.
Q_DECLARE_METATYPE(NavigationRule::Outcome)

void NavigationRuleTest::initTestCase()
{
    QFile page(m_dir.filePath(QStringLiteral("1.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<p>x</p>");
    // The folder bears a page's suffix, so a check of the name alone would take it for a page.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.htm")));
#ifdef Q_OS_UNIX
    // Opening a pipe for reading blocks until a writer comes, and none ever does here, so a rule
    // that tried the file by opening it could hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.htm"))).constData(), 0600), 0);
#endif
}

void NavigationRuleTest::navigationsAreJudged_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("linkClicked");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<NavigationRule::Outcome>("outcome");
    using O = NavigationRule::Outcome;
    const QString page = QStringLiteral("file://{dir}/1.htm");
    const QString web = QStringLiteral("http://127.0.0.1/x");
    QTest::newRow("local page") << page << false << true << O::Follow;
    QTest::newRow("local page by a link") << page << true << true << O::Follow;
    QTest::newRow("blank page") << "about:blank" << false << true << O::Follow;
    QTest::newRow("missing page") << "file://{dir}/2.htm" << true << true << O::NotAPage;
    QTest::newRow("folder") << "file://{dir}/folder.htm" << false << true << O::NotAPage;
    // The host is "server", so the path is not one on this machine, even though the scheme is
    // file.
    QTest::newRow("page of another machine") << "file://server/share/1.htm" << true << true << O::NotAPage;
    QTest::newRow("device") << "file:///dev/zero" << false << true << O::NotAPage;
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe") << "file://{dir}/pipe.htm" << false << true << O::NotAPage;
#endif
    // The next three rows differ only in the click and the frame: a click in the main frame gives
    // ToBrowserIfClicked, the same click in a frame Drop, and no click in the main frame Refuse.
    QTest::newRow("followed web link") << web << true << true << O::ToBrowserIfClicked;
    QTest::newRow("web link in a frame") << web << true << false << O::Drop;
    QTest::newRow("script's move to the web") << web << false << true << O::Refuse;
    // "http:x" parses with the scheme http and the path "x" but an empty host, so the scheme and a
    // click are not enough.
    QTest::newRow("web without a host, followed") << "http:x" << true << true << O::Refuse;
    QTest::newRow("engine page") << "chrome://settings" << true << true << O::Refuse;
    QTest::newRow("page source") << "view-source:" + page << true << true << O::Refuse;
    QTest::newRow("data page") << "data:text/html,x" << false << true << O::Refuse;
    QTest::newRow("local file in a frame") << page << false << false << O::Drop;
    QTest::newRow("local file in a frame, followed") << page << true << false << O::Drop;
    QTest::newRow("web page in a frame") << web << false << false << O::Drop;
    QTest::newRow("engine page in a frame") << "chrome://settings" << false << false << O::Drop;
    QTest::newRow("blank frame") << "about:blank" << false << false << O::Follow;
    // The same address is refused in the main frame by the "data page" row.
    QTest::newRow("in-memory frame") << "data:text/html,x" << false << false << O::Follow;
    QTest::newRow("blob frame") << "blob:file:///0c6a" << false << false << O::Follow;
}

void NavigationRuleTest::navigationsAreJudged()
{
    QFETCH(QString, url);
    QFETCH(bool, linkClicked);
    QFETCH(bool, mainFrame);
    QFETCH(NavigationRule::Outcome, outcome);
    QCOMPARE(NavigationRule::decide(address(url), linkClicked, mainFrame), outcome);
}

void NavigationRuleTest::newWindowsGoWhereTheLinkWould_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<NavigationRule::Outcome>("outcome");
    using O = NavigationRule::Outcome;
    QTest::newRow("web") << "https://example.org/" << O::ToBrowserIfClicked;
    QTest::newRow("local page") << "file://{dir}/1.htm" << O::Follow;
    QTest::newRow("missing page") << "file://{dir}/2.htm" << O::NotAPage;
    QTest::newRow("folder") << "file://{dir}/folder.htm" << O::NotAPage;
    // Unlike decide in the main frame, which follows the blank page, a new window for it is
    // refused.
    QTest::newRow("blank") << "about:blank" << O::Refuse;
    QTest::newRow("engine page") << "chrome://settings" << O::Refuse;
}

void NavigationRuleTest::newWindowsGoWhereTheLinkWould()
{
    QFETCH(QString, url);
    QFETCH(NavigationRule::Outcome, outcome);
    QCOMPARE(NavigationRule::decideNewWindow(address(url)), outcome);
}

REGISTER_TEST(NavigationRuleTest);
#include "tst_NavigationRule.moc"
