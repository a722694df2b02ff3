#pragma once

#include "PageViewResult.h"

#include <QVariant>

// Where a page view operation's outcome enters the program: a failure becomes
// the UserError that the guard at the handler's edge shows; a success gives
// the operation's value.
QVariant valueOrThrow(const PageViewResult &result);

// For a page script whose value nobody needs, answered later: its failure
// in the error box, as the handler's guard would show it.
void showScriptFailure(const PageViewResult &result);
