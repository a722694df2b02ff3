/*
 * Tests the outcome first, so the value is read only on success.
 */
#include "ValueOrThrow.h"

#include "UserError.h"

QVariant valueOrThrow(const PageViewResult &result)
{
    if (!result.ok())
        throw UserError(result.error());
    return result.value();
}
