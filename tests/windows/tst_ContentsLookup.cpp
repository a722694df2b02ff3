/*
 * Drives the contents tree with clicks and keys and checks which page the view then shows. An
 * entry's position is its number in the whole tree, counted from 0 with children following their
 * parent, and its page is Data/uch/<position>.htm under the current directory. Each test and each
 * data row gets new windows and a new temporary folder from MainWindowFixture, so no page,
 * selection or title carries over. Expected loads run inside PageFixture::loadWith; where nothing
 * may open, the tests spy on the view's signals, wait a moment and count them.
 */
#include "FormControls.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"

#include <QDir>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The contents tree and how a double-click finds an entry's page.
class ContentsLookupTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void treeStartsCollapsedAndUnselected();
    void doubleClickOpensThePageOfThePosition_data();
    void doubleClickOpensThePageOfThePosition();
    void positionsCountCollapsedEntries();
    void onlyAnExistingFileOpens_data();
    void onlyAnExistingFileOpens();
    void currentDirectoryIsReadAtEachLookup();
    void doubleClickOnABranchAlsoTogglesIt();
    void enterOpensTheSelectedEntry_data();
    void enterOpensTheSelectedEntry();
    void nothingOpensWithoutASelectedEntry_data();
    void nothingOpensWithoutASelectedEntry();
    void editedTitleLastsAndIsLimited();
    void unreadableContentsAreReported_data();
    void unreadableContentsAreReported();

private:
    // Held by pointer so that init and cleanup can make and destroy the windows around each run;
    // the fixture's destructor destroys the program's forms.
    std::unique_ptr<MainWindowFixture> m_main;
};

void ContentsLookupTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

void ContentsLookupTest::cleanup()
{
    m_main.reset();
}

void ContentsLookupTest::treeStartsCollapsedAndUnselected()
{
    QTreeWidget *tree = MainWindowFixture::tree();
    QCOMPARE(tree->topLevelItemCount(), 16);
    QCOMPARE(tree->indentation(), 19);
    QVERIFY(!tree->isSortingEnabled());
    QVERIFY(tree->selectedItems().isEmpty());
    int entries = 0;
    // The iterator also visits the children of collapsed entries, each parent before its children,
    // which is the order positions are counted in.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QVERIFY(!(*it)->isExpanded());
        // The counter rises with each entry, so the positions must run from 0 without gaps or
        // repeats. With the total of 88 checked below, the last one is 87.
        QCOMPARE(TForm1::positionOf(*it), entries++);
    }
    QCOMPARE(entries, 88);
    QCOMPARE(tree->width(), 217);
    QCOMPARE(control<QSplitter>(Form1, "Splitter1")->handleWidth(), 7);
}

// Rows cover both ends of the range, a deeper entry and a title that occurs more than once, where
// a lookup by title could reach the wrong page.
void ContentsLookupTest::doubleClickOpensThePageOfThePosition_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("Вибрация.") << 27;
    QTest::newRow("second Производственная санитария") << 36;
    QTest::newRow("first entry") << 0;
    QTest::newRow("last entry") << 87;
    QTest::newRow("grandchild") << 9;
}

void ContentsLookupTest::doubleClickOpensThePageOfThePosition()
{
    QFETCH(int, position);
    // Every page exists, so only the right position can show the right text.
    for (int i = 0; i < 88; ++i)
        m_main->pages.writePage(i, QStringLiteral("<p>страница %1</p>").arg(i));
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] { MainWindowFixture::doubleClickEntry(position); }));
    // The expected address is built through QUrl as well, so characters in the temporary path are
    // escaped by the same rules.
    const QString expected = QUrl::fromLocalFile(QDir(m_main->pages.path()).filePath(
        QStringLiteral("Data/uch/%1.htm").arg(position))).toString();
    QCOMPARE(MainWindowFixture::view()->LocationURL(), expected);
}

// The seventh line on screen has position 34, not 6: with the tree collapsed, 28 entries are
// hidden under the six lines above it and still count. A lookup by visible line would ask for
// 6.htm.
void ContentsLookupTest::positionsCountCollapsedEntries()
{
    QTreeWidget *tree = MainWindowFixture::tree();
    QTreeWidgetItem *seventhLine = tree->topLevelItem(6);
    QCOMPARE(seventhLine->text(0), QStringLiteral("Основы техники безопасности на предприятиях ВТ. "));
    QCOMPARE(TForm1::positionOf(seventhLine), 34);
    m_main->pages.writePage(34, QStringLiteral("<p>34</p>"));
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] { MainWindowFixture::doubleClickEntry(34); }));
    QVERIFY(MainWindowFixture::view()->LocationURL().endsWith(QStringLiteral("/Data/uch/34.htm")));
}

// The first column says what stands at the page's path, the second which words the status bar must
// then contain.
void ContentsLookupTest::onlyAnExistingFileOpens_data()
{
    QTest::addColumn<QString>("instead");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing file") << "nothing" << "не найден";
    QTest::newRow("folder named like the page") << "folder" << "папка";
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe named like the page") << "pipe" << "не обычный файл";
#endif
}

