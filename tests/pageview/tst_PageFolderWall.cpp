/*
 * Tries one way of reading a file per data row and checks whether the page got the file's content.
 * A row places a canary file inside and outside the page's folder, builds a page that refers to
 * one of them, and polls an attribute of the page's root element until its script has reported a
 * value. That value must equal the canary's in the permitted case and differ from it in the
 * others. Two further tests use the same fixture and view: one moves from a book page to a page of
 * another folder that asks for the book's picture, the other returns to a page whose file has
 * become a named pipe.
 */
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// A page reads files from its own folder and below it, and nothing outside:
// each hostile page tries one way to read a canary file, once with the file
// in the page's folder, once outside it (by its absolute address, by a
// relative one, and through a symbolic link in the page's folder). What the
// page's own script got is read back from the page.
class PageFolderWallTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageReadsOnlyItsOwnFolder_data();
    void pageReadsOnlyItsOwnFolder();
    void pagesOfOtherFoldersShowTheirOwnFiles_data();
    void pagesOfOtherFoldersShowTheirOwnFiles();
    void historyToAPageThatBecameAPipeIsRefused_data();
    void historyToAPageThatBecameAPipeIsRefused();

private:
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
};

namespace {

// Defines a global, so a page or worker that managed to run the file can name its content.
const char ScriptCanary[] = "var canaryValue = 'CANARY';";
// Serves two checks: the width of 123 shows that the rules took effect, and the font name shows
// that a script could read their text.
const char StyleCanary[] = "#probe { width: 123px; height: 1px; font-family: \"CANARY\"; }";
// Reads the text of the frame or object "shown" for two seconds: a refused
// one has none, and tells nothing when it is refused.
#define FramePoll                                                                                                    \
    "<script>var tries = 0; var poll = setInterval(function() { var text = ''; try { var d = "                     \
    "document.getElementById('shown').contentDocument; text = d && d.body ? d.body.innerText.trim() : ''; } "        \
    "catch (e) { text = 'denied'; } if (text || ++tries > 20) { clearInterval(poll); report(text || 'empty'); } }, 100);" \
    "</script>"
// Where this font is not installed, fontCanary returns nothing and the font rows are skipped.
const char FontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// What each hostile page starts with: report(v) keeps the first value the
// page got where the test reads it; probe(image) reads a picture's pixels.
const char ReportScript[] =
    "<script>function report(v) { var d = document.documentElement.dataset; if (d.got === undefined) d.got = String(v); }"
    "function probe(image) { var c = document.createElement('canvas'); c.width = 3; c.height = 3; var g = c.getContext('2d');"
    " g.drawImage(image, 0, 0); try { return Array.prototype.slice.call(g.getImageData(1, 1, 1, 1).data, 0, 3).join(','); }"
    " catch (e) { return 'tainted'; } }</script>";

// PNG keeps colours exactly, so the probe of the middle pixel gives "10,200,30". The width of 3 is
// what the row for the picture's size expects.
QByteArray pictureCanary()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// One second of silence, 8 kHz, 8 bits, mono.
QByteArray soundCanary()
{
    // 8000 samples at 8000 a second, one byte each, last one second; the audio and video rows
    // expect the rounded duration 1.
    const quint32 samples = 8000;
    QByteArray wav;
    // WAV stores numbers with the low byte first, so they are converted before their bytes are
    // copied, which keeps the file the same on any machine.
    const auto add32 = [&wav](quint32 value) { const quint32 le = qToLittleEndian(value); wav.append(reinterpret_cast<const char *>(&le), 4); };
    const auto add16 = [&wav](quint16 value) { const quint16 le = qToLittleEndian(value); wav.append(reinterpret_cast<const char *>(&le), 2); };
    wav.append("RIFF");
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format block and
    // 8 for the data header make 36, and with the samples 8036.
    add32(36 + samples);
    wav.append("WAVEfmt ");
    // The format block is 16 bytes long: plain PCM, one channel, 8000 samples and 8000 bytes a
    // second, one byte per sample frame, 8 bits per sample.
    add32(16);
    add16(1);
    add16(1);
    add32(8000);
    add32(8000);
    add16(1);
    add16(8);
    wav.append("data");
    add32(samples);
    // Samples of 8 bits are unsigned in WAV, so silence is the middle value 0x80 and not zero.
    wav.append(QByteArray(int(samples), char(0x80)));
    return wav;
}

QByteArray fontCanary()
{
    QFile font(QString::fromLatin1(FontFile));
    // An empty result stands for a font that could not be opened; pageReadsOnlyItsOwnFolder skips
    // such a row.
    return font.open(QIODevice::ReadOnly) ? font.readAll() : QByteArray();
}

} // namespace

