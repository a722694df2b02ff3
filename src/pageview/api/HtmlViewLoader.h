#pragma once

#include "pageviewapi_export.h"

#include <QString>

class HtmlViewFactory;

// Loads the page view plugin from the "pageview" folder beside the program.
// The plugin stays loaded for the rest of the run.
class PAGEVIEWAPI_EXPORT HtmlViewLoader
{
public:
    // The plugin's factory, or nullptr when the plugin is missing or broken.
    static HtmlViewFactory *factory();
    // Why factory() gave none, in Russian; empty when it gave one.
    static QString errorString();
};
