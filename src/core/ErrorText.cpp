/*
 * Closes an error's text with a full stop; empty text comes back unchanged.
 */
#include "ErrorText.h"

QString ErrorText::forDisplay(const QString &message)
{
    // back() needs at least one character, so emptiness is tested first.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
