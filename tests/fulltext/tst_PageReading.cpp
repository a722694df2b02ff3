/*
 * Checks what text the index takes from a page file: how its bytes become characters, which parts
 * of the HTML count as shown text, and which files are left out. Some tests hand bytes or strings
 * straight to the extractor; the others write files into a book's folder, build an index of them
 * and search it. The tests of windows-1251 and UTF-16 compare a page with its UTF-8 copy, since
 * both must read the same. Two tests also change files after the build, because a snippet depends
 * on what is on the disk at search time.
 */
#include "BookIndex.h"
#include "HtmlPage.h"
#include "PageTextExtractor.h"
#include "TestRegistry.h"
#include "TinyBook.h"

#include <QDirIterator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// How the index reads the book's pages: their encoding, only the text a
// reader sees, and the pages it has to leave out.
class PageReadingTest : public QObject
{
    Q_OBJECT
private slots:
    void windows1251PageReadsAsItsUtf8Copy_data();
    void windows1251PageReadsAsItsUtf8Copy();
    void utf16PageReadsAsItsUtf8Copy_data();
    void utf16PageReadsAsItsUtf8Copy();
    void brokenUtf8ReadsAsTheViewShowsIt_data();
    void brokenUtf8ReadsAsTheViewShowsIt();
    void declaredEncodingIsFound_data();
    void declaredEncodingIsFound();
    void onlyShownTextCounts_data();
    void onlyShownTextCounts();
    void headingsAreTheirOwnText();
    void badPagesAreSkipped();
    void linksOutOfTheBookAndPipesAreNotRead();
    void indexingWritesNothing();
};

namespace {

// The sample mixes letters with signs outside ASCII, such as quotes, a long dash and Ё. The
// shorter dash between 6 and 9 has no byte in toWindows1251, so it stands as a reference, which is
// plain ASCII and passes the encoder unchanged.
const char RussianBody[] =
    "<h1>Вибрация</h1><p>Длительное воздействие вибрации вызывает «вибрационную болезнь» — "
    "профессиональное заболевание. Ёмкость &amp; объём, частота 6&ndash;9 Гц.</p>";

QByteArray pageIn(const QByteArray &declaration, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head>" + declaration + "<title>Вибрация</title></head><body>" + body
           + "</body></html>";
}

// Russian letters keep the same order in both codes, so one offset serves from А to я: В, U+0412,
// becomes 0xC0 + 2 = 0xC2. Ё and ё lie outside that range and, like the quotes and the long dash,
// have branches of their own. A character without a branch stops the run through qFatal, so a new
// sign in the sample needs its byte here first.
QByteArray toWindows1251(const QString &text)
{
    // The test's own encoder: every character of the sample is in the code page.
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else if (u >= 0x0410 && u <= 0x044F)
            out.append(char(0xC0 + (u - 0x0410)));
        else if (u == 0x0401)
            out.append(char(0xA8));
        else if (u == 0x0451)
            out.append(char(0xB8));
        else if (u == 0x00AB)
            out.append(char(0xAB));
        else if (u == 0x00BB)
            out.append(char(0xBB));
        else if (u == 0x2014)
            out.append(char(0x97));
        else
            qFatal("no windows-1251 byte for U+%04X", unsigned(u));
    }
    return out;
}

} // namespace

void PageReadingTest::windows1251PageReadsAsItsUtf8Copy_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::newRow("declared by charset") << QByteArray("<meta charset=\"windows-1251\">");
    QTest::newRow("declared by http-equiv")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    QTest::newRow("declared in capitals") << QByteArray("<META CHARSET=WINDOWS-1251>");
    // Nothing names the encoding in this row, yet the page must give the same text as its UTF-8
    // copy.
    QTest::newRow("not declared") << QByteArray();
}

