#pragma once

#include "pageviewapi_export.h"

// The OpenGL context the web engine shares its textures through, which the
// engine looks for when its library is loaded and when its first view is made.
//
// Qt makes it in the application's constructor when Qt::AA_ShareOpenGLContexts
// is set before then, which delays the first window of every start by the GL
// driver's start-up. Instead it is made by the page view loader, on the
// loader's worker thread, before the engine's library is loaded: no window of
// the program uses OpenGL before the first page view. Where the Qt build does
// not offer the setter Qt itself uses (checked when the project is configured),
// the attribute is set before the application after all.
class PAGEVIEWAPI_EXPORT GlShareContext
{
public:
    // To be called before the application object exists.
    static void beforeApplication();
    // Makes the context and hands it to the GUI thread; safe from any thread.
    static void ensure();
};