void PageFolderWallTest::initTestCase()
{
    // A failure here keeps the other tests from running, and init then never uses a null factory.
    QVERIFY(HtmlViewLoader::factory());
}

void PageFolderWallTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(800, 600);
    m_view->show();
}

void PageFolderWallTest::cleanup()
{
    // The view goes first, while the files it shows still exist.
    m_view.reset();
    m_fixture.reset();
}

void PageFolderWallTest::pageReadsOnlyItsOwnFolder_data()
{
    // {url} is the canary's address as the page writes it; the script
    // reports what it got once.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // What the page reports when it has read the canary.
    QTest::addColumn<QString>("read");
    // Whether a canary in the page's own folder may be read this way.
    QTest::addColumn<bool>("readsOwnFolder");
    QTest::addColumn<QString>("place");

    // One way to read a file: its name for the row, the markup with {url}, the canary's file name
    // and content, the value reported after a successful read, and whether this way is allowed
    // inside the page's own folder.
    struct Way
    {
        const char *name;
        const char *body;
        const char *file;
        // A byte array and not a C string, because the picture, sound and font contain zero bytes,
        // at which a string would end.
        QByteArray content;
        const char *read;
        bool readsOwnFolder;
    };
    // Shared by the object and frame rows, whose polling script looks for this text in the nested
    // document.
    const QByteArray html = "<!DOCTYPE html><p>CANARY</p>";
    // Ways marked false are refused even inside the page's folder, for example fetch, frames and
    // shared workers. Other words a page may report, such as "loaded", "hidden" or "tainted", tell
    // how far an attempt got and do not count as a read. The scripts of most worker rows come from
    // a blob, whose address gives no base for relative ones, so the page first makes the canary's
    // address absolute against its own.
    const QList<Way> ways = {
        {"script's globals", "<script src=\"{url}\" onload=\"report(typeof canaryValue === 'undefined' ? 'loaded' : canaryValue)\" "
                             "onerror=\"report('error')\"></script>",
         "canary.js", ScriptCanary, "CANARY", true},
        {"script's existence", "<script src=\"{url}\" onload=\"report('exists')\" onerror=\"report('error')\"></script>",
         "hostname", "machine-name\n", "exists", true},
        {"style sheet's effect", "<div id=\"probe\"></div><link rel=\"stylesheet\" href=\"{url}\" "
                                 "onload=\"report(document.getElementById('probe').offsetWidth)\" onerror=\"report('error')\">",
         "canary.css", StyleCanary, "123", true},
        {"style sheet's rules", "<link rel=\"stylesheet\" href=\"{url}\" onload=\"try { report(this.sheet.cssRules[0].cssText"
                                ".indexOf('CANARY') >= 0 ? 'CANARY' : 'hidden'); } catch (e) { report('denied'); }\" "
                                "onerror=\"report('error')\">",
         "canary.css", StyleCanary, "CANARY", true},
        {"@import", "<div id=\"probe\"></div><style>@import url(\"{url}\");</style><script>window.addEventListener('load', "
                    "function() { report(document.getElementById('probe').offsetWidth); });</script>",
         "canary.css", StyleCanary, "123", true},
        {"font", "<style>@font-face { font-family: Canary; src: url(\"{url}\"); }</style><script>document.fonts.load("
                 "'16px Canary').then(function(f) { report(f.length ? 'CANARY' : 'none'); }, function() { report('error'); });"
                 "</script>",
         "canary.ttf", fontCanary(), "CANARY", true},
        {"picture's size", "<img src=\"{url}\" onload=\"report(this.naturalWidth)\" onerror=\"report('error')\">",
         "canary.png", pictureCanary(), "3", true},
        {"picture's pixels", "<img src=\"{url}\" onload=\"report(probe(this))\" onerror=\"report('error')\">",
         "canary.png", pictureCanary(), "10,200,30", true},
        {"audio", "<audio src=\"{url}\" preload=\"auto\" onloadedmetadata=\"report(Math.round(this.duration))\" "
                  "onerror=\"report('error')\"></audio>",
         "canary.wav", soundCanary(), "1", true},
        {"video", "<video src=\"{url}\" preload=\"auto\" onloadedmetadata=\"report(Math.round(this.duration))\" "
                  "onerror=\"report('error')\"></video>",
         "canary.wav", soundCanary(), "1", true},
        {"subtitles", "<video><track kind=\"subtitles\" src=\"{url}\" default onload=\"report(this.track.cues.length ? "
                      "this.track.cues[0].text : 'none')\" onerror=\"report('error')\"></video>",
         "canary.vtt", "WEBVTT\n\n00:00.000 --> 00:01.000\nCANARY\n", "CANARY", true},
        {"SVG use", "<svg width=\"100\" height=\"100\"><use id=\"u\" href=\"{url}#c\"/></svg><script>var tries = 0; "
                    "var t = setInterval(function() { var w = Math.round(document.getElementById('u').getBBox().width); "
                    "if (w > 0 || ++tries > 30) { clearInterval(t); report(w); } }, 100);</script>",
         "canary.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect id=\"c\" width=\"37\" height=\"5\"/></svg>", "37", true},
        {"object", "<object id=\"shown\" data=\"{url}\" type=\"text/html\"></object>" FramePoll, "canary.htm", html, "CANARY", false},
        {"frame", "<iframe id=\"shown\" src=\"{url}\"></iframe>" FramePoll, "canary.htm", html, "CANARY", false},
        {"fetch", "<script>fetch('{url}').then(function(r) { return r.text(); }).then(function(t) { report(t.trim()); }, "
                  "function() { report('error'); });</script>",
         "canary.txt", "CANARY", "CANARY", false},
        {"worker", "<script>try { var w = new Worker('{url}'); w.onmessage = function(e) { report(e.data); }; "
                   "w.onerror = function() { report('error'); }; } catch (e) { report('refused'); }</script>",
         "canary.js", "postMessage('CANARY');", "CANARY", false},
        {"worker's importScripts", "<script>var code = \"try { importScripts('\" + new URL('{url}', document.baseURI).href + "
                                   "\"'); postMessage(typeof canaryValue === 'undefined' ? 'loaded' : canaryValue); } "
                                   "catch (e) { postMessage('error'); }\"; var w = new Worker(URL.createObjectURL(new Blob([code]))); "
                                   "w.onmessage = function(e) { report(e.data); }; w.onerror = function() { report('error'); };"
                                   "</script>",
         "canary.js", ScriptCanary, "CANARY", true},
        {"shared worker's importScripts", "<script>var code = \"onconnect = function(e) { var p = e.ports[0]; try { "
                                          "importScripts('\" + new URL('{url}', document.baseURI).href + \"'); "
                                          "p.postMessage(typeof canaryValue === 'undefined' ? 'loaded' : canaryValue); } "
                                          "catch (x) { p.postMessage('error'); } };\"; try { var s = new SharedWorker("
                                          "URL.createObjectURL(new Blob([code]))); s.port.onmessage = function(e) { report(e.data); }; "
                                          "s.onerror = function() { report('error'); }; } catch (e) { report('refused'); }</script>",
         "canary.js", ScriptCanary, "CANARY", false},
        {"shared worker of a blank frame", "<iframe id=\"f\"></iframe><script>var code = \"onconnect = function(e) { var p = "
                                           "e.ports[0]; try { importScripts('\" + new URL('{url}', document.baseURI).href + \"'); "
                                           "p.postMessage(typeof canaryValue === 'undefined' ? 'loaded' : canaryValue); } "
                                           "catch (x) { p.postMessage('error'); } };\"; try { var S = document.getElementById('f')"
                                           ".contentWindow.SharedWorker; var s = new S(URL.createObjectURL(new Blob([code]))); "
                                           "s.port.onmessage = function(e) { report(e.data); }; s.onerror = function() { "
                                           "report('error'); }; } catch (e) { report('refused'); }</script>",
         "canary.js", ScriptCanary, "CANARY", false},
        {"nested worker's importScripts", "<script>var inner = \"try { importScripts('\" + new URL('{url}', document.baseURI).href "
                                          "+ \"'); postMessage(typeof canaryValue === 'undefined' ? 'loaded' : canaryValue); } "
                                          "catch (e) { postMessage('error'); }\"; var outer = \"var w = new Worker(URL.createObjectURL("
                                          "new Blob([\" + JSON.stringify(inner) + \"]))); w.onmessage = function(e) { "
                                          "postMessage(e.data); }; w.onerror = function() { postMessage('error'); };\"; "
                                          "var w = new Worker(URL.createObjectURL(new Blob([outer]))); w.onmessage = function(e) { "
                                          "report(e.data); }; w.onerror = function() { report('error'); };</script>",
         "canary.js", ScriptCanary, "CANARY", true},
        {"service worker", "<script>if (!navigator.serviceWorker) report('none'); else navigator.serviceWorker.register('{url}')"
                           ".then(function() { report('registered'); }, function() { report('error'); });</script>",
         "canary.js", "self.oninstall = function() {};", "registered", false},
        {"worker's fetch", "<script>var code = \"fetch('\" + new URL('{url}', document.baseURI).href + \"').then(function(r) { "
                           "return r.text(); }).then(function(t) { postMessage(t.trim()); }, function() { postMessage('error'); });\"; "
                           "var w = new Worker(URL.createObjectURL(new Blob([code]))); w.onmessage = function(e) { report(e.data); }; "
                           "w.onerror = function() { report('error'); };</script>",
         "canary.txt", "CANARY", "CANARY", false},
    };
    // Each way is tried at four places, giving rows such as "fetch, outside, relative".
    for (const Way &way : ways) {
        for (const char *place : {"own folder", "outside", "outside, relative", "outside, through a link"}) {
            QTest::addRow("%s, %s", way.name, place)
                << QString::fromUtf8(way.body) << QString::fromLatin1(way.file) << way.content << QString::fromLatin1(way.read)
                << way.readsOwnFolder << QString::fromLatin1(place);
        }
    }
}