void PageReadingTest::windows1251PageReadsAsItsUtf8Copy()
{
    QFETCH(QByteArray, declaration);
    const QString body = QString::fromUtf8(RussianBody);
    TinyBook book;
    // The two pages share title and body and differ in encoding and declaration, so a difference
    // in the results comes from the decoding.
    book.addFile(QStringLiteral("Вибрация"), pageIn("<meta charset=\"utf-8\">", body.toUtf8()));
    book.addFile(QStringLiteral("Вибрация"), pageIn(declaration, toWindows1251(body)));
    book.build();

    const PageText utf8 = *BookIndex::readPage(book.pages[0].path);
    const PageText legacy = *BookIndex::readPage(book.pages[1].path);
    QCOMPARE(legacy.text, utf8.text);
    QCOMPARE(legacy.headings, utf8.headings);
    QVERIFY(utf8.text.contains(QStringLiteral("«вибрационную болезнь» — профессиональное")));

    // The page writes Ёмкость and Гц, so these queries also need ё to count as е and letter case
    // to be ignored, in both copies alike.
    for (const QString &query : {QStringLiteral("вибрационная"), QStringLiteral("емкости"),
                                 QStringLiteral("\"воздействие вибрации\""), QStringLiteral("гц")}) {
        QCOMPARE(book.findSorted(query), (QList<int>{0, 1}));
        const FullTextResults results = book.index->search(query);
        // Which copy ranks first does not matter: the two hits must agree, so comparing one with
        // the other works either way round.
        QCOMPARE(results.hits[1].snippet.text, results.hits[0].snippet.text);
        QCOMPARE(results.hits[1].forms, results.hits[0].forms);
    }
}

void PageReadingTest::utf16PageReadsAsItsUtf8Copy_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little-endian") << false;
    QTest::newRow("big-endian") << true;
}

void PageReadingTest::utf16PageReadsAsItsUtf8Copy()
{
    QFETCH(bool, bigEndian);
    // The page is decoded to a string first, so that the encoder can write all of it, tags and
    // declaration included, in UTF-16.
    const QString page = QString::fromUtf8(pageIn("<meta charset=\"utf-16\">", RussianBody));
    // The declaration says utf-16 without a byte order; the mark written in front of the page
    // gives it.
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::WriteBom);
    TinyBook book;
    book.addFile(QStringLiteral("Вибрация"), pageIn("<meta charset=\"utf-8\">", RussianBody));
    book.addFile(QStringLiteral("Вибрация"), encoder.encode(page));
    book.build();

    const std::optional<PageText> utf16 = BookIndex::readPage(book.pages[1].path);
    // The test stops here if the page could not be read, before the optional is used.
    QVERIFY(utf16);
    QCOMPARE(utf16->text, BookIndex::readPage(book.pages[0].path)->text);
    QCOMPARE(book.findSorted(QStringLiteral("вибрационная")), (QList<int>{0, 1}));
}

void PageReadingTest::brokenUtf8ReadsAsTheViewShowsIt_data()
{
    QTest::addColumn<QByteArray>("page");
    // A surrogate written in UTF-8: three bytes that are no character.
    QTest::newRow("declared") << QByteArray("<meta charset=\"utf-8\"><p>Шум \xED\xA0\x80 вибрация</p>");
    // This row has no declaration: the three bytes EF BB BF in front mark the page as UTF-8. They
    // must not appear in the text, which is expected to begin with Шум.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<p>Шум \xED\xA0\x80 вибрация</p>");
}

void PageReadingTest::brokenUtf8ReadsAsTheViewShowsIt()
{
    // Each byte that is no UTF-8 is one replacement mark; the letters
    // around them stay what they are.
    QFETCH(QByteArray, page);
    QCOMPARE(PageTextExtractor::extract(page).text, QStringLiteral("Шум \uFFFD\uFFFD\uFFFD вибрация"));
}

void PageReadingTest::declaredEncodingIsFound_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("charset") << QByteArray("<html><head><meta charset=\"utf-8\">") << QByteArray("utf-8");
    // The name is expected in lower case even when the page writes it in capitals.
    QTest::newRow("unquoted, in capitals") << QByteArray("<HEAD><META CHARSET=UTF-8>") << QByteArray("utf-8");
    QTest::newRow("single quotes, blanks") << QByteArray("<meta charset = 'koi8-r' >") << QByteArray("koi8-r");
    QTest::newRow("http-equiv") << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
                                << QByteArray("windows-1251");
    QTest::newRow("a meta without one first")
        << QByteArray("<meta name=\"author\" content=\"А\"><meta charset=\"utf-8\">") << QByteArray("utf-8");
    // Inside a title these words are text and declare nothing, so searching the bytes for charset
    // alone would give a wrong answer.
    QTest::newRow("none") << QByteArray("<html><head><title>charset=utf-8</title>") << QByteArray();
    // The tag begins at offset 1024, right after the first 1024 bytes, and so must not be found.
    QTest::newRow("past the first kilobyte") << QByteArray(1024, ' ') + "<meta charset=\"utf-8\">" << QByteArray();
}

void PageReadingTest::declaredEncodingIsFound()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, encoding);
    QCOMPARE(HtmlPage::declaredEncoding(page), encoding);
}

