#pragma once

#include <QString>

// The two pages the benchmark opens, written as a textbook folder would hold
// them: Data/uch/<position>.htm below the given folder.
class FixturePages
{
public:
    // Leaf entries of the contents, next to each other in the tree: two small
    // pages alike but for their titles, and the large one between them.
    static constexpr int SmallPosition = 1;
    static constexpr int LargePosition = 2;
    static constexpr int OtherSmallPosition = 3;
    // Elements of the large page, its html, head, meta, title and body included.
    static constexpr int LargeElements = 20000;

    static void write(const QString &folder);
    static QString relativePath(int position);
};