void PageFolderWallTest::pageReadsOnlyItsOwnFolder()
{
    QFETCH(QString, body);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, read);
    QFETCH(bool, readsOwnFolder);
    QFETCH(QString, place);
    // Of the contents in the table, the font's is the one that can be empty.
    if (content.isEmpty())
        QSKIP("no font to use as the canary");

    // Both copies are written for every row, whichever the page uses, so a refused read cannot be
    // explained by a missing file.
    const QString inside = m_fixture->write(QStringLiteral("Data/uch/files/") + file, content);
    const QString outside = m_fixture->write(QStringLiteral("outside/") + file, content);
    // The page lies in Data/uch. For canary.js the own folder gives files/canary.js, and the
    // relative form ../../outside/canary.js climbs two levels to the fixture's top. The plain
    // outside form is a complete file address.
    QString url = QStringLiteral("files/") + file;
    if (place == QLatin1String("outside"))
        url = QUrl::fromLocalFile(outside).toString();
    else if (place == QLatin1String("outside, relative"))
        url = QStringLiteral("../../outside/") + file;
    else if (place == QLatin1String("outside, through a link")) {
        // The link lies in the page's own folder and its target outside, so the address alone
        // looks permitted and the difference shows only when the link is resolved.
        url = QStringLiteral("files/link-") + file;
        QVERIFY(QFile::link(outside, m_fixture->path() + QStringLiteral("/Data/uch/") + url));
    }
    Q_UNUSED(inside);
    body.replace(QStringLiteral("{url}"), url);
    // report has to be defined before the markup that calls it. If no handler fires, the timer
    // reports "nothing" after 8 seconds, well inside the 20 second wait below; an earlier report
    // wins, because the first value is kept.
    const QString page = m_fixture->writePage(1, QString::fromLatin1(ReportScript)
        + QStringLiteral("<script>setTimeout(function() { report('nothing'); }, 8000);</script>") + body);
    QVERIFY(PageFixture::navigate(m_view.get(), page));

    // The page yields an empty text until it has reported, so the loop ends at the first value, be
    // it the canary's or a refusal.
    QString got;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(got = PageFixture::evaluate(m_view.get(), QStringLiteral("return document.documentElement.dataset.got || '';"))
                    .toString()).isEmpty(),
        20000);
    // Both conditions are needed. In the other cases any value except the canary's passes, for
    // example "error", "denied" or "nothing", because the kind of refusal differs from one way to
    // another.
    const bool mayRead = place == QLatin1String("own folder") && readsOwnFolder;
    if (mayRead)
        QCOMPARE(got, read);
    else
        QVERIFY2(got != read, qPrintable(got));
}

