#pragma once

#include "HtmlView.h"
#include "PageFixture.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "X11.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

// The program started as a user starts it, in a temporary textbook folder:
// the start window on screen, the page view loaded, the other windows made.
class DesktopSession
{
public:
    DesktopSession()
    {
        Project1::initialize();
        Project1::createFormsShowingStartWindow();
        Form1->ensureWebBrowser();
        if (!QTest::qWaitForWindowActive(Form2, 30000))
            qWarning("the start window did not get the focus");
    }
    ~DesktopSession() { Project1::destroyForms(); }

    // Clicks "Запуск" and waits for the main window with the blank page.
    bool enter() const
    {
        const bool loaded = PageFixture::loadWith(Form1->WebBrowser1, [] { X11::click(Form2->ui->BitBtn1); });
        return loaded && QTest::qWaitForWindowActive(Form1, 30000);
    }

    static QWidget *toolButton(QAction *action) { return Form1->ui->ToolBar1->widgetForAction(action); }

    PageFixture pages;
};
