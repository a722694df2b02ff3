#pragma once

#include "FormControls.h"
#include "HtmlView.h"
#include "PageFixture.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "X11.h"

#include <QApplication>
#include <QPushButton>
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
        Project1::finishCreatingForms();
        Form1->ensureWebBrowser();
        if (!QTest::qWaitForWindowActive(Form2, 30000))
            qWarning("the start window did not get the focus");
    }
    ~DesktopSession() { Project1::destroyForms(); }

    // Clicks "Запуск" and waits for the main window with the blank page.
    bool enter() const
    {
        const bool loaded = PageFixture::loadWith(Form1->webBrowser(), [] {
            X11::click(control<QPushButton>(Form2, "BitBtn1"));
        });
        return loaded && QTest::qWaitForWindowActive(Form1, 30000);
    }

    static QWidget *toolButton(QAction *action) { return control<QToolBar>(Form1, "ToolBar1")->widgetForAction(action); }

    PageFixture pages;
};
