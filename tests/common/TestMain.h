#pragma once

#include "TestRegistry.h"

#include <QApplication>

// The main of a test executable: the application the windows and the web
// engine need, then every registered test class.
#define TEXTBOOK_TEST_MAIN                                              \
    int main(int argc, char **argv)                                     \
    {                                                                   \
        QApplication app(argc, argv);                                   \
        return TestRegistry::runAll(argc, argv);                        \
    }