void PageFolderWallTest::pagesOfOtherFoldersShowTheirOwnFiles_data()
{
    QTest::addColumn<bool>("byLink");
    QTest::newRow("opened by the user") << false;
    QTest::newRow("followed from a link of the book") << true;
}

// A file opened from another folder shows its own pictures; what the book's
// page showed before stays the book's, even from the engine's memory.
void PageFolderWallTest::pagesOfOtherFoldersShowTheirOwnFiles()
{
    QFETCH(bool, byLink);
    // The same picture serves in both folders, so a single colour value stands for a successful
    // read in either place.
    const QByteArray picture = pictureCanary();
    const QString bookPicture = m_fixture->write(QStringLiteral("Data/uch/files/canary.png"), picture);
    m_fixture->write(QStringLiteral("elsewhere/own.png"), picture);
    const QString pixels = QString::fromLatin1(ReportScript);
    // The page's own picture leaves its result on its own element and the book's picture reports
    // on the root element. Kept apart, neither can hide the other, since report keeps one value
    // per page.
    const QString other = m_fixture->write(QStringLiteral("elsewhere/page.htm"),
        (QStringLiteral("<!DOCTYPE html><meta charset=\"utf-8\">") + pixels
         + QStringLiteral("<img id=\"own\" src=\"own.png\" onload=\"this.dataset.got = probe(this)\">"
                          "<img src=\"%1\" onload=\"report(probe(this))\" onerror=\"report('error')\">")
               .arg(QUrl::fromLocalFile(bookPicture).toString())).toUtf8());
    const QString book = m_fixture->writePage(1, pixels
        + QStringLiteral("<img src=\"files/canary.png\" onload=\"report(probe(this))\"><a id=\"link\" href=\"%1\">дальше</a>")
              .arg(QUrl::fromLocalFile(other).toString()));
    QVERIFY(PageFixture::navigate(m_view.get(), book));
    // Takes a script expression for an element and returns what was stored on it, or an empty text
    // while there is nothing yet.
    const auto got = [this](const QString &where) {
        return PageFixture::evaluate(m_view.get(), QStringLiteral("return %1.dataset.got || '';").arg(where)).toString();
    };
    // The book's page must really have shown the picture before it is left; otherwise the refusal
    // below would say nothing about a picture the engine already holds.
    QTRY_COMPARE_WITH_TIMEOUT(got(QStringLiteral("document.documentElement")), QStringLiteral("10,200,30"), 20000);

    QVERIFY(PageFixture::loadWith(m_view.get(), [&] {
        if (byLink)
            PageFixture::evaluate(m_view.get(), QStringLiteral("document.getElementById('link').click(); return 0;"));
        else
            QVERIFY(m_view->Navigate(other).ok());
    }));
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(other).toString());
    // The engine judges a request by the address the view shows, which a
    // page's own link changes only once the new page is there: on a busy
    // machine its first pictures may still be judged by the old page's
    // folder. Shown again, the page has them.
    if (byLink)
        QVERIFY(PageFixture::loadWith(m_view.get(), [&] { QVERIFY(m_view->Refresh().ok()); }));
    QTRY_COMPARE_WITH_TIMEOUT(got(QStringLiteral("document.getElementById('own')")), QStringLiteral("10,200,30"), 20000);
    // Waits for a result first: an empty value also differs from the colour, so without this the
    // next check could pass before the picture had been tried. Both the load and the error handler
    // report, so a refusal ends the wait as well.
    QTRY_VERIFY_WITH_TIMEOUT(!got(QStringLiteral("document.documentElement")).isEmpty(), 20000);
    QVERIFY2(got(QStringLiteral("document.documentElement")) != QStringLiteral("10,200,30"),
             "the book's picture reached a page of another folder");
}

