#pragma once

#include "ModalWatcher.h"
#include "Unit1.h"
#include "Unit4.h"

#include <QTest>

#include <functional>

// Opens the search window from the main window, runs the steps while it is
// shown, and closes it answering Yes. A box that opens during the steps is
// answered with Enter and returned.
inline ModalWatcher::Seen inSearchWindow(const std::function<void()> &steps)
{
    ModalWatcher::Seen box;
    ModalWatcher window([&](QWidget *shown) {
        {
            ModalWatcher boxes([](QWidget *opened) { QTest::keyClick(opened, Qt::Key_Return); });
            boxes.ignoreUntilShown(shown);
            steps();
            box = boxes.seen();
        }
        ModalWatcher confirm([](QWidget *opened) { QTest::keyClick(opened, Qt::Key_Return); });
        confirm.ignoreUntilShown(shown);
        shown->close();
    });
    Form1->ToolButton7Click();
    if (!window.seen().opened || Form4->isVisible())
        qWarning("the search window did not open and close");
    return box;
}
