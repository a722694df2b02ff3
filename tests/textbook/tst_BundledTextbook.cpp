/*
 * Loads the shipped textbook's pages in a real HtmlView and inspects the resulting documents with
 * scripts. The contents table supplies one row per entry; open() turns its position into a page
 * path, navigates and waits for completion, and evaluate() then reads headings, links, pictures or
 * the encoding from whatever the view currently shows. One view serves all rows, so a test has to
 * open its page before evaluating anything.
 */
#include "ContentsTable.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "PagePath.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

// The textbook that ships with the program, page by page in the real engine.
class BundledTextbookTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyEntryHasItsPage_data();
    void everyEntryHasItsPage();
    void windows1251PagesShowRussianText_data();
    void windows1251PagesShowRussianText();

private:
    bool open(int position, QString *url);
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_view.get(), script); }

    QDir m_folder{QStringLiteral(TEXTBOOK_DIR "/Data/uch")};
    std::unique_ptr<HtmlView> m_view;
};

void BundledTextbookTest::initTestCase()
{
    // The view gets no parent, so m_view is its sole owner until cleanupTestCase resets it.
    m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
    m_view->resize(900, 700);
    m_view->show();
}

void BundledTextbookTest::cleanupTestCase()
{
    m_view.reset();
}

// False covers a path that is not a page, a refused navigation, a 30-second timeout and a
// completion that reports failure. The address is written to url only once a completion has
// arrived.
bool BundledTextbookTest::open(int position, QString *url)
{
    const QString path = PagePath::forPosition(position, QStringLiteral(TEXTBOOK_DIR));
    if (!PagePath::isPage(path))
        return false;
    // The spy is connected before Navigate, so a completion signalled inside that call is recorded
    // too. wait() would not count that one, which is why a non-empty spy is accepted even after
    // wait() returns false.
    QSignalSpy done(m_view.get(), &HtmlView::DocumentComplete);
    if (!m_view->Navigate(path).ok() || (!done.wait(30000) && done.isEmpty()))
        return false;
    *url = done.last().at(0).toString();
    return done.last().at(1).toBool();
}

void BundledTextbookTest::everyEntryHasItsPage_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    for (const ContentsEntry &entry : ContentsTable::bundled().entries()) {
        QTest::addRow("%d", entry.position) << entry.position << entry.title;
    }
}

void BundledTextbookTest::everyEntryHasItsPage()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    QString url;
    QVERIFY2(open(position, &url), "the page is missing or does not load");

    // The heading is the title as a page shows it: without its trailing
    // blanks, inner blanks and tabs showing as one space.
    const QStringList headings = evaluate(QStringLiteral(
        "return Array.from(document.querySelectorAll('h1'), h => h.innerText);")).toStringList();
    // Besides ruling out a second heading, this makes first() below valid.
    QCOMPARE(headings.size(), 1);
    const QString shownTitle = title.simplified();
    QCOMPARE(headings.first().simplified(), shownTitle);

    // As DOM properties, href and src are already resolved against the page: a relative 27.htm
    // arrives as a full file address.
    const QStringList targets = evaluate(QStringLiteral(
        "return Array.from(document.querySelectorAll('a[href], img[src], link[href], [src]'),"
        " e => e.href || e.src);")).toStringList();
    for (const QString &target : targets) {
        const QUrl address(target);
        QVERIFY2(address.isLocalFile(), qPrintable(QStringLiteral("not a local file: ") + target));
        // toLocalFile drops a fragment, so a link to an anchor is checked as the file that holds
        // the anchor.
        const QFileInfo file(address.toLocalFile());
        QVERIFY2(file.isFile(), qPrintable(QStringLiteral("broken link: ") + target));
        // Canonical paths have symbolic links and ".." resolved. For an absent file the result is
        // empty, so isFile has to come first.
        QVERIFY2(file.canonicalFilePath().startsWith(m_folder.canonicalPath()),
                 qPrintable(QStringLiteral("outside the textbook: ") + target));
    }
    // Every picture has actually been decoded.
    QCOMPARE(evaluate(QStringLiteral(
        "return Array.from(document.images).filter(i => !i.complete || i.naturalWidth === 0).length;")).toInt(), 0);
    // The link checks above also pass for a page that names no style sheet at all.
    QCOMPARE(evaluate(QStringLiteral("return document.styleSheets.length > 0;")).toBool(), true);
}

void BundledTextbookTest::windows1251PagesShowRussianText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("declared");
    QTest::newRow("27 declared") << 27 << true;
    QTest::newRow("46 declared") << 46 << true;
    QTest::newRow("70 undeclared") << 70 << false;
}

void BundledTextbookTest::windows1251PagesShowRussianText()
{
    QFETCH(int, position);
    QFETCH(bool, declared);
    QFile file(m_folder.filePath(QStringLiteral("%1.htm").arg(position)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Keeps the row honest: in the undeclared case the engine must arrive at windows-1251 without
    // a charset in the file.
    QCOMPARE(bytes.contains("charset"), declared);
    // Russian text in windows-1251 is rarely valid UTF-8. "Ви" is the bytes C2 E8, and E8 cannot
    // continue the sequence that C2 starts, so decoding yields a replacement character.
    QVERIFY2(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter), "the file is not in windows-1251");

    QString url;
    QVERIFY(open(position, &url));
    QCOMPARE(evaluate(QStringLiteral("return document.characterSet;")).toString().toLower(),
             QStringLiteral("windows-1251"));
    const QString text = evaluate(QStringLiteral("return document.body.innerText;")).toString();
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // Mostly Cyrillic letters, none of the Latin-1 look of bytes read wrongly.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    // The windows-1251 bytes of А to я are C0 to FF, which Latin-1 shows as À to ÿ: "Ви" would
    // appear as "Âè".
    static const QRegularExpression latin1(QStringLiteral("[À-ÿ]"));
    QVERIFY(text.count(cyrillic) > 500);
    QCOMPARE(text.count(latin1), 0);
}

REGISTER_TEST(BundledTextbookTest);
#include "tst_BundledTextbook.moc"
