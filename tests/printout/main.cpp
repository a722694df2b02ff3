/*
 * Has no code of its own beyond expanding the TEXTBOOK_TEST_MAIN macro.
 */
#include "TestMain.h"

TEXTBOOK_TEST_MAIN
