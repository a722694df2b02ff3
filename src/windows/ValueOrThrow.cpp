/*
 * Turns a failed page result into an exception for a guard to catch.
 */
#include "ValueOrThrow.h"

#include "HandlerGuard.h"
#include "UserError.h"

QVariant valueOrThrow(const PageViewResult &result)
{
    if (!result.ok())
        throw UserError(result.error());
    return result.value();
}

void showScriptFailure(const PageViewResult &result)
{
    // The value is dropped; only a throw matters here.
    runGuarded([&] { valueOrThrow(result); });
}
