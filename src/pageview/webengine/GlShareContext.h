#pragma once

// The OpenGL context the web engine shares its textures through. Qt creates
// it at application start-up when asked to, which costs every start of the
// program tens of milliseconds before its first window appears; the page view
// creates it instead, just before the first view, which is early enough
// because no window of the program uses OpenGL before it.
class GlShareContext
{
public:
    static void ensure();
};
