#pragma once

#include "QuizQuestion.h"

#include <QList>
#include <QString>
#include <QStringList>

// How one answer to a question scores: its points from 0 to 1, whether it
// is fully right, and the feedback of what was given.
struct QuizVerdict
{
    double score = 0;
    bool right = false;
    QStringList feedback;
};

class QuizScoring
{
public:
    // The options chosen, by index into the question's answers.
    static QuizVerdict chosen(const QuizQuestion &question, const QList<int> &options);
    // A typed answer, compared with its case, blanks and «ё» folded.
    static QuizVerdict typed(const QuizQuestion &question, const QString &answer);
};
