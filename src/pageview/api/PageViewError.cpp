#include "PageViewError.h"

PageViewError::PageViewError(const QString &description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{
}

// Defined out of line so the type's identity lives in this library only and an
// error thrown inside the plugin is caught as the same type by the windows.
PageViewError::~PageViewError() = default;
