/*
 * Drives the main window with key presses, actions and dialogs, then checks the notes list, the
 * marks drawn in the page and the ticks in the contents. A fresh window with two known pages is
 * built before each test. The helpers open a page, select a passage by script and answer modal
 * dialogs through a ModalWatcher, which has to exist before the command that opens the dialog.
 * When a test swaps the window for a new one, what it finds afterwards can only have come through
 * the notes file. Results that arrive through the event loop are awaited with the QTRY macros.
 */
#include "FormControls.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "NotesFile.h"
#include "NotesKeeper.h"
#include "TestRegistry.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// Bookmarks, notes and read pages through the main window, as a student
// makes them: the keys and menu items, the «Закладки» panel, the ticks in
// the contents, saving and opening the notes file, and the question on exit.
class NotesCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void noteMarksThePassageAndIsListed();
    void bookmarkAndNoteOpenWhereTheyWere_data();
    void bookmarkAndNoteOpenWhereTheyWere();
    void pageReadToTheEndIsTicked();
    void savedNotesComeBackInTheNextRun();
    void badFileIsToldAndTheRestLoaded();
    void notesNeedATextbookPage();
    void titleFromAFileIsShownAsText();
    void exitAsksAboutUnsavedNotes_data();
    void exitAsksAboutUnsavedNotes();

private:
    // A position is both the index of a contents entry and the number in the page's file name: 3
    // is Data/uch/3.htm.
    static constexpr int Page = 3;
    static constexpr int OtherPage = 4;
    static QString tallBody(const QString &marker);
    void openPage(int position);
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(MainWindowFixture::view(), script); }
    void selectInPage(const QString &text);
    // The QVERIFY checks inside these helpers return from the helper only. The test is marked as
    // failed, but its next statement still runs.
    void addNote(const QString &passage, const QString &text);
    // The offscreen platform gives the activation back to no window after a
    // dialog: the student's next key goes to the main window again.
    static void activateMain()
    {
        if (!QApplication::focusWidget()) {
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
        }
    }
    static void press(const QKeySequence &keys)
    {
        // With no focus widget there would be nothing to send the keys to, so the activation has
        // to come first.
        activateMain();
        QTest::keySequence(QApplication::focusWidget(), keys);
    }
    // Enter on a line of the «Закладки» list.
    static void openLine(int row)
    {
        activateMain();
        list()->setFocus();
        list()->setCurrentRow(row);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Looked up by name on each call and never stored, because startAgain() destroys the window
    // and a kept pointer would dangle.
    static QListWidget *list() { return control<QListWidget>(Form1, "NotesList"); }
    static QStringList lines();
    // The pieces are joined with a bar, so a passage that crosses an element boundary shows where
    // it was split: "вреден для" in bold followed by " слуха" gives "вреден для| слуха".
    QString markedText() { return evaluate(QStringLiteral("var m = document.querySelectorAll('mark.textbook-note');"
                                                           "return Array.prototype.map.call(m, function (e) { return e.textContent; }).join('|');")).toString(); }
    // Runs a command that asks for a file, types the path into its dialog,
    // and answers the box that may follow with Enter; returns what the box showed.
    static ModalWatcher::Seen pickFile(QAction *command, const QString &path);
    // The next lesson: a new run on the same pages.
    void startAgain(const QString &marker);
    // An entry without a check state gives an invalid variant, whose toInt() is 0, the value of
    // Qt::Unchecked, so it counts as not ticked.
    static bool ticked(int position) { return Form1->entryAt(position)->data(0, Qt::CheckStateRole).toInt() == Qt::Checked; }

    std::unique_ptr<MainWindowFixture> m_main;
};

REGISTER_TEST(NotesCommandsTest);

void NotesCommandsTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The bold part ends in the middle of the sentence, so a passage such as "вреден для слуха"
    // spans two text nodes and puts the marking to a harder test than plain text would.
    m_main->pages.writePage(Page, tallBody(QStringLiteral("Шум <b>вреден для</b> слуха работника.")));
    m_main->pages.writePage(OtherPage, QStringLiteral("<p>Другая страница.</p>"));
}

void NotesCommandsTest::cleanup()
{
    m_main.reset();
}

