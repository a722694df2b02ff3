#pragma once

#include <QIcon>

// The start window's pictures and the application's icon, as pixmaps rendered
// when the program was built: drawn without the SVG renderer, the image
// format plugins or an icon theme look-up, they cost its first paint next to
// nothing.
namespace StartImages {
QIcon applicationIcon();
QIcon windowIcon();
// The glyphs of "Запуск" and "Выход": the style's standard "all" and "close".
QIcon launchGlyph();
QIcon exitGlyph();
}
