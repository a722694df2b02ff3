#pragma once

#include <QPoint>
#include <QStringList>

// Where reading starts on the page.
struct ReadingStart {
    enum class Kind {
        Selection, // at the selection's start, or at the top when nothing is selected
        Point, // at the sentence under a point of the page, in CSS pixels
        Top, // at the first sentence visible at the top of the view
    };
    Kind kind = Kind::Top;
    QPoint point;
};

// The page's text as reading needs it: its paragraphs one after another, as
// many at a time as the page gives, so that a huge page starts at once.
struct ReadingBlocks {
    QStringList blocks;
    int startOffset = 0; // where reading starts in the first block
    bool complete = false; // no paragraph follows the last one given
};

// The shown page, as reading aloud sees it. Every call may throw UserError
// (the page has gone or does not answer).
class ReadingPage
{
public:
    virtual ~ReadingPage() = default;

    // The paragraphs from the one where reading starts; they are numbered
    // from 0 for mark().
    virtual ReadingBlocks begin(const ReadingStart &start) = 0;
    // The paragraphs after those given so far (startOffset 0).
    virtual ReadingBlocks more() = 0;
    // Marks characters [from, to) of a paragraph as being read, alone, and
    // brings them into view.
    virtual void mark(int block, int from, int to) = 0;
    virtual void clearMark() = 0;
};