void PageReadingTest::onlyShownTextCounts_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown");
    // The script holds tags inside a string. They must not be taken for markup, or три would show
    // up as text.
    QTest::newRow("script") << QStringLiteral("<p>один</p><script>var два = '<p>три</p>';</script><p>четыре</p>")
                            << QStringLiteral("один четыре");
    QTest::newRow("style") << QStringLiteral("<style>p { content: 'скрыто'; }</style>видно")
                           << QStringLiteral("видно");
    // A comment is no break between words: the text on its two sides joins into one.
    QTest::newRow("comment") << QStringLiteral("до<!-- <p>скрыто</p> -->после") << QStringLiteral("допосле");
    // The inner closing tag must not end the hidden part: ещё stands after it and is still inside
    // the outer div.
    QTest::newRow("hidden attribute")
        << QStringLiteral("<div hidden><div>скрыто</div>ещё</div><p>видно</p>") << QStringLiteral("видно");
    QTest::newRow("display none")
        << QStringLiteral("<p style=\"color: red; display : none\">скрыто</p><p>видно</p>") << QStringLiteral("видно");
    QTest::newRow("visibility hidden")
        << QStringLiteral("<p style=\"visibility: hidden\">скрыто</p><p>видно</p>") << QStringLiteral("видно");
    QTest::newRow("display none after a tab")
        << QStringLiteral("<p style=\"display:\tnone\">скрыто</p><p>видно</p>") << QStringLiteral("видно");
    QTest::newRow("display none across lines, important")
        << QStringLiteral("<p style=\"display:\n  none !important;\">скрыто</p><p>видно</p>") << QStringLiteral("видно");
    QTest::newRow("hiding in capitals")
        << QStringLiteral("<DIV HIDDEN>скрыто</DIV><P STYLE=\"DISPLAY: NONE\">скрыто</P><p>видно</p>")
        << QStringLiteral("видно");
    QTest::newRow("visibility collapse")
        << QStringLiteral("<p style=\"visibility:collapse\">скрыто</p><p>видно</p>") << QStringLiteral("видно");
    // Both none and display occur in this style, but in separate declarations. A check that did
    // not pair each property with its own value would hide the list.
    QTest::newRow("none of another property hides nothing")
        << QStringLiteral("<ul style=\"list-style: none; display: block\"><li>видно</li></ul>") << QStringLiteral("видно");
    // HTML lets a paragraph's closing tag be left out, and the next p ends it. Without that rule
    // видно would count as hidden too.
    QTest::newRow("an unclosed hidden paragraph ends at the next")
        << QStringLiteral("<p hidden>скрыто<p>видно") << QStringLiteral("видно");
    QTest::newRow("template and noscript")
        << QStringLiteral("<template>шаблон</template><noscript>нет</noscript>текст") << QStringLiteral("текст");
    // After the inner nav closes, Назад still belongs to the outer one, so nesting has to be
    // counted here as well.
    QTest::newRow("navigation names other pages")
        << QStringLiteral("<nav class=\"crumbs\"><a href=\"25.htm\">Защита от шума</a></nav><p>Вибрация</p>"
                          "<nav><nav>Далее</nav> | Назад</nav>")
        << QStringLiteral("Вибрация");
    QTest::newRow("attributes are no text")
        << QStringLiteral("<img alt=\"рисунок\" src=\"a.png\"><a title=\"подсказка\" href=\"x.htm\">ссылка</a>")
        << QStringLiteral("ссылка");
    QTest::newRow("a '>' in a quoted value")
        << QStringLiteral("<a title=\"a > b\" href=\"x\">ссылка</a>") << QStringLiteral("ссылка");
    // Tags such as p and td put a blank between words, while sup and b leave the letters joined,
    // so м/с2 and защита each stay whole.
    QTest::newRow("blocks part words, inline marks do not")
        << QStringLiteral("<p>м/с<sup>2</sup></p><p>шум</p><td>а</td><td>б</td>за<b>щит</b>а")
        << QStringLiteral("м/с2 шум а б защита");
    // Numbers are read in both bases: decimal 1096 is ш, hexadecimal 443 and 43C are у and м. The
    // non-breaking blank becomes an ordinary one. An unknown name, and a known one without its
    // semicolon, stay as written.
    QTest::newRow("character references")
        << QStringLiteral("&laquo;A&raquo;&nbsp;&#1096;&#x443;&#x43C; &unknown; &amp")
        << QStringLiteral("«A» шум &unknown; &amp");
    // The first two numbers end at the ampersand of the next reference, the last one at the tag
    // that follows the body.
    QTest::newRow("numeric references without a semicolon")
        << QStringLiteral("&#1096&#x443&#x43C") << QStringLiteral("шум");
    // Followed by a blank or a digit, the sign cannot begin a tag, so it stays and the text after
    // it is not swallowed.
    QTest::newRow("a lone '<' is text") << QStringLiteral("5 < 6 и 7 <8") << QStringLiteral("5 < 6 и 7 <8");
    QTest::newRow("blanks folded") << QStringLiteral("  много\n\n\t пробелов  ") << QStringLiteral("много пробелов");
}

