#include "FormControls.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include <QAbstractItemDelegate>
#include <QSplitter>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <memory>

// The contents tree read on a wide screen: long titles wrap within the
// tree's width, whole, and follow the width when the splitter moves.
class ContentsReadingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyTitleIsShownWhole();
    void entriesFollowTheTreesWidth();

private:
    // The lines an entry's title takes in the tree as drawn now.
    static int linesOf(QTreeWidgetItem *entry);

    std::unique_ptr<MainWindowFixture> m_main;
};

void ContentsReadingTest::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    Form1->showMaximized();
    QTreeWidget *tree = MainWindowFixture::tree();
    tree->expandAll();
    // Every entry open, the tree is taller than the window: the scroll bar
    // comes, and the entries are laid out again for the narrower width.
    QTRY_VERIFY(tree->verticalScrollBar()->isVisible());
    QTest::qWait(100);
}

void ContentsReadingTest::cleanup()
{
    m_main.reset();
}

int ContentsReadingTest::linesOf(QTreeWidgetItem *entry)
{
    QTreeWidget *tree = MainWindowFixture::tree();
    return tree->visualItemRect(entry).height() / tree->fontMetrics().lineSpacing();
}

void ContentsReadingTest::everyTitleIsShownWhole()
{
    QTreeWidget *tree = MainWindowFixture::tree();
    QCOMPARE(tree->width(), 217);
    int wrapped = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *entry = *it;
        tree->scrollToItem(entry);
        const int width = tree->visualItemRect(entry).width();
        const int advance = tree->fontMetrics().horizontalAdvance(entry->text(0));
        // A title wider than its entry goes on over more lines; a short one
        // keeps to one.
        if (advance > width)
            QVERIFY2(linesOf(entry) >= 2, qPrintable(entry->text(0)));
        else if (advance < width / 2)
            QVERIFY2(linesOf(entry) == 1, qPrintable(entry->text(0)));
        wrapped += linesOf(entry) > 1;
    }
    // At this width most of the textbook's titles take more than one line.
    QVERIFY(wrapped > 20);
}

void ContentsReadingTest::entriesFollowTheTreesWidth()
{
    QTreeWidgetItem *longest = Form1->entryAt(3);
    const int narrow = linesOf(longest);
    QVERIFY(narrow >= 3);
    auto *splitter = control<QSplitter>(Form1, "Splitter1");
    splitter->setSizes({splitter->width() - 100, 100});
    QTRY_VERIFY(linesOf(longest) < narrow);
    splitter->setSizes({217, splitter->width() - 217});
    QTRY_COMPARE(MainWindowFixture::tree()->width(), 217);
    QTRY_COMPARE(linesOf(longest), narrow);
}

REGISTER_TEST(ContentsReadingTest);
#include "tst_ContentsReading.moc"
