#pragma once

#include "HtmlView.h"
#include "PageFixture.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// The program's windows as start-up makes them, with the main window entered
// from the start window and showing the blank page, in a temporary textbook
// folder.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        Project1::initialize();
        Project1::createFormsShowingStartWindow();
        // Start-up loads the page view once the start window is painted.
        Form1->ensureWebBrowser();
        PageFixture::loadWith(Form1->WebBrowser1, [] { QTest::mouseClick(Form2->ui->BitBtn1, Qt::LeftButton); });
        if (!QTest::qWaitForWindowExposed(Form1))
            qWarning("the main window was not shown");
    }
    ~MainWindowFixture() { Project1::destroyForms(); }

    PageFixture pages;

    static HtmlView *view() { return Form1->WebBrowser1; }
    static QTreeWidget *tree() { return Form1->ui->TreeView1; }

    static QWidget *toolButton(QAction *action) { return Form1->ui->ToolBar1->widgetForAction(action); }
    static void click(QAction *action) { QTest::mouseClick(toolButton(action), Qt::LeftButton); }

    // The contents entry at a depth-first position, or nullptr.
    static QTreeWidgetItem *entryAt(int position)
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if (TForm1::positionOf(*it) == position)
                return *it;
        }
        return nullptr;
    }

    // Makes the entry's line visible and clicks or double-clicks it through
    // the window, as the platform delivers a user's clicks.
    static void clickEntry(int position) { QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, shownEntry(position)); }
    static void doubleClickEntry(int position) { QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, shownEntry(position)); }

    // Clicks the first contents entry through the main window, as the
    // platform delivers a user's click, tells whether the tree took the
    // click, and leaves the tree unselected.
    static bool takesInput()
    {
        QTreeWidgetItem *first = tree()->topLevelItem(0);
        tree()->clearSelection();
        clickEntry(positionOf(first));
        const bool taken = first->isSelected();
        tree()->clearSelection();
        return taken;
    }

private:
    static int positionOf(const QTreeWidgetItem *entry) { return TForm1::positionOf(entry); }

    // The centre of the entry's line in the main window, once it is visible.
    static QPoint shownEntry(int position)
    {
        QTreeWidgetItem *entry = entryAt(position);
        for (QTreeWidgetItem *parent = entry->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree()->scrollToItem(entry);
        return tree()->viewport()->mapTo(Form1, tree()->visualItemRect(entry).center());
    }
};
