/*
 * Writes reading notes for a three-page book, spoils the text or the medium, and checks what comes
 * back. The rows for damaged files start from the HTML that toHtml() makes of sample() and replace
 * pieces of it, so they depend on the exact markup written. Loading ends in one of two ways: a
 * Loaded value, with the problems listed beside the notes that were kept, or a UserError when the
 * file is refused. The save tests use real files in a temporary folder, and on Linux
 * UnwritableMedium makes writing there fail for the length of a block.
 */
#include "BookIdentity.h"
#include "NotesFile.h"
#include "TestRegistry.h"
#include "UserError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>

// While it lives, the folder cannot be written to: "read-only" makes it so
// and takes this thread's file access away from root's rights (which would
// write anyway) to nobody's; "full" lets no file grow past a few bytes, as
// on a full stick.
class UnwritableMedium
{
public:
    UnwritableMedium(const QString &kind, const QString &folder) : m_folder(folder), m_full(kind == QStringLiteral("full"))
    {
        if (m_full) {
            getrlimit(RLIMIT_FSIZE, &m_limit);
            // A write past the limit raises SIGXFSZ, whose default action ends the process. With
            // the signal ignored the write fails with an error instead, which is what the save has
            // to report.
            m_signal = std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit drops to 64 bytes. The hard limit stays as it was, since a
            // process without privileges could not raise it again in the destructor.
            const rlimit tiny{64, m_limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &tiny);
        } else {
            // The permissions change while the thread still has its own rights; as nobody it could
            // not change a folder that root owns. Read and execute for others let nobody still
            // list and enter it.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther);
            // Returns the previous id whether or not the change was allowed. For an ordinary user
            // it is refused without an error, and the missing write permission alone stops the
            // save.
            m_fsuid = setfsuid(65534);
        }
    }
    ~UnwritableMedium()
    {
        if (m_full) {
            // The limit goes back before the signal handler; the other way round, a write in
            // between could end the process.
            setrlimit(RLIMIT_FSIZE, &m_limit);
            std::signal(SIGXFSZ, m_signal);
        } else {
            // The thread's own id returns first, because restoring the folder's permissions takes
            // its owner's rights. Without the write permission the temporary folder could not be
            // emptied and removed afterwards.
            setfsuid(m_fsuid);
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

private:
    QString m_folder;
    bool m_full;
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
    int m_fsuid = 0;
};
#endif

// The notes file: what is saved comes back, a bad file loads what it can and
// says the rest in Russian, and a failed save leaves the old file whole.
class NotesFileTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsEverything_data();
    void roundTripKeepsEverything();
    void fileShowsPassagesAsText();
    void badFilesLoadWhatTheyCan_data();
    void badFilesLoadWhatTheyCan();
    void hostileFilesLoadNothingForeign_data();
    void hostileFilesLoadNothingForeign();
    void refusedFilesSayWhy_data();
    void refusedFilesSayWhy();
    void oddFilesAreNotOpened_data();
    void oddFilesAreNotOpened();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();

private:
    // Three titles make pages 0 to 2 the valid ones, and their count is what the tests pass to the
    // loader.
    static QStringList titles() { return {QStringLiteral("Введение"), QStringLiteral("Шум."), QStringLiteral("Вибрация.")}; }
    static BookIdentity book() { return BookIdentity::of(QStringLiteral("Охрана труда"), titles()); }
    static Note note(int page, const QString &exact, const QString &text)
    {
        // The text around the passage and the number 7 are the same for all notes made here, so
        // two notes on one page differ only in the passage and the note's text.
        return {page, QString(), {exact, QStringLiteral("до "), QStringLiteral(" после"), 7}, text};
    }
    static ReadingNotes sample();
};

REGISTER_TEST(NotesFileTest);

ReadingNotes NotesFileTest::sample()
{
    ReadingNotes notes;
    // One bookmark, one note and one read mark, each on a page of its own (1, 2 and 0). The damage
    // rows rely on this: they find an entry by its class and page number, and expect counts of 0
    // or 1.
    notes.setBookmark({1, QString(), {120, 0.25}});
    notes.addNote(note(2, QStringLiteral("предельно допустимый уровень"), QStringLiteral("выучить")));
    notes.markRead(0);
    return notes;
}

void NotesFileTest::roundTripKeepsEverything_data()
{
    QTest::addColumn<ReadingNotes>("notes");
    QTest::newRow("nothing") << ReadingNotes();
    QTest::newRow("one of each") << sample();

    ReadingNotes markup;
    // The passage already holds "&amp;", which must come back as those five characters: escaping
    // too little or unescaping twice would turn it into "&".
    markup.addNote(note(1, QStringLiteral("<b>a & b</b> \"x\" 'y' ]]> &amp;"), QStringLiteral("<script>alert(1)</script>")));
    QTest::newRow("markup is text") << markup;

    ReadingNotes lines;
    // HTML lets runs of blanks and line breaks collapse, so the tab, the doubled spaces and the
    // final line break show whether they survive the file.
    lines.addNote(note(2, QStringLiteral("строка\n\tс отступом  и  пробелами"), QStringLiteral("первая\nвторая\n")));
    QTest::newRow("line breaks and spaces") << lines;

    ReadingNotes many;
    for (int page = 0; page < 3; ++page) {
        // The second values are 0, 0.5 and 1 for the three pages, so both ends and a middle value
        // are written and read back.
        many.setBookmark({page, QString(), {-1, page / 2.0}});
        many.addNote(note(page, QStringLiteral("то же место"), QStringLiteral("заметка %1").arg(page)));
        // The same passage is noted twice on each page. All six notes must come back in order, so
        // the passage cannot serve as a key.
        many.addNote(note(page, QStringLiteral("то же место"), QStringLiteral("вторая %1").arg(page)));
        many.markRead(page);
    }
    QTest::newRow("every page, repeated passages") << many;
}

void NotesFileTest::roundTripKeepsEverything()
{
    QFETCH(ReadingNotes, notes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("заметки.html"));
    NotesFile::save(path, notes, book(), titles());
    const NotesFile::Loaded loaded = NotesFile::load(path, book(), titles().size());
    QCOMPARE(loaded.problems, QStringList());
    QCOMPARE(loaded.notes.bookmarks(), notes.bookmarks());
    QCOMPARE(loaded.notes.notes(), notes.notes());
    QCOMPARE(loaded.notes.readPages(), notes.readPages());
    // Filling the notes from a file must not count as a change the user still has to save.
    QVERIFY(!loaded.notes.isModified());
}

// A browser shows the passage, the note and the page's title as text.
void NotesFileTest::fileShowsPassagesAsText()
{
    ReadingNotes notes;
    notes.addNote(note(2, QStringLiteral("<i>опасно</i>"), QStringLiteral("спросить")));
    const QByteArray html = NotesFile::toHtml(notes, book(), titles());
    QVERIFY(html.contains("&lt;i&gt;опасно&lt;/i&gt;"));
    QVERIFY(!html.contains("<i>"));
    // An XML parser reads the page to its end, so the HTML written must also be well-formed XML.
    // Text can arrive in several pieces, which are joined before the search.
    QXmlStreamReader xml(html);
    QString shown;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            shown += xml.text();
    }
    QVERIFY(!xml.hasError());
    for (const QString &text : {QStringLiteral("<i>опасно</i>"), QStringLiteral("спросить"),
                                QStringLiteral("Вибрация."), QStringLiteral("Охрана труда")})
        QVERIFY2(shown.contains(text), qPrintable(text));
}

