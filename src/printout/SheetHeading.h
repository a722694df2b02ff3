#pragma once

#include <QDate>
#include <QString>

// What every printed sheet says above and below the page: the page's title
// and its number out of all at the top, the book's name and the day of
// printing at the bottom.
struct SheetHeading
{
    QString title;
    QString bookName;
    QDate date;
};
