#pragma once

#include <QColor>

// Contrast between two opaque colours as WCAG 2 defines it: from 1 (the same
// luminance) to 21 (black and white).
class Contrast
{
public:
    static double relativeLuminance(const QColor &colour);
    static double ratio(const QColor &a, const QColor &b);
};
