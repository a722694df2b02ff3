/*
 * Keeps the description's UTF-8 bytes as a member, so what() returns a pointer that stays valid
 * while the error lives.
 */
#include "UserError.h"

UserError::UserError(const QString &description)
    : m_description(description)
    , m_utf8(description.toUtf8())
{
}

const char *UserError::what() const noexcept
{
    return m_utf8.constData();
}
