#pragma once

#include "QuizQuestion.h"

#include <QList>
#include <QString>

// The questions of one section of the contents, or of the whole book.
struct QuizSection
{
    // The section's contents position; WholeBook for the book's own check.
    static constexpr int WholeBook = -1;
    int position = WholeBook;
    QString title;
    QList<QuizQuestion> questions;
};
