/*
 * Exports marked classes while building the library, imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(PAGEVIEWAPI_LIBRARY)
#define PAGEVIEWAPI_EXPORT Q_DECL_EXPORT
#else
#define PAGEVIEWAPI_EXPORT Q_DECL_IMPORT
#endif