void ContentsLookupTest::onlyAnExistingFileOpens()
{
    QFETCH(QString, instead);
    QFETCH(QString, said);
    const QString page = QDir(m_main->pages.path()).filePath(QStringLiteral("Data/uch/27.htm"));
    // The folder is made in every row, so only the page itself is missing, and mkfifo needs an
    // existing folder to put the pipe in.
    QVERIFY(QDir(m_main->pages.path()).mkpath(QStringLiteral("Data/uch")));
    if (instead == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(page));
#ifdef Q_OS_UNIX
    // A pipe exists under the page's name, yet opening one for reading can block until something
    // writes to it, so it has to be refused by its kind.
    if (instead == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0600), 0);
#endif
    // The spy must exist before the double-click, or an early load would go uncounted.
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    MainWindowFixture::doubleClickEntry(27);
    // No signal tells that nothing happened, so the test lets events run for 300 ms and then
    // expects a count of zero.
    QTest::qWait(300);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
    QVERIFY(!QApplication::activeModalWidget());
    // No box, but the status bar says why nothing opened, naming the file.
    const QString status = control<QStatusBar>(Form1, "StatusBar1")->currentMessage();
    QVERIFY2(status.contains(said), qPrintable(status));
    QVERIFY2(status.contains(QDir::toNativeSeparators(page)), qPrintable(status));
}

// The same entry is double-clicked under three folders in turn. Between the clicks only a new
// PageFixture is made, so a path remembered from an earlier lookup would show up as the wrong
// address or as an unexpected load.
void ContentsLookupTest::currentDirectoryIsReadAtEachLookup()
{
    m_main->pages.writePage(27, QStringLiteral("<p>первая папка</p>"));
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] { MainWindowFixture::doubleClickEntry(27); }));
    const QString first = MainWindowFixture::view()->LocationURL();

    PageFixture other;
    other.writePage(27, QStringLiteral("<p>вторая папка</p>"));
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] { MainWindowFixture::doubleClickEntry(27); }));
    QVERIFY(MainWindowFixture::view()->LocationURL() != first);
    // A different address alone would not prove where the page came from; it has to lie in the
    // second folder.
    QVERIFY(MainWindowFixture::view()->LocationURL().startsWith(QUrl::fromLocalFile(other.path()).toString()));

    // Under a directory without the page nothing opens.
    PageFixture empty;
    QSignalSpy loads(MainWindowFixture::view(), &HtmlView::DocumentComplete);
    MainWindowFixture::doubleClickEntry(27);
    QTest::qWait(300);
    QCOMPARE(loads.count(), 0);
}

// Entry 25 has children, so a double-click has two effects: it opens the page and flips the
// branch. The second double-click must load the same page again and bring the branch back to
// collapsed.
void ContentsLookupTest::doubleClickOnABranchAlsoTogglesIt()
{
    m_main->pages.writePage(25, QStringLiteral("<p>25</p>"));
    QTreeWidgetItem *branch = Form1->entryAt(25);
    QVERIFY(!branch->isExpanded());
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] { MainWindowFixture::doubleClickEntry(25); }));
    QVERIFY(branch->isExpanded());
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] { MainWindowFixture::doubleClickEntry(25); }));
    QVERIFY(!branch->isExpanded());
}

