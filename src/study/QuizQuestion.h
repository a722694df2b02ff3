#pragma once

#include <QList>
#include <QString>

// One answer a question offers or accepts: its text, its weight (1 for a
// fully right answer, 0 for a wrong one, a fraction for a part, negative to
// take points away) and the feedback shown when it is given.
struct QuizAnswer
{
    QString text;
    double weight = 0;
    QString feedback;
};

// One question of a self-check, as read from its file.
struct QuizQuestion
{
    enum class Kind {
        SingleChoice,   // one of the options (true/false is one too)
        SeveralChoice,  // any of the options, the right ones weighted
        ShortAnswer,    // a typed word or phrase
    };

    Kind kind = Kind::SingleChoice;
    QString title;
    QString text;
    QList<QuizAnswer> answers;
    // The contents position of the page that holds the answer; -1 for none.
    int page = -1;
    // That page's title in the contents, filled in by the question library.
    QString pageTitle;
    // Where the question starts, for messages.
    QString file;
    int line = 0;
};