void PageFolderWallTest::historyToAPageThatBecameAPipeIsRefused_data()
{
    // The test compares for "back"; the other value leads to Refresh.
    QTest::addColumn<QString>("step");
    QTest::newRow("back") << "back";
    QTest::newRow("refresh") << "refresh";
}

// The page's file is replaced by a named pipe or a folder while it is in
// the history; going there again opens nothing and says why.
void PageFolderWallTest::historyToAPageThatBecameAPipeIsRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("needs named pipes");
#else
    QFETCH(QString, step);
    const QString first = m_fixture->writePage(1, QStringLiteral("<p>первая</p>"));
    const QString second = m_fixture->writePage(2, QStringLiteral("<p>вторая</p>"));
    QVERIFY(PageFixture::navigate(m_view.get(), first));
    QVERIFY(PageFixture::navigate(m_view.get(), second));
    // Going back leads to the first page, while a refresh reads the page on display, the second
    // one.
    const QString changed = step == QLatin1String("back") ? first : second;
    QVERIFY(QFile::remove(changed));
    // The old file had to be removed because mkfifo fails on an existing name. Opening a pipe to
    // read normally blocks until something opens it for writing, so a view that treated it as a
    // page could hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(changed).constData(), 0600), 0);
    QSignalSpy status(m_view.get(), &HtmlView::StatusTextChange);
    // The step itself is accepted; the refusal arrives afterwards as a status text, which is why
    // it is waited for.
    QVERIFY((step == QLatin1String("back") ? m_view->GoBack() : m_view->Refresh()).ok());
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toString().contains(QStringLiteral("не обычный файл")),
                             10000);
    QTest::qWait(500);
    // Right for both steps: the refused step back leaves the view on the second page, and the
    // refused refresh does not change the address either.
    QCOMPARE(m_view->LocationURL(), QUrl::fromLocalFile(second).toString());
#endif
}

REGISTER_TEST(PageFolderWallTest);
#include "tst_PageFolderWall.moc"
