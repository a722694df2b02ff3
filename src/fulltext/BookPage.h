#pragma once

#include <QString>

// One page of the book to index: its contents entry's position and title,
// and its file.
struct BookPage
{
    int position = 0;
    QString title;
    QString path;
};