void NotesFileTest::badFilesLoadWhatTheyCan_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("notesLoaded");
    QTest::addColumn<int>("readLoaded");
    QTest::addColumn<QString>("told");

    const QByteArray good = NotesFile::toHtml(sample(), book(), titles());
    // The cut falls inside the tag of the read mark. The bookmark and the note are written before
    // it, so they load and only the read mark is lost.
    const int cut = good.indexOf("class=\"read-page\"");
    QTest::newRow("truncated") << good.left(cut) << 1 << 0 << QStringLiteral("Файл оборван или испорчен после строки");

    QByteArray farPage = good;
    farPage.replace("class=\"note\" data-page=\"2\"", "class=\"note\" data-page=\"200\"");
    QTest::newRow("page not in the book") << farPage << 0 << 1 << QStringLiteral("Заметка на странице 200: такой страницы в учебнике нет.");

    QByteArray noPage = good;
    noPage.replace("class=\"read-page\" data-page=\"0\"", "class=\"read-page\" data-page=\"x\"");
    QTest::newRow("page not a number") << noPage << 1 << 0 << QStringLiteral("Отметка о прочтении без номера страницы пропущена.");

    QByteArray edition = good;
    // Only the fingerprint changes while the book's name stays. That gives a warning and
    // everything still loads, whereas a file made for a book of another name is refused
    // altogether.
    edition.replace(book().fingerprint.toLatin1(), QByteArray(64, 'a'));
    QTest::newRow("another edition") << edition << 1 << 1 << QStringLiteral("Заметки сделаны к другому изданию учебника");

    QByteArray noPassage = good;
    noPassage.replace("предельно допустимый уровень", "");
    QTest::newRow("note without passage") << noPassage << 0 << 1 << QStringLiteral("Заметка на странице 2 без отмеченного места пропущена.");
}

