/*
 * Checks RequestRule::allows, which answers yes or no from three things: the address requested,
 * the kind of request and the address of the document that asks. initTestCase first lays out a
 * small book tree with files inside, above and beside the page's folder, since many answers depend
 * on where a file lies and whether it exists. Each row of the table is then one call, with {dir}
 * replaced in both addresses so that they refer to the same tree.
 */
#include "RequestRule.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Which requests of a page load, on their own: the page's own document, what
// it shows from its own folder, in-memory data; nothing from the network,
// nothing outside its folder, no local file read as data.
class RequestRuleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requestsAreJudged_data();
    void requestsAreJudged();

private:
    // Shared by all rows and filled once; QTemporaryDir deletes the tree when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

Q_DECLARE_METATYPE(RequestRule::Kind)

void RequestRuleTest::initTestCase()
{
    for (const char *name : {"book/Data/uch/1.htm", "book/Data/uch/style.css", "book/Data/uch/img/figure.png",
                             "book/secret.txt", "other/page.htm"}) {
        const QString file = m_dir.filePath(QString::fromLatin1(name));
        // QFile does not create missing folders, so the parents are made first; mkpath also
        // succeeds when they are already there, as for the second file in uch.
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
#ifdef Q_OS_UNIX
    // The pipe lies in the page's own folder under a picture's name, so only its file type can
    // tell it from figure.png.
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("book/Data/uch/pipe.png"))).constData(), 0600), 0);
#endif
}

void RequestRuleTest::requestsAreJudged_data()
{
    // {dir} is the temporary folder; the page shown is book/Data/uch/1.htm
    // unless the row says otherwise.
    QTest::addColumn<QString>("request");
    QTest::addColumn<RequestRule::Kind>("kind");
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("allowed");
    using K = RequestRule::Kind;
    const QString page = QStringLiteral("file://{dir}/book/Data/uch/1.htm");
    QTest::newRow("the page itself") << page << K::Page << page << true;
    // A page request is not bound to the folder of the document shown; the same file asked for as
    // K::Shown is refused further down.
    QTest::newRow("a page elsewhere, opened") << "file://{dir}/other/page.htm" << K::Page << page << true;
    QTest::newRow("a page that is not there") << "file://{dir}/book/Data/uch/2.htm" << K::Page << page << false;
    QTest::newRow("a folder as the page") << "file://{dir}/book/Data/uch" << K::Page << page << false;
    QTest::newRow("its style sheet") << "file://{dir}/book/Data/uch/style.css" << K::Shown << page << true;
    QTest::newRow("its picture below") << "file://{dir}/book/Data/uch/img/figure.png" << K::Shown << page << true;
    // The query and the fragment are not part of the file's path, so this has to find
    // img/figure.png just as the row before does.
    QTest::newRow("picture with a query") << "file://{dir}/book/Data/uch/img/figure.png?x=1#y" << K::Shown << page << true;
    QTest::newRow("file above its folder") << "file://{dir}/book/secret.txt" << K::Shown << page << false;
    QTest::newRow("climbing out") << "file://{dir}/book/Data/uch/../../book/secret.txt" << K::Shown << page << false;
    QTest::newRow("another folder's file") << "file://{dir}/other/page.htm" << K::Shown << page << false;
    QTest::newRow("system file") << "file:///etc/hostname" << K::Shown << page << false;
    // Both addresses share the folder /share on the same host, so a comparison of folders alone
    // would allow this; the foreign host has to decide.
    QTest::newRow("file of another machine") << "file://server/share/x.png" << K::Shown << "file://server/share/1.htm" << false;
    QTest::newRow("page of another machine") << "file://server/share/1.htm" << K::Page << page << false;
    QTest::newRow("file named on this machine") << "file://localhost{dir}/book/Data/uch/style.css" << K::Shown << page << true;
    QTest::newRow("missing file") << "file://{dir}/book/Data/uch/none.png" << K::Shown << page << false;
    // Same file and document as in "its style sheet"; only the kind differs, and K::Read turns the
    // answer to no.
    QTest::newRow("its own file read as data") << "file://{dir}/book/Data/uch/style.css" << K::Read << page << false;
    QTest::newRow("the page read as data") << page << K::Read << page << false;
    QTest::newRow("file shown by the blank page") << "file://{dir}/book/Data/uch/style.css" << K::Shown << "about:blank" << false;
    QTest::newRow("file shown with no page") << "file://{dir}/book/Data/uch/style.css" << K::Shown << "" << false;
    QTest::newRow("file shown by a web page") << "file://{dir}/book/Data/uch/style.css" << K::Shown << "http://{dir}/x" << false;
    QTest::newRow("in-memory picture") << "data:image/png;base64,AAAA" << K::Shown << page << true;
    // In-memory addresses pass even as K::Read, the kind that is refused for local files.
    QTest::newRow("in-memory data read") << "data:text/plain,x" << K::Read << page << true;
    QTest::newRow("blob") << "blob:file:///0c6a" << K::Read << page << true;
    QTest::newRow("blank frame") << "about:blank" << K::Read << page << true;
    QTest::newRow("web picture") << "http://127.0.0.1/x.png" << K::Shown << page << false;
    QTest::newRow("web page") << "https://example.org/" << K::Page << page << false;
    QTest::newRow("web socket") << "ws://127.0.0.1/" << K::Read << page << false;
    QTest::newRow("engine page") << "chrome://settings" << K::Page << page << false;
    // Resources compiled into the program are refused to a page as well, although they involve
    // neither the network nor a file on disk.
    QTest::newRow("resource") << "qrc:/images/app.svg" << K::Shown << page << false;
    QTest::newRow("file transfer") << "ftp://127.0.0.1/x" << K::Shown << page << false;
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe in its folder") << "file://{dir}/book/Data/uch/pipe.png" << K::Shown << page << false;
    QTest::newRow("named pipe as the page") << "file://{dir}/book/Data/uch/pipe.png" << K::Page << page << false;
    QTest::newRow("device as the page") << "file:///dev/zero" << K::Page << page << false;
#endif
}

void RequestRuleTest::requestsAreJudged()
{
    QFETCH(QString, request);
    QFETCH(RequestRule::Kind, kind);
    QFETCH(QString, document);
    QFETCH(bool, allowed);
    const QString dir = m_dir.path();
    // QFETCH makes local copies, so replacing in place changes neither the table nor a later row.
    QCOMPARE(RequestRule::allows(QUrl(request.replace(QStringLiteral("{dir}"), dir)), kind,
                                 QUrl(document.replace(QStringLiteral("{dir}"), dir))),
             allowed);
}

REGISTER_TEST(RequestRuleTest);
#include "tst_RequestRule.moc"