QString NotesCommandsTest::tallBody(const QString &marker)
{
    // The 120 paragraphs ahead of the marker put it far below the top, so a page that merely opens
    // at its start fails the position check. The 30 after it keep the marker from being the end of
    // the page, which matters for the reading tick.
    QString body;
    for (int i = 0; i < 120; ++i)
        body += QStringLiteral("<p>Абзац %1 о безопасности труда.</p>").arg(i);
    return body + QStringLiteral("<p id=\"marker\">%1</p>").arg(marker)
        + QStringLiteral("<p>Конец страницы.</p>").repeated(30);
}

void NotesCommandsTest::openPage(int position)
{
    // The entry is opened inside the lambda, so that loadWith() is already in charge when the load
    // begins.
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [position] { Form1->openEntry(position); }));
    // The expected address is built from the current directory, so the test depends on that
    // directory being the one that holds Data/uch.
    QTRY_COMPARE(MainWindowFixture::view()->LocationURL(),
                 QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("Data/uch/%1.htm").arg(position))).toString());
}

void NotesCommandsTest::selectInPage(const QString &text)
{
    // Wrapping the text in a one-element JSON array lets QJsonDocument do the quoting. The script
    // takes element 0 of the array, so quotes or backslashes in the passage cannot break the
    // literal.
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    // Offsets in the marker's whole text are turned into text node positions. For "вреден для
    // слуха", at is 4 and end is 20. The nodes cover 0-4, 4-14 and 14-31, so the range starts at
    // offset 0 of the second and ends at offset 6 of the third. The two conditions differ on
    // purpose: a start on a boundary goes to the following node, an end on a boundary stays in the
    // preceding one. An absent passage returns false and fails the check.
    QVERIFY(evaluate(QStringLiteral(
        "var t = %1[0]; var e = document.getElementById('marker'); e.scrollIntoView();"
        "var at = e.textContent.indexOf(t), end = at + t.length; if (at < 0) return false;"
        "var w = document.createTreeWalker(e, NodeFilter.SHOW_TEXT), n, seen = 0, r = document.createRange();"
        "while ((n = w.nextNode())) {"
        "  if (seen <= at && at < seen + n.data.length) r.setStart(n, at - seen);"
        "  if (seen < end && end <= seen + n.data.length) r.setEnd(n, end - seen);"
        "  seen += n.data.length; }"
        "getSelection().removeAllRanges(); getSelection().addRange(r); return true;").arg(literal)).toBool());
}