void NotesFileTest::badFilesLoadWhatTheyCan()
{
    QFETCH(QByteArray, data);
    QFETCH(int, notesLoaded);
    QFETCH(int, readLoaded);
    QFETCH(QString, told);
    const NotesFile::Loaded loaded = NotesFile::fromHtml(data, book(), titles().size(), QStringLiteral("f.html"));
    QCOMPARE(loaded.notes.notes().size(), notesLoaded);
    QCOMPARE(loaded.notes.readPages().size(), readLoaded);
    // None of the rows damages the bookmark, so it must load in each of them: one bad entry does
    // not take the others with it.
    QCOMPARE(loaded.notes.bookmarks().size(), 1);
    // The problems are joined and searched for a part of the message, because a message may go on,
    // as the one that ends in a line number does.
    QVERIFY2(loaded.problems.join(QLatin1Char('\n')).contains(told), qPrintable(loaded.problems.join(QLatin1Char('\n'))));
}

void NotesFileTest::hostileFilesLoadNothingForeign_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = NotesFile::toHtml(sample(), book(), titles());
    // Puts the declarations into the document type and replaces the sample's note text, so that
    // the note refers to the entity declared.
    const auto withDoctype = [&good](const QByteArray &declarations, const QByteArray &noteText) {
        QByteArray data = good;
        data.replace("<!DOCTYPE html>", "<!DOCTYPE html [" + declarations + "]>");
        data.replace(">выучить<", ">" + noteText + "<");
        return data;
    };
    // Each level repeats the one below ten times: l1 is 10 times "ha", l2 is 100 times, and l9 is
    // a billion times, or two billion characters, from a file of a few kilobytes.
    QByteArray laughs = "<!ENTITY l0 \"ha\">";
    for (int n = 1; n < 10; ++n)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(n).arg(QStringLiteral("&l%1;").arg(n - 1).repeated(10)).toLatin1();
    QTest::newRow("entities expanding a billion times") << withDoctype(laughs, "&l9;");
    QTest::newRow("entity from a file") << withDoctype("<!ENTITY f SYSTEM \"file:///etc/passwd\">", "&f;");
    QTest::newRow("entity from the network") << withDoctype("<!ENTITY f SYSTEM \"http://127.0.0.1:9/x\">", "&f;");
    QTest::newRow("external document type") << QByteArray(good).replace("<!DOCTYPE html>", "<!DOCTYPE html SYSTEM \"file:///etc/passwd\">");
    QByteArray deep = good;
    // Opens 200000 nested elements and closes none. A reader that called itself for each level
    // would run out of stack here.
    deep.replace(">выучить<", QByteArray("><b>").repeated(200000) + "x<");
    QTest::newRow("note text nested deep") << deep;
    QByteArray manyNotes = good;
    const int at = manyNotes.indexOf("<div class=\"note\"");
    // The 6 is the length of "</div>", so the piece copied is the whole note element. With the
    // 50000 copies the file holds 50001 notes.
    const int end = manyNotes.indexOf("</div>", at) + 6;
    manyNotes.insert(end, manyNotes.mid(at, end - at).repeated(50000));
    QTest::newRow("fifty thousand notes") << manyNotes;
}

// Whatever a file declares, the notes hold only what it spells out: no file,
// no address and no exploding entity is read into them, and reading ends.
void NotesFileTest::hostileFilesLoadNothingForeign()
{
    QFETCH(QByteArray, data);
    NotesFile::Loaded loaded;
    try {
        loaded = NotesFile::fromHtml(data, book(), titles().size(), QStringLiteral("f.html"));
    } catch (const UserError &error) {
        // A refusal is as good a result as a load, provided it tells the user something; any other
        // exception fails the test.
        QVERIFY2(!error.description().isEmpty(), "an empty refusal");
        return;
    }
    qsizetype read = 0;
    for (const Note &note : loaded.notes.notes()) {
        // "root:" is how the usual first line of /etc/passwd begins, so it would show that the
        // file's content had reached a note.
        QVERIFY2(!note.text.contains(QStringLiteral("root:")), qPrintable(note.text.left(200)));
        read += note.text.size() + note.anchor.exact.size();
    }
    // A UTF-16 unit of text takes at least one byte in the file, so notes that are spelled out can
    // never be longer than the data. Only expanded entities could break this bound.
    QVERIFY2(read <= data.size(), qPrintable(QString::number(read)));
}