// The two Enter keys have different key codes, and the keypad one also carries a modifier. Both
// are stored as int and cast back when the key is sent.
void ContentsLookupTest::enterOpensTheSelectedEntry_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void ContentsLookupTest::enterOpensTheSelectedEntry()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_main->pages.writePage(87, QStringLiteral("<p>87</p>"));
    // A single click selects the entry and leaves the focus in the tree, which the two checks
    // below confirm before Enter is pressed.
    MainWindowFixture::clickEntry(87);
    QTreeWidget *tree = MainWindowFixture::tree();
    QCOMPARE(QApplication::focusWidget(), tree);
    QVERIFY(Form1->entryAt(87)->isSelected());
    QVERIFY(PageFixture::loadWith(MainWindowFixture::view(), [&] {
        // The key goes to whatever holds the focus, as it would from a keyboard, rather than to
        // the tree by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }));
    QVERIFY(MainWindowFixture::view()->LocationURL().endsWith(QStringLiteral("/Data/uch/87.htm")));
}

void ContentsLookupTest::nothingOpensWithoutASelectedEntry_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double-click on the empty area") << true;
}

void ContentsLookupTest::nothingOpensWithoutASelectedEntry()
{
    QFETCH(bool, byDoubleClick);
    // The first entry's page exists, so opening that entry by mistake would not go unnoticed for
    // want of a file.
    m_main->pages.writePage(0, QStringLiteral("<p>0</p>"));
    QTreeWidget *tree = MainWindowFixture::tree();
    // The tree holds the focus and, as its own doing, a current entry that
    // is not selected.
    QCOMPARE(QApplication::focusWidget(), tree);
    // A current entry and a selected one are different things in Qt. Here the first exists without
    // the second, so code that went by the current entry would open a page.
    QTreeWidgetItem *current = tree->currentItem();
    QVERIFY(current);
    QVERIFY(!current->isSelected());
    // Status texts are counted rather than finished loads, so even a load that only begins can be
    // noticed.
    QSignalSpy reports(MainWindowFixture::view(), &HtmlView::StatusTextChange);
    if (byDoubleClick) {
        // In a collapsed tree the last top-level entry is also the lowest line, so a point 40
        // pixels under it belongs to no entry.
        const QRect last = tree->visualItemRect(tree->topLevelItem(tree->topLevelItemCount() - 1));
        const QPoint below(last.left() + 20, last.bottom() + 40);
        // A point outside the viewport would hit something other than the tree's empty area, and
        // the test would pass for the wrong reason.
        QVERIFY(tree->viewport()->rect().contains(below));
        // The click is sent to the window, so the point is converted from the viewport's
        // coordinates to the main window's.
        QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, tree->viewport()->mapTo(Form1, below));
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A page being opened would be reported within moments.
    QTest::qWait(500);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(MainWindowFixture::view()->LocationURL(), QStringLiteral("about:blank"));
}

void ContentsLookupTest::editedTitleLastsAndIsLimited()
{
    QTreeWidget *tree = MainWindowFixture::tree();
    QTreeWidgetItem *entry = Form1->entryAt(13);
    // The window is made active and the tree focused first, since the editor is looked for below
    // through the focus.
    MainWindowFixture::tree()->activateWindow();
    tree->setFocus();
    tree->setCurrentItem(entry);
    QTest::keyClick(tree, Qt::Key_F2);
    // The cast gives null if F2 did not start editing, which the next check catches before the
    // editor is used.
    auto *editor = qobject_cast<QLineEdit *>(tree->focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), 255);
    editor->setText(QStringLiteral("Гигиена труда"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The new title is awaited, because the editor may hand over its text only after the key event
    // has been handled.
    QTRY_COMPARE(entry->text(0), QStringLiteral("Гигиена труда"));
    // Renaming must not disturb the lookup: position 13 still leads to the same item.
    QCOMPARE(Form1->entryAt(13), entry);
}

// Empty content means that no file is written, which is how the missing file is made. Only that
// row's message has a place for the path; arg leaves the others as they are.
void ContentsLookupTest::unreadableContentsAreReported_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QStringLiteral("absent.json") << QByteArray()
        << QStringLiteral("Не удалось прочитать содержание учебника из файла %1.");
    QTest::newRow("not a list") << QStringLiteral("contents.json") << QByteArray(R"({"depth": 0})")
        << QStringLiteral("Содержание учебника повреждено: это не список разделов.");
    // Depth 2 straight after depth 0 skips a level, so the second entry has no parent at depth 1.
    // The message calls it 1 because entries count from 0.
    QTest::newRow("orphan entry") << QStringLiteral("contents.json")
        << QByteArray(R"([{"depth": 0, "title": "a"}, {"depth": 2, "title": "b"}])")
        << QStringLiteral("Содержание учебника повреждено: у раздела 1 нет родительского раздела.");
}

// A contents file that cannot be read ends in the error box, in Russian,
// and leaves a main window that still opens pages.
void ContentsLookupTest::unreadableContentsAreReported()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    const QString path = QDir(m_main->pages.path()).filePath(file);
    if (!content.isEmpty())
        m_main->pages.write(file, content);

    // The watcher has to be running before the window is made: the error box opens inside the
    // constructor, which does not return until the box is closed. The watcher's timer still fires
    // in the box's own event loop and presses Enter.
    ModalWatcher watcher([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    // A second main window beside the fixture's, made directly so that the path of the contents
    // file can be given.
    TForm1 window(nullptr, path);
    QVERIFY(watcher.seen().opened);
    QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
    QCOMPARE(watcher.seen().text, error.arg(QDir::toNativeSeparators(path)));
    // Nothing is kept from a damaged list, not even the first entry of the orphan row, which is
    // sound by itself.
    QCOMPARE(window.findChild<QTreeWidget *>(QStringLiteral("TreeView1"))->topLevelItemCount(), 0);

    const QString page = m_main->pages.writePage(2, QStringLiteral("<p>2</p>"));
    // The view's first load is awaited while the window is being shown, so that it cannot be
    // mistaken for the page opened next.
    QVERIFY(PageFixture::loadWith(window.webBrowser(), [&] { window.show(); }));
    QVERIFY(PageFixture::navigate(window.webBrowser(), page));
    QCOMPARE(window.webBrowser()->LocationURL(), QUrl::fromLocalFile(page).toString());
}

REGISTER_TEST(ContentsLookupTest);
#include "tst_ContentsLookup.moc"
