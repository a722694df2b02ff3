#pragma once

#include "QuizScoring.h"
#include "QuizSection.h"

#include <QDate>
#include <QList>
#include <QString>

// One pass through a section's questions, one at a time: each answer is
// scored once, and the run keeps the score and the questions answered
// wrongly.
class QuizRun
{
public:
    explicit QuizRun(const QuizSection &section);

    const QuizSection &section() const { return m_section; }
    int count() const { return int(m_section.questions.size()); }
    int current() const { return m_current; }
    bool finished() const { return m_current >= count(); }
    const QuizQuestion &question() const { return m_section.questions.at(m_current); }
    // Scores the current question's answer; answering it again changes nothing.
    QuizVerdict answerChosen(const QList<int> &options);
    QuizVerdict answerTyped(const QString &text);
    bool answered() const { return m_answered; }
    void next();

    double score() const { return m_score; }
    // The questions not answered fully right, in the order asked.
    const QList<QuizQuestion> &wrong() const { return m_wrong; }
    // «4,5 из 6», the score as the result sheet and the dialog say it.
    QString scoreText() const;
    // The result sheet to print, as HTML with every text escaped.
    QString resultSheet(const QString &student, const QDate &date) const;

private:
    QuizVerdict record(const QuizVerdict &verdict);

    QuizSection m_section;
    int m_current = 0;
    bool m_answered = false;
    QuizVerdict m_last;
    double m_score = 0;
    QList<QuizQuestion> m_wrong;
};
