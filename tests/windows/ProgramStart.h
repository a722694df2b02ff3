#pragma once

#include "Project1.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QTest>

// Makes the windows the way the program's start does: the start window shown
// and painted first, then the other three, which start-up may leave to the
// message loop. False when they do not all appear.
inline bool startTheProgramsWindows()
{
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    return QTest::qWaitFor([] { return Form1 && Form3 && Form4; }, 30000);
}
