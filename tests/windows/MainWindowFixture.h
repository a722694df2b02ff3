#pragma once

#include "FormControls.h"
#include "HtmlView.h"
#include "PageFixture.h"
#include "ProgramStart.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

// The program's windows as start-up makes them, with the main window entered
// from the start window and showing the blank page, in a temporary textbook
// folder.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        if (!startTheProgramsWindows())
            qFatal("start-up did not make the windows");
        // Start-up loads the page view once the start window is painted.
        Form1->ensureWebBrowser();
        PageFixture::loadWith(Form1->webBrowser(), [] {
            QTest::mouseClick(control<QPushButton>(Form2, "BitBtn1"), Qt::LeftButton);
        });
        if (!QTest::qWaitForWindowExposed(Form1))
            qWarning("the main window was not shown");
    }
    ~MainWindowFixture() { Project1::destroyForms(); }

    PageFixture pages;

    static HtmlView *view() { return Form1->webBrowser(); }
    static QTreeWidget *tree() { return control<QTreeWidget>(Form1, "TreeView1"); }

    static QWidget *toolButton(QAction *action) { return control<QToolBar>(Form1, "ToolBar1")->widgetForAction(action); }
    static void click(QAction *action) { QTest::mouseClick(toolButton(action), Qt::LeftButton); }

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
        clickEntry(TForm1::positionOf(first));
        const bool taken = first->isSelected();
        tree()->clearSelection();
        return taken;
    }

private:
    // The centre of the entry's line in the main window, once it is visible.
    static QPoint shownEntry(int position)
    {
        QTreeWidgetItem *entry = Form1->entryAt(position);
        for (QTreeWidgetItem *parent = entry->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree()->scrollToItem(entry);
        return tree()->viewport()->mapTo(Form1, tree()->visualItemRect(entry).center());
    }
};
