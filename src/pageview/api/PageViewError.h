#pragma once

#include "pageviewapi_export.h"

#include <QString>

#include <stdexcept>

// The one error type of the page view. Its description is Russian text meant
// for the error box.
class PAGEVIEWAPI_EXPORT PageViewError : public std::runtime_error
{
public:
    explicit PageViewError(const QString &description);
    ~PageViewError() override;

    QString description() const { return m_description; }

private:
    QString m_description;
};
