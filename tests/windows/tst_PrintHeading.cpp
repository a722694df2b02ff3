/*
 * Opens a page, presses the print button and reads back from the view the page title and book name
 * it was given. The three data rows differ in whether the page belongs to a contents entry and
 * whether its address carries an anchor. The preview is closed by a ModalWatcher, so the values
 * are read after the command has finished.
 */
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"

#include <QTest>
#include <QTreeWidget>

// The Print command tells the view what heads the printed sheets: the title
// of the shown page's contents entry, or nothing for a page outside the
// contents, and the book's name.
class PrintHeadingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headedByTheShownEntry_data();
    void headedByTheShownEntry();

private:
    std::unique_ptr<MainWindowFixture> m_main;
};

void PrintHeadingTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

void PrintHeadingTest::cleanup()
{
    m_main.reset();
}

void PrintHeadingTest::headedByTheShownEntry_data()
{
    QTest::addColumn<bool>("fromContents");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("a contents entry's page") << true << QString();
    QTest::newRow("the same page at an anchor") << true << QStringLiteral("#part");
    QTest::newRow("a page outside the contents") << false << QString();
}

void PrintHeadingTest::headedByTheShownEntry()
{
    QFETCH(bool, fromContents);
    QFETCH(QString, fragment);
    QTreeWidgetItem *entry = MainWindowFixture::tree()->topLevelItem(1);
    // The page is written under this entry's own position, which is what ties the shown file to
    // the entry whose title is expected.
    const int position = TForm1::positionOf(entry);
    const QString page = fromContents
                             ? m_main->pages.writePage(position, QStringLiteral("<p id=\"part\">Страница раздела.</p>"))
                             : m_main->pages.write(QStringLiteral("другая.htm"), "<p>Вне содержания.</p>");
    // The fragment matches the id written above, and it must not keep the page from being matched
    // to its entry.
    QVERIFY(PageFixture::navigate(MainWindowFixture::view(), QUrl::fromLocalFile(page).toString() + fragment));
    ModalWatcher watcher([](QWidget *preview) { preview->close(); });
    MainWindowFixture::click(control<QAction>(Form1, "ToolButton4"));
    // The class name is empty or different if another window, such as an error box, came up
    // instead of the preview.
    QCOMPARE(watcher.seen().className, QStringLiteral("PrintPreviewWindow"));
    QCOMPARE(MainWindowFixture::view()->printPageTitle(), fromContents ? entry->text(0).simplified() : QString());
    QCOMPARE(MainWindowFixture::view()->printBookName(),
             QStringLiteral("Электронный учебник «Охрана труда и безопасность жизнедеятельности»"));
}

REGISTER_TEST(PrintHeadingTest);
#include "tst_PrintHeading.moc"
