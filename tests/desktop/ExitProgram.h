#pragma once

#include "FormControls.h"
#include "HtmlView.h"
#include "PageFixture.h"
#include "Unit1.h"
#include "Unit2.h"
#include "X11.h"

#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

// What the programs that the exit tests start share: they run the program's
// own windows and end it the way a user does.
namespace ExitProgram {

// Fails the run at once: the test sees a status other than 0.
[[noreturn]] inline void fail(const char *why)
{
    std::fprintf(stderr, "%s\n", why);
    std::fflush(stderr);
    std::_Exit(5);
}

// From the event loop: waits for the start window, clicks "Запуск" and waits
// for the main window with the blank page.
inline void enterMainWindow()
{
    if (!QTest::qWaitFor([] { return Form1 && Form2 && Form2->isActiveWindow(); }, 60000))
        fail("no start window");
    Form1->ensureWebBrowser();
    if (!PageFixture::loadWith(Form1->webBrowser(), [] { X11::click(control<QPushButton>(Form2, "BitBtn1")); })
        || !QTest::qWaitForWindowActive(Form1, 30000))
        fail("no main window");
}

} // namespace ExitProgram
