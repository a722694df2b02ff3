#pragma once

#include "pageviewapi_export.h"

class HtmlViewFactory;

// Loads the page view plugin from the "pageview" folder beside the program.
// The plugin stays loaded for the rest of the run.
class PAGEVIEWAPI_EXPORT HtmlViewLoader
{
public:
    // Throws PageViewError when the plugin is missing or broken.
    static HtmlViewFactory *factory();
};
