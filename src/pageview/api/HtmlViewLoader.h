#pragma once

#include "pageviewapi_export.h"

#include <QString>

class HtmlViewFactory;
class QWidget;

// Loads the page view plugin from the "pageview" folder beside the program.
// The plugin stays loaded for the rest of the run.
class PAGEVIEWAPI_EXPORT HtmlViewLoader
{
public:
    // Starts loading the plugin and the engine's libraries, with the OpenGL
    // context they look for, on a worker thread: the dynamic loader is
    // thread-safe, and the GUI thread stays free for the user meanwhile.
    // Nothing of the engine runs on the GUI thread until factory() is called.
    static void preload();
    // Waits for a preload under way, or loads on the spot. The plugin's
    // factory, or nullptr when the plugin is missing or broken.
    static HtmlViewFactory *factory();
    // Why factory() gave none, in Russian; empty when it gave one.
    static QString errorString();
    // Readies a window that will hold a view for the view's GPU drawing, to be
    // called before the window is first shown. A view added to a window on
    // the screen would otherwise make Qt re-create the window (it flickers,
    // and the window manager forgets its state); doing it up front costs no
    // OpenGL start-up before the view is made.
    static void prepareHost(QWidget *window);
};
