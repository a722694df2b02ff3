#pragma once

#include "FormControls.h"
#include "HtmlView.h"
#include "PageFixture.h"
#include "Project1.h"
#include "Unit1.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

// The program's windows as start-up makes them, with the main window entered
// and showing the blank page, in a temporary textbook folder.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        Project1::initialize();
        Project1::createForms();
        Form1->ensureWebBrowser();
        PageFixture::loadWith(Form1->webBrowser(), [] { Form1->show(); });
        if (!QTest::qWaitForWindowExposed(Form1))
            qWarning("the main window was not shown");
    }
    ~MainWindowFixture() { Project1::destroyForms(); }

    PageFixture pages;

    static HtmlView *view() { return Form1->webBrowser(); }
    static QTreeWidget *tree() { return control<QTreeWidget>(Form1, "TreeView1"); }

    static QWidget *toolButton(QAction *action) { return control<QToolBar>(Form1, "ToolBar1")->widgetForAction(action); }
    static void click(QAction *action) { QTest::mouseClick(toolButton(action), Qt::LeftButton); }

    // Makes the entry's line visible and double-clicks it as a user would.
    static void doubleClickEntry(int position)
    {
        QTreeWidgetItem *entry = Form1->entryAt(position);
        for (QTreeWidgetItem *parent = entry->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree()->scrollToItem(entry);
        // Through the window, as the platform delivers a user's double-click.
        const QPoint where = tree()->viewport()->mapTo(Form1, tree()->visualItemRect(entry).center());
        QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, where);
    }
};
