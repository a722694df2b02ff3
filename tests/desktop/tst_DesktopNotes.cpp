#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "NotesKeeper.h"
#include "TestRegistry.h"
#include "X11.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

#include <memory>

namespace {

constexpr quint32 End = 0xff57;
constexpr quint32 KeyD = 0x64;
constexpr quint32 KeyQ = 0x71;
constexpr quint32 KeyS = 0x73;
constexpr int Page = 3;

QWidget *pageWidget()
{
    QWidget *page = Form1->webBrowser();
    while (page->focusProxy())
        page = page->focusProxy();
    return page;
}

QString tallPage()
{
    QString body;
    for (int i = 0; i < 150; ++i)
        body += QStringLiteral("<p>Абзац %1 о безопасности труда.</p>").arg(i);
    return body + QStringLiteral("<p id=\"marker\">Шум <b>вреден для</b> слуха работника.</p>")
        + QStringLiteral("<p>Конец страницы.</p>").repeated(40);
}

QStringList listLines()
{
    auto *list = control<QListWidget>(Form1, "NotesList");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

bool ticked() { return Form1->entryAt(Page)->data(0, Qt::CheckStateRole).toInt() == Qt::Checked; }

QString markedText()
{
    return PageFixture::evaluate(Form1->webBrowser(), QStringLiteral(
        "return Array.prototype.map.call(document.querySelectorAll('mark.textbook-note'),"
        " function (e) { return e.textContent; }).join('|');")).toString();
}

// Types a file's path into the file dialog the command opens and presses
// Enter on the keyboard.
void pickFileWithKeys(const std::function<void()> &command, const QString &path)
{
    ModalWatcher dialog([path](QWidget *shown) {
        auto *name = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QVERIFY(QTest::qWaitFor([name] { return QApplication::focusWidget() == name; }, X11::Patience));
        X11::pressKey(X11::Return);
    });
    command();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.seen().opened && !QApplication::activeModalWidget(), X11::Patience);
}

// Runs the event loop until the program ends its run; false if it does not.
bool runUntilTheEnd(const std::function<void()> &leave)
{
    QTimer::singleShot(0, Form1, leave);
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(60000);
    return QApplication::exec() == 0;
}

} // namespace

// A lesson with notes on a real desktop, through the keyboard the X server
// routes: a bookmark, a note and a page read to the end; the question on
// leaving; the file saved, the program left and started again, the file
// opened and everything found back. The home folder stays empty throughout
// (the run's main checks it).
class DesktopNotesTest : public QObject
{
    Q_OBJECT
private slots:
    void notesLastFromOneLessonToTheNext();

private:
    void makeNotes();
    void findThemBack(const QString &file, const QStringList &made);
};

REGISTER_TEST(DesktopNotesTest);

void DesktopNotesTest::makeNotes()
{
    QVERIFY(PageFixture::loadWith(Form1->webBrowser(), [] { Form1->openEntry(Page); }));
    X11::click(pageWidget());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == pageWidget(), X11::Patience);
    X11::pressChord({X11::Control, KeyD});
    QTRY_COMPARE_WITH_TIMEOUT(listLines().size(), 1, X11::Patience);

    // The passage is selected the way the engine keeps a selection, and the
    // note's key opens the box for its text.
    QVERIFY(PageFixture::evaluate(Form1->webBrowser(), QStringLiteral(
        "var p = document.getElementById('marker'); p.scrollIntoView();"
        "var r = document.createRange(); r.setStart(p.querySelector('b').firstChild, 0);"
        "r.setEnd(p.lastChild, 6); getSelection().removeAllRanges(); getSelection().addRange(r); return true;")).toBool());
    ModalWatcher noteBox([](QWidget *box) {
        auto *edit = box->findChild<QPlainTextEdit *>();
        QVERIFY(edit);
        QVERIFY(QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, X11::Patience));
        for (const quint32 letter : {0x6c, 0x65, 0x61, 0x72, 0x6e}) // "learn"
            X11::pressKey(letter);
        QVERIFY(QTest::qWaitFor([edit] { return edit->toPlainText() == QStringLiteral("learn"); }, X11::Patience));
        X11::click(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
    });
    X11::pressChord({X11::Control, X11::Shift, KeyD});
    QTRY_COMPARE_WITH_TIMEOUT(listLines().size(), 2, X11::Patience);
    QCOMPARE(markedText(), QStringLiteral("вреден для| слуха"));

    // End takes the page to its end: the entry is ticked.
    Form1->activateWindow();
    X11::click(pageWidget());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == pageWidget(), X11::Patience);
    // On a busy machine the engine may take the key before the page has the
    // focus it was just given; a student would press End again.
    for (int tries = 0; tries < 3 && !ticked(); ++tries) {
        X11::pressKey(End);
        if (QTest::qWaitFor([] { return ticked(); }, X11::Patience / 3))
            break;
    }
    QVERIFY(ticked());
}

void DesktopNotesTest::findThemBack(const QString &file, const QStringList &made)
{
    QVERIFY(listLines().isEmpty());
    QVERIFY(!ticked());
    pickFileWithKeys([] { control<QAction>(Form1, "OpenNotes")->trigger(); }, file);
    QCOMPARE(listLines(), made);
    QVERIFY(ticked());
    // Enter on the note opens its page at the passage, marked.
    auto *list = control<QListWidget>(Form1, "NotesList");
    QVERIFY(QTest::qWaitForWindowActive(Form1, X11::Patience));
    list->setFocus();
    list->setCurrentRow(1);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == list, X11::Patience);
    X11::pressKey(X11::Return);
    QTRY_COMPARE_WITH_TIMEOUT(markedText(), QStringLiteral("вреден для| слуха"), X11::Patience);
}

void DesktopNotesTest::notesLastFromOneLessonToTheNext()
{
    QTemporaryDir stick;
    const QString file = stick.filePath(QStringLiteral("lesson.html"));
    QStringList made;
    {
        DesktopSession session;
        session.pages.writePage(Page, tallPage());
        QVERIFY(session.enter());
        makeNotes();
        if (QTest::currentTestFailed())
            return;
        made = listLines();

        // Leaving with the notes unsaved asks; Esc stays in the program.
        ModalWatcher question([](QWidget *box) {
            QVERIFY(QTest::qWaitForWindowActive(box, X11::Patience));
            X11::pressKey(X11::Escape);
        });
        X11::pressChord({X11::Control, KeyQ});
        QTRY_VERIFY_WITH_TIMEOUT(question.seen().opened && !QApplication::activeModalWidget(), X11::Patience);
        QCOMPARE(question.seen().text, QStringLiteral("Закладки и заметки не сохранены. Сохранить их перед выходом?"));
        QVERIFY(Form1->isVisible());

        QVERIFY(QTest::qWaitForWindowActive(Form1, X11::Patience));
        pickFileWithKeys([] { X11::pressChord({X11::Control, KeyS}); }, file);
        QVERIFY(QFileInfo::exists(file));
        // Saved, the program ends on its Exit key without asking.
        QVERIFY(QTest::qWaitForWindowActive(Form1, X11::Patience));
        QVERIFY(runUntilTheEnd([] { X11::pressChord({X11::Control, KeyQ}); }));
        QVERIFY(!Form1->isVisible());
    }
    DesktopSession next;
    next.pages.writePage(Page, tallPage());
    QVERIFY(next.enter());
    findThemBack(file, made);
}

#include "tst_DesktopNotes.moc"