void NotesFileTest::refusedFilesSayWhy_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("told");
    const QString notOurs = QStringLiteral("Файл «f.html» — не файл заметок к учебнику: в нём нечего открыть.");
    QTest::newRow("empty") << QByteArray() << notOurs;
    // The length is given because the data holds zero bytes: 8 bytes of signature and 3 zeros.
    // Without it the array would end at the first zero.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << notOurs;
    QTest::newRow("another page") << QByteArray("<html><body><p>Hello<br></p></body></html>") << notOurs;
    // Well-formed, and with an element that looks like a bookmark, but without the marks of a
    // notes file. The class name alone must not be enough to load it.
    QTest::newRow("xhtml not ours")
        << QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta name=\"x\" content=\"1\"/></head>"
                      "<body><li class=\"bookmark\" data-page=\"1\">x</li></body></html>")
        << notOurs;
    const QByteArray other = NotesFile::toHtml(sample(), BookIdentity::of(QStringLiteral("Химия"), titles()), titles());
    QTest::newRow("another book") << other
        << QStringLiteral("Заметки в файле «f.html» сделаны к другому учебнику («Химия»); к этому учебнику они не подходят.");
}

void NotesFileTest::refusedFilesSayWhy()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, told);
    try {
        NotesFile::fromHtml(data, book(), titles().size(), QStringLiteral("f.html"));
        QFAIL("the file was taken");
    } catch (const UserError &error) {
        QCOMPARE(error.description(), told);
    }
}

void NotesFileTest::oddFilesAreNotOpened_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("told");
    const QString notAFile = QStringLiteral("не обычный файл, а канал, устройство или сокет.");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/notes.html") << QStringLiteral("его нет или его нельзя прочитать.");
    QTest::newRow("folder") << QDir::tempPath() << QStringLiteral("его нет или его нельзя прочитать.");
#ifdef Q_OS_UNIX
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << notAFile;
    // "pipe" only stands for the case: the test makes the pipe in its own temporary folder and
    // puts the real path in its place.
    QTest::newRow("named pipe") << QStringLiteral("pipe") << notAFile;
#endif
}

// Each is refused at once: none keeps the program reading.
void NotesFileTest::oddFilesAreNotOpened()
{
    QFETCH(QString, path);
    QFETCH(QString, told);
    QTemporaryDir folder;
#ifdef Q_OS_UNIX
    if (path == QStringLiteral("pipe")) {
        path = folder.filePath(QStringLiteral("notes.html"));
        // Opening a pipe for reading waits until someone opens it for writing, and nobody does
        // here. The loader has to see what the path is before it opens it, or the test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
#endif
    try {
        NotesFile::load(path, book(), titles().size());
        QFAIL("the file was taken");
    } catch (const UserError &error) {
        // Only the end is compared, as the pipe's path differs from run to run.
        QVERIFY2(error.description().endsWith(told), qPrintable(error.description()));
    }
}

void NotesFileTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("medium");
    QTest::newRow("read-only folder") << QStringLiteral("read-only");
    QTest::newRow("full medium") << QStringLiteral("full");
}

// A medium that takes no more gets no file, and the old one stays whole.
void NotesFileTest::failedSaveKeepsTheOldFile()
{
#ifndef Q_OS_LINUX
    QSKIP("the medium's faults are made with Linux's own limits");
#else
    QFETCH(QString, medium);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.html"));
    NotesFile::save(path, sample(), book(), titles());
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    ReadingNotes more = sample();
    // The second save has 201 notes, so it is far over the 64 bytes allowed and differs from the
    // file on disk: a replaced or half-written file would not equal the bytes kept in "before".
    for (int i = 0; i < 200; ++i)
        more.addNote(note(1, QStringLiteral("место %1").arg(i), QStringLiteral("заметка")));
    QString told;
    {
        // The block ends the fault before anything is checked. Reading the old file and removing
        // the folder need the normal rights back, and a failing check would otherwise report under
        // the tiny file limit.
        const UnwritableMedium unwritable(medium, dir.path());
        try {
            NotesFile::save(path, more, book(), titles());
        } catch (const UserError &error) {
            told = error.description();
        }
    }
    // If the save had gone through without an error, "told" would still be empty and fail here.
    QVERIFY2(told.startsWith(QStringLiteral("Заметки не сохранены:")), qPrintable(told));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // seen even if its name began with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.html")});
#endif
}

#include "tst_NotesFile.moc"
