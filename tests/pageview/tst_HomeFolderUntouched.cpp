#include "FreshHome.h"
#include "PageFixture.h"
#include "PageSurface.h"
#include "ShownView.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDirIterator>
#include <QTimer>

#include <algorithm>
#include <memory>

// The home folder of this run: fresh and empty, before the engine starts.
static const FreshHome home;

// Files and folders left in the home folder, but the system's font and
// graphics-driver caches (which are not the program's).
static QStringList leftInHome()
{
    static const QStringList systemCaches{QStringLiteral(".cache"), QStringLiteral(".cache/fontconfig"),
                                          QStringLiteral(".cache/mesa_shader_cache")};
    QStringList left;
    QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = QDir(home.path()).relativeFilePath(it.next());
        const bool system = std::any_of(systemCaches.begin(), systemCaches.end(), [&](const QString &cache) {
            return entry == cache || (cache != QLatin1String(".cache") && entry.startsWith(cache + QLatin1Char('/')));
        });
        if (!system)
            left << entry;
    }
    return left;
}

// Nothing a page does writes into the home folder: no storage of its own, no
// file chooser (which remembers its folder in a settings file), no download.
class HomeFolderUntouchedTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageLeavesTheHomeFolderEmpty_data();
    void pageLeavesTheHomeFolderEmpty();

private:
    ShownView m_shown;
};

void HomeFolderUntouchedTest::init()
{
    QVERIFY(m_shown.open());
}

void HomeFolderUntouchedTest::cleanup()
{
    m_shown.close();
    // Whatever the view kept while it lived goes with it.
    QVERIFY2(leftInHome().isEmpty(), qPrintable(leftInHome().join(QStringLiteral(", "))));
}

void HomeFolderUntouchedTest::pageLeavesTheHomeFolderEmpty_data()
{
    // A page's body, whose element #target covers the top of the page and
    // is clicked by the user, and a script that says when the page is done by
    // setting the body's data-done.
    QTest::addColumn<QString>("body");
    QTest::newRow("local storage") << QStringLiteral(
        "<script>localStorage.setItem('k', 'x'.repeat(100000)); sessionStorage.setItem('k', 'x');"
        " document.body.dataset.done = 1;</script>");
    QTest::newRow("cache storage") << QStringLiteral(
        "<script>caches.open('c').then(function(c) { return c.put(new Request('x'), new Response('x'.repeat(100000))); })"
        ".then(function() { document.body.dataset.done = 1; }, function() { document.body.dataset.done = 1; });</script>");
    QTest::newRow("IndexedDB") << QStringLiteral(
        "<script>var r = indexedDB.open('d', 1); r.onupgradeneeded = function() { r.result.createObjectStore('s'); };"
        " r.onsuccess = function() { var t = r.result.transaction('s', 'readwrite');"
        " t.objectStore('s').put('x'.repeat(100000), 'k'); t.oncomplete = function() { document.body.dataset.done = 1; }; };"
        " r.onerror = function() { document.body.dataset.done = 1; };</script>");
    QTest::newRow("file system access") << QStringLiteral(
        "<script>navigator.storage.getDirectory().then(function(d) { return d.getFileHandle('f', {create: true}); })"
        ".then(function() { document.body.dataset.done = 1; }, function() { document.body.dataset.done = 1; });</script>");
    QTest::newRow("cookie") << QStringLiteral(
        "<script>document.cookie = 'k=v; max-age=100000'; document.body.dataset.done = 1;</script>");
    QTest::newRow("file chooser on a click") << QStringLiteral(
        "<input id=target type=file style='position:absolute;left:0;top:0;width:300px;height:200px'>"
        "<script>document.body.dataset.done = 1;</script>");
    QTest::newRow("file chooser a script opens") << QStringLiteral(
        "<input id=f type=file><p id=target style='position:absolute;left:0;top:0;width:300px;height:200px'>текст</p>"
        "<script>document.getElementById('target').onclick = function() { document.getElementById('f').click(); };"
        " document.body.dataset.done = 1;</script>");
    QTest::newRow("download link") << QStringLiteral(
        "<a id=target download='x.txt' href='data:text/plain,x' style='position:absolute;left:0;top:0;width:300px;"
        "height:200px;display:block'>скачать</a><script>document.body.dataset.done = 1;</script>");
    QTest::newRow("download a script starts") << QStringLiteral(
        "<p id=target style='position:absolute;left:0;top:0;width:300px;height:200px'>текст</p><script>"
        "document.getElementById('target').onclick = function() { var a = document.createElement('a');"
        " a.href = URL.createObjectURL(new Blob(['x'])); a.download = 'y.txt'; document.body.appendChild(a); a.click(); };"
        " document.body.dataset.done = 1;</script>");
}

void HomeFolderUntouchedTest::pageLeavesTheHomeFolderEmpty()
{
    QFETCH(QString, body);
    const QString page = m_shown.fixture().writePage(1, body);
    QVERIFY(PageFixture::navigate(m_shown.view(), page));
    QTRY_COMPARE_WITH_TIMEOUT(
        PageFixture::evaluate(m_shown.view(), QStringLiteral("return document.body.dataset.done || '';")).toString(),
        QStringLiteral("1"), 10000);
    const PageSurface surface(m_shown.view());
    QVERIFY(surface.focus());
    // A file chooser that comes up is closed, as a user would close it; it
    // writes its settings then.
    bool chooserShown = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            chooserShown = true;
            dialog->close();
        }
    });
    closer.start(200);
    surface.click(QPoint(50, 50));
    QTest::qWait(2000);
    closer.stop();
    QVERIFY(!chooserShown);
    QVERIFY2(leftInHome().isEmpty(), qPrintable(leftInHome().join(QStringLiteral(", "))));
}

REGISTER_TEST(HomeFolderUntouchedTest);
#include "tst_HomeFolderUntouched.moc"