// Selects the passage, presses the note's key and types the note.
void NotesCommandsTest::addNote(const QString &passage, const QString &text)
{
    selectInPage(passage);
    // press() sends keys to whichever widget has the focus, so the page gets it before the
    // shortcut is pressed.
    MainWindowFixture::view()->setFocus();
    // The watcher has to be in place before the key press, since the dialog is answered from this
    // callback while it is open.
    ModalWatcher watcher([text](QWidget *dialog) {
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        QVERIFY(edit);
        // Russian letters have no key of their own for QTest: each goes as the
        // text of a key press, as an input method delivers it.
        for (const QChar c : text) {
            // The key code is 0 and only the text is filled in, so the editor inserts the
            // character and cannot take the event for a shortcut.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        // The box speaks Russian, as the rest of the program.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Заметка"));
        QCOMPARE(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // Accepting comes last, because the checks above need the dialog still open.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QTRY_VERIFY(watcher.seen().opened);
    // The next key or check must meet the main window, so the helper does not return while a modal
    // window is still active.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QStringList NotesCommandsTest::lines()
{
    QStringList shown;
    for (int i = 0; i < list()->count(); ++i)
        shown.append(list()->item(i)->text());
    return shown;
}

ModalWatcher::Seen NotesCommandsTest::pickFile(QAction *command, const QString &path)
{
    // Declared before the dialog's watcher, whose callback fills it by reference, so it outlives
    // that watcher.
    std::unique_ptr<ModalWatcher> box;
    ModalWatcher dialog([&box, path](QWidget *shown) {
        auto *name = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The second watcher is created before Enter accepts the file name. A message box that
        // follows may open at once, and by then it must already be watched.
        box = std::make_unique<ModalWatcher>([](QWidget *next) { QTest::keyClick(next, Qt::Key_Return); });
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    command->trigger();
    // Only a warning is given here. The caller then gets an empty Seen or fails on its own check
    // of the file or the list.
    if (!dialog.seen().opened)
        qWarning("no file dialog was shown");
    // If the file dialog never appeared, box is still null and a default Seen is returned. If it
    // appeared but no message followed, opened is false in the result, which
    // savedNotesComeBackInTheNextRun() relies on.
    return box ? box->seen() : ModalWatcher::Seen();
}

void NotesCommandsTest::startAgain(const QString &marker)
{
    // The old window is destroyed before the new one is built. A plain assignment of make_unique
    // would construct the second fixture while the first was still alive.
    m_main.reset();
    m_main = std::make_unique<MainWindowFixture>();
    // The pages are written again for the new fixture. Passing a different marker text imitates a
    // page that was edited between two runs.
    m_main->pages.writePage(Page, tallBody(marker));
    m_main->pages.writePage(OtherPage, QStringLiteral("<p>Другая страница.</p>"));
    activateMain();
}

void NotesCommandsTest::noteMarksThePassageAndIsListed()
{
    openPage(Page);
    addNote(QStringLiteral("вреден для слуха"), QStringLiteral("спросить на уроке"));
    QCOMPARE(markedText(), QStringLiteral("вреден для| слуха"));
    QVERIFY(list()->isVisible());
    QCOMPARE(lines().size(), 1);
    // Only the beginning is compared, which leaves the list free to add something after the note's
    // text.
    QVERIFY2(lines().constFirst().startsWith(QStringLiteral("«вреден для слуха» — спросить на уроке")), qPrintable(lines().constFirst()));
    // The page's context menu carries the same command.
    QVERIFY(MainWindowFixture::view()->contextMenuActions().contains(control<QAction>(Form1, "AddNote")));
    // A reload brings the mark back.
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [] { QVERIFY(MainWindowFixture::view()->Refresh().ok()); }));
    QTRY_COMPARE(markedText(), QStringLiteral("вреден для| слуха"));
}

void NotesCommandsTest::bookmarkAndNoteOpenWhereTheyWere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("bookmark") << QStringLiteral("bookmark");
    QTest::newRow("note") << QStringLiteral("note");
}

void NotesCommandsTest::bookmarkAndNoteOpenWhereTheyWere()
{
    QFETCH(QString, kind);
    openPage(Page);
    if (kind == QStringLiteral("note")) {
        addNote(QStringLiteral("вреден для"), QStringLiteral("важно"));
    } else {
        // Selecting also scrolls the marker into view, and that is the place the bookmark must
        // lead back to.
        selectInPage(QStringLiteral("Шум"));
        press(QKeySequence(Qt::CTRL | Qt::Key_D));
        // A bookmark is listed under the title of its contents entry, with the white space
        // simplified.
        QTRY_COMPARE(lines(), QStringList{QStringLiteral("Закладка: %1").arg(Form1->entryAt(Page)->text(0).simplified())});
    }
    openPage(OtherPage);
    // The spy is created after the other page has loaded, so it counts only loads started by
    // openLine().
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    openLine(0);
    QTRY_VERIFY(loads.count() > 0);
    QTRY_VERIFY(MainWindowFixture::view()->LocationURL().endsWith(QStringLiteral("/%1.htm").arg(Page)));
    // The marker paragraph is in view again, not the page's top.
    QTRY_VERIFY(evaluate(QStringLiteral("var r = document.getElementById('marker').getBoundingClientRect();"
                                        "return window.scrollY > 0 && r.top >= 0 && r.bottom <= innerHeight;")).toBool());
}

void NotesCommandsTest::pageReadToTheEndIsTicked()
{
    auto *count = control<QLabel>(Form1, "ReadCount");
    // The label reads like "прочитано 0 из 40". Split at spaces, section 3 onwards is "40". Text
    // of another shape would give 0 and fail the next check.
    const int entries = count->text().section(QLatin1Char(' '), 3).toInt();
    QVERIFY(entries > Page);
    openPage(Page);
    // That something does not happen cannot be awaited with QTRY, so a full second is allowed for
    // a wrong tick to appear. The same is done at half the page's height.
    QTest::qWait(1000);
    QVERIFY(!ticked(Page));
    evaluate(QStringLiteral("window.scrollTo(0, document.body.scrollHeight / 2); return 0;"));
    QTest::qWait(1000);
    QVERIFY(!ticked(Page));
    evaluate(QStringLiteral("window.scrollTo(0, document.body.scrollHeight); return 0;"));
    QTRY_VERIFY(ticked(Page));
    QCOMPARE(count->text(), QStringLiteral("прочитано 1 из %1").arg(entries));
    QVERIFY(!ticked(OtherPage));
    // A tick is the program's own: it does not bring up the list, which
    // would take room from the tool bar.
    QVERIFY(!control<QWidget>(Form1, "NotesPanel")->isVisible());
}

void NotesCommandsTest::savedNotesComeBackInTheNextRun()
{
    // The directory belongs to the test and not to the fixture, so the file survives startAgain()
    // and is removed when the test ends.
    QTemporaryDir stick;
    const QString file = stick.filePath(QStringLiteral("урок.html"));
    openPage(Page);
    addNote(QStringLiteral("вреден для слуха"), QStringLiteral("выучить"));
    // With the note, the bookmark and the tick made here, the file holds one of each kind that has
    // to come back.
    press(QKeySequence(Qt::CTRL | Qt::Key_D));
    evaluate(QStringLiteral("window.scrollTo(0, document.body.scrollHeight); return 0;"));
    QTRY_VERIFY(ticked(Page));
    const QStringList made = lines();
    QCOMPARE(made.size(), 2);

    pickFile(control<QAction>(Form1, "SaveNotes"), file);
    QVERIFY(QFileInfo::exists(file));
    // Saving must clear the modified state.
    QVERIFY(!Form1->notesKeeper()->notes().isModified());

    startAgain(QStringLiteral("Шум <b>вреден для</b> слуха работника."));
    // The new window has to start empty. Otherwise the comparisons after opening the file would
    // prove nothing.
    QVERIFY(lines().isEmpty());
    QVERIFY(!ticked(Page));
    // No message box may follow when an intact file is opened.
    QCOMPARE(pickFile(control<QAction>(Form1, "OpenNotes"), file).opened, false);
    QCOMPARE(lines(), made);
    QVERIFY(ticked(Page));
    // Notes just read from a file count as saved, even though opening the file filled the list and
    // set the tick.
    QVERIFY(!Form1->notesKeeper()->notes().isModified());
    openLine(1);
    QTRY_COMPARE(markedText(), QStringLiteral("вреден для| слуха"));
}

void NotesCommandsTest::badFileIsToldAndTheRestLoaded()
{
    QTemporaryDir stick;
    const QString file = stick.filePath(QStringLiteral("урок.html"));
    openPage(Page);
    addNote(QStringLiteral("вреден для"), QStringLiteral("первая"));
    addNote(QStringLiteral("слуха"), QStringLiteral("вторая"));
    pickFile(control<QAction>(Form1, "SaveNotes"), file);
    QVERIFY(QFileInfo::exists(file));

    // The page changed since: the first passage is no longer on it.
    startAgain(QStringLiteral("Шум опасен для слуха работника."));
    // And the file lost its end.
    QFile cut(file);
    // Opened for both reading and writing, so the same handle can find the cut position and
    // shorten the file.
    QVERIFY(cut.open(QIODevice::ReadWrite));
    const QByteArray whole = cut.readAll();
    // Everything from this heading to the end is dropped. The notes come before it, which is why
    // both are still expected in the list below.
    cut.resize(whole.indexOf("<h2>Прочитано"));
    cut.close();

    const ModalWatcher::Seen told = pickFile(control<QAction>(Form1, "OpenNotes"), file);
    QVERIFY(told.opened);
    QVERIFY2(told.text.contains(QStringLiteral("Файл оборван или испорчен")), qPrintable(told.text));
    QCOMPARE(lines().size(), 2);

    openPage(Page);
    // "вреден для" is gone from the changed sentence while "слуха" is still there, so exactly one
    // mark is drawn.
    QTRY_COMPARE(markedText(), QStringLiteral("слуха"));
    // The first note is kept and flagged in the list instead of being dropped. The suffix is
    // awaited, since it can appear only after the page has been searched.
    QTRY_VERIFY(lines().constFirst().endsWith(QStringLiteral("(место на странице не найдено)")));
    QVERIFY(!lines().constLast().contains(QStringLiteral("не найдено")));
}

void NotesCommandsTest::titleFromAFileIsShownAsText()
{
    QTemporaryDir stick;
    const QString file = stick.filePath(QStringLiteral("чужие.html"));
    // The title holds quotes and tags. It is escaped when written into the attribute, so a parser
    // hands back exactly this string, and the message must show it character for character.
    const QString title = QStringLiteral("<img src=\"file:///etc/hostname\"><b>Чужой</b> учебник");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
                                 "<meta name=\"textbook-notes\" content=\"1\"/>"
                                 "<meta name=\"textbook-title\" content=\"%1\"/></head><body/></html>")
                      .arg(title.toHtmlEscaped()).toUtf8());
    written.close();

    const ModalWatcher::Seen told = pickFile(control<QAction>(Form1, "OpenNotes"), file);
    QVERIFY(told.opened);
    QVERIFY2(told.text.contains(QStringLiteral("(«%1»)").arg(title)), qPrintable(told.text));
    // As plain text the tags stay visible characters, and the image address in the title is not
    // acted on.
    QVERIFY2(!told.richText, qPrintable(told.text));
}

void NotesCommandsTest::notesNeedATextbookPage()
{
    // No page is opened in this test, so both the bookmark key and the note key meet a window
    // without a textbook page and must be refused in the same way.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}) {
        ModalWatcher watcher([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        press(keys);
        QTRY_VERIFY(watcher.seen().opened);
        QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
        QVERIFY2(watcher.seen().text.startsWith(QStringLiteral("Закладки и заметки ставятся на страницах учебника")),
                 qPrintable(watcher.seen().text));
    }
    QVERIFY(lines().isEmpty());
}

void NotesCommandsTest::exitAsksAboutUnsavedNotes_data()
{
    QTest::addColumn<bool>("withNotes");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    // With no notes no box is expected, so the answer stays empty and the watcher must report that
    // nothing opened.
    QTest::newRow("nothing to save") << false << QString() << true;
    QTest::newRow("Нет") << true << QStringLiteral("Нет") << true;
    QTest::newRow("Отмена") << true << QStringLiteral("Отмена") << false;
    QTest::newRow("Esc") << true << QStringLiteral("Esc") << false;
}

void NotesCommandsTest::exitAsksAboutUnsavedNotes()
{
    QFETCH(bool, withNotes);
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    openPage(Page);
    if (withNotes)
        addNote(QStringLiteral("слуха"), QStringLiteral("x"));
    ModalWatcher watcher([answer](QWidget *box) {
        if (answer == QStringLiteral("Esc")) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->text() == answer)
                button->click();
        }
    });
    // Posted with a zero timer so that the command runs inside QApplication::exec() below and its
    // quit request ends that loop.
    QTimer::singleShot(0, Form1, [] { control<QAction>(Form1, "ToolButton9")->trigger(); });
    // When the exit is called off, something else has to end the loop. The outer timer starts the
    // three-second wait only once events are running, and code 7 then tells "still running" from a
    // normal end with 0.
    if (!ends)
        QTimer::singleShot(0, Form1, [] { QTimer::singleShot(3000, [] { QCoreApplication::exit(7); }); });
    // Ends the loop with 99 after 30 seconds if neither outcome is reached, so a hang becomes a
    // failed comparison. Being local, the timer stops when the test returns.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    stuck.start(30000);
    // For "Отмена" the box closes, the program goes on, and three seconds later exec() returns 7.
    // Had the program ended regardless, it would have returned 0 and the comparison would fail.
    QCOMPARE(QApplication::exec(), ends ? 0 : 7);
    QCOMPARE(watcher.seen().opened, withNotes);
    if (withNotes) {
        QCOMPARE(watcher.seen().text, QStringLiteral("Закладки и заметки не сохранены. Сохранить их перед выходом?"));
        QCOMPARE(watcher.seen().buttons, 3);
    }
    QCOMPARE(Form1->isVisible(), !ends);
}

#include "tst_NotesCommands.moc"