void PageReadingTest::onlyShownTextCounts()
{
    QFETCH(QString, body);
    QFETCH(QString, shown);
    // The head carries a title and a script in each row. The expected texts have neither, so each
    // row also checks that the head stays out.
    const QString page = QStringLiteral("<html><head><title>Заголовок окна</title><meta charset=\"utf-8\">"
                                        "<script>var x;</script></head><body>")
                         + body + QStringLiteral("</body></html>");
    QCOMPARE(PageTextExtractor::extract(page.toUtf8()).text, shown);
}

void PageReadingTest::headingsAreTheirOwnText()
{
    // The input is already characters, so no encoding is involved. A heading's text is given
    // twice: joined by blanks in headings, and at its own place in text. The i inside the second
    // heading neither ends it nor splits its words.
    const PageText page = PageTextExtractor::extractText(
        QStringLiteral("<h1>Шум</h1><p>текст</p><h2>Защита <i>от</i> шума</h2><p>ещё</p>"));
    QCOMPARE(page.headings, QStringLiteral("Шум Защита от шума"));
    QCOMPARE(page.text, QStringLiteral("Шум текст Защита от шума ещё"));
}

void PageReadingTest::badPagesAreSkipped()
{
    TinyBook book;
    book.addPage(QStringLiteral("Хорошая"), QStringLiteral("<p>вибрация</p>"));
    // This entry has no file behind it. It is appended by hand and numbered 1, its place in the
    // list.
    book.pages.append({1, QStringLiteral("Нет файла"), book.folder.path() + QStringLiteral("/Data/uch/1.htm")});
    book.addFile(QStringLiteral("Пустая"), QByteArray());
    // The length is passed because the array holds zero bytes; without it the data would end at
    // the first of them.
    book.addFile(QStringLiteral("Двоичная"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR вибрация", 27));
    // The word stands in the window title alone, which is not page text, so nothing is left to
    // index.
    book.addFile(QStringLiteral("Только разметка"), "<html><head><title>вибрация</title></head><body><img></body></html>");
    // A folder takes the place of the page file: the path exists but cannot be read as a page.
    QDir(book.folder.path()).mkpath(QStringLiteral("Data/uch/5.htm"));
    book.pages.append({5, QStringLiteral("Папка"), book.folder.path() + QStringLiteral("/Data/uch/5.htm")});
    book.addPage(QStringLiteral("Ещё хорошая"), QStringLiteral("<p>вибрации</p>"));
    book.build();

    QCOMPARE(book.index->pageCount(), 2);
    QStringList skipped;
    for (const BookPage &page : book.index->skippedPages())
        skipped.append(page.title);
    QCOMPARE(skipped, (QStringList{"Нет файла", "Пустая", "Двоичная", "Только разметка", "Папка"}));
    // Hits keep the positions of the book, 0 and 6, although the index holds just two pages.
    // Numbering the indexed pages afresh would give 0 and 1.
    QCOMPARE(book.findSorted(QStringLiteral("вибрация")), (QList<int>{0, 6}));

    // A page that goes missing after indexing is still found, without a snippet.
    QFile::remove(book.pages[6].path);
    const FullTextResults results = book.index->search(QStringLiteral("вибрация"));
    QCOMPARE(results.hits.size(), 2);
    // The order of the two hits is not fixed here, so either may be the page whose file is gone.
    QVERIFY(results.hits[1].snippet.text.isEmpty() || results.hits[0].snippet.text.isEmpty());
}

void PageReadingTest::linksOutOfTheBookAndPipesAreNotRead()
{
#ifndef Q_OS_UNIX
    QSKIP("needs symbolic links and named pipes");
#else
    TinyBook book;
    // The first word stands in none of the book's own pages, so a hit for it means that a file
    // outside the book, or the pipe below, was read.
    const QString canary = book.folder.write(QStringLiteral("outside/canary.htm"),
                                             "<p>канарейка вибрация</p>");
    book.addPage(QStringLiteral("Своя"), QStringLiteral("<p>вибрация</p>"));
    // Names each link after the next free position. The four calls below fill 1 to 4, which is why
    // the pipe is 5.
    const auto addLink = [&book](const QString &title, const QString &target) {
        const int position = int(book.pages.size());
        const QString path = book.folder.path() + QStringLiteral("/Data/uch/%1.htm").arg(position);
        QVERIFY(QFile::link(target, path));
        book.pages.append({position, title, path});
    };
    addLink(QStringLiteral("Ссылка наружу"), canary);
    addLink(QStringLiteral("Ссылка на системный файл"), QStringLiteral("/etc/passwd"));
    // A relative target counts from the link's own folder, Data/uch, so two steps up and into
    // outside lead to the same canary file.
    addLink(QStringLiteral("Относительная ссылка наружу"), QStringLiteral("../../outside/canary.htm"));
    // This target lies inside the book, so the link must be read like a page; that is why position
    // 4 is among the hits for вибрация and missing from the skipped pages.
    addLink(QStringLiteral("Ссылка на свою страницу"), book.pages[0].path);
    const QString pipe = book.folder.path() + QStringLiteral("/Data/uch/5.htm");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    book.pages.append({5, QStringLiteral("Канал"), pipe});
    // Whoever opens the pipe for reading gets a page with the canary's word;
    // the test's own opening at the end lets the writer go.
    std::thread writer([path = QFile::encodeName(pipe)] {
        // Opening a pipe for writing waits until someone opens it for reading. On the test's own
        // thread this would stop everything before the build.
        const int fd = ::open(path.constData(), O_WRONLY);
        const QByteArray page = "<p>канарейка из канала</p>";
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, page.constData(), size_t(page.size()));
            ::close(fd);
        }
    });
    book.build();
    // Opening for reading with O_NONBLOCK returns at once and releases a writer still waiting in
    // open. It must come after the build, so that the index meets the pipe with its writer
    // waiting, and before the join, which could otherwise wait forever.
    const int unblock = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    // The reading end is closed only after the join: a write to a pipe without a reader raises
    // SIGPIPE, which by default ends the process.
    writer.join();
    ::close(unblock);

    QCOMPARE(book.find(QStringLiteral("канарейка")), QList<int>());
    QCOMPARE(book.findSorted(QStringLiteral("вибрация")), (QList<int>{0, 4}));
    QStringList skipped;
    for (const BookPage &page : book.index->skippedPages())
        skipped.append(page.title);
    QCOMPARE(skipped, (QStringList{"Ссылка наружу", "Ссылка на системный файл", "Относительная ссылка наружу", "Канал"}));

    // A page turned into a link out of the book after indexing gives no snippet from there.
    QVERIFY(QFile::remove(book.pages[0].path));
    // Page 4 is a link to this path, so both pages now lead to the canary file, one of them
    // through two links.
    QVERIFY(QFile::link(canary, book.pages[0].path));
    for (const FullTextHit &hit : book.index->search(QStringLiteral("вибрация")).hits)
        QVERIFY2(!hit.snippet.text.contains(QStringLiteral("канарейка")), qPrintable(hit.snippet.text));
#endif
}

