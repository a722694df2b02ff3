#pragma once

#include <QString>
#include <QStringList>

class HtmlView;
class Samples;

// Ways the reading view's sheet could be split and written, timed inside the
// shown page: the renderer's own time for a change to be restyled and laid
// out, with no frame and no messages between the program and the page, so
// that the ways compare in one process, interleaved.
class SheetVariants
{
public:
    // One way: the sheets' texts before and after the change.
    struct Variant
    {
        const char *name;
        QStringList before;
        QStringList after;
    };

    static QList<Variant> colourChanges();
    static QList<Variant> textSizeChanges();

    // Puts a variant's sheets on the shown page in place of the view's own.
    static bool adopt(HtmlView *view, const QStringList &sheets);
    // Changes the adopted sheets to these texts; the time to the restyle
    // and to the layout after it, in ms.
    static bool change(HtmlView *view, const QStringList &sheets, double *styled, double *laidOut);
};
