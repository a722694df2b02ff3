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
    // Starts the GL driver on a worker thread by making the OpenGL context the
    // engine looks for: the driver's start-up is the dearest part of showing a
    // window made for GPU drawing, and it can run while the first window is
    // being drawn. Safe to call more than once.
    static void startOpenGL();
    // Starts loading the plugin and the engine's libraries on a worker thread,
    // after the OpenGL start (started here if need be) and after the native
    // window of a host readied by createHostWhenReady: neither then competes
    // with the libraries for the dynamic loader and the process's memory map.
    // The GUI thread stays free for the user meanwhile; nothing of the engine
    // runs on it until factory() is called.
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
    // Makes the native window of a window readied by prepareHost, hidden, as
    // soon as preload() has made the OpenGL context (showing it then only
    // maps it).
    static void createHostWhenReady(QWidget *window);
    // Makes it now, first waiting for the OpenGL context's worker if it is
    // under way.
    static void createHost(QWidget *window);
};