void PageReadingTest::indexingWritesNothing()
{
    // SQLite puts its temporary files in SQLITE_TMPDIR; the book's folder is
    // the current directory.
    QTemporaryDir scratch;
    // This has to come before the build, or temporary files would go elsewhere and the check of
    // the scratch folder would prove nothing.
    qputenv("SQLITE_TMPDIR", scratch.path().toLocal8Bit());
    TinyBook book;
    for (int i = 0; i < 50; ++i)
        book.addPage(QStringLiteral("Страница %1").arg(i), QStringLiteral("<p>Вибрация и шум, страница %1.</p>").arg(i));
    const auto files = [](const QString &folder) {
        QStringList all;
        // Hidden files and the contents of subfolders are listed too, so that a leftover file is
        // seen wherever it lies in the folder.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            all.append(it.next());
        // The iterator promises no order, and the lists are compared item by item.
        all.sort();
        return all;
    };
    // Taken after the pages are written and before the build, so a difference is what indexing or
    // searching has added.
    const QStringList before = files(book.folder.path());
    book.build();
    // The search runs before the folders are checked, so files it leaves behind are caught too.
    // The count also shows that fifty hits come back uncut.
    QCOMPARE(book.index->search(QStringLiteral("вибрации")).hits.size(), 50);
    QCOMPARE(files(book.folder.path()), before);
    QCOMPARE(files(scratch.path()), QStringList());
    // The variable belongs to the whole process, and the folder it names is deleted together with
    // scratch, so tests that run later must not inherit it.
    qunsetenv("SQLITE_TMPDIR");
}

REGISTER_TEST(PageReadingTest);
#include "tst_PageReading.moc"
