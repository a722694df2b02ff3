#pragma once

// What the reader has chosen for the look of the pages and of the program's
// windows, for the rest of the run. The default is the book's own look.
struct ReadingChoice
{
    enum class Colours { Book, Warm, Dark, Contrast, BlackOnYellow };
    enum class Spacing { Normal, Wide };
    enum class LineLength { Normal, Short };

    Colours colours = Colours::Book;
    // The text's size in per cent of the book's own.
    int textPercent = 100;
    Spacing spacing = Spacing::Normal;
    LineLength lineLength = LineLength::Normal;

    // The book's own look: nothing of the page is changed.
    bool isBookLook() const { return *this == ReadingChoice(); }

    friend bool operator==(const ReadingChoice &a, const ReadingChoice &b)
    {
        return a.colours == b.colours && a.textPercent == b.textPercent && a.spacing == b.spacing
            && a.lineLength == b.lineLength;
    }
    friend bool operator!=(const ReadingChoice &a, const ReadingChoice &b) { return !(a == b); }
};
