/*
 * Scores an answer against a question's weights, either by chosen option indexes or by typed text.
 * Both ways end in verdictOf, which limits the score and decides whether it counts as fully right.
 * Nothing is kept between calls.
 */
#include "QuizScoring.h"

#include <QSet>

#include <algorithm>

namespace {

// Within a rounding error of the full points.
constexpr double Full = 0.999;

QString comparable(const QString &text)
{
    QString folded = text.simplified().toLower();
    folded.replace(u'ё', u'е');
    return folded;
}

QuizVerdict verdictOf(double score, QStringList feedback)
{
    QuizVerdict verdict;
    // Negative weights cannot push a question below 0, nor can several right ones exceed 1. Three
    // options of 33.333% add up to 0.99999, which passes Full.
    verdict.score = std::clamp(score, 0.0, 1.0);
    verdict.right = verdict.score >= Full;
    // A null string equals an empty one, so this drops the answers without feedback.
    feedback.removeAll(QString());
    verdict.feedback = feedback;
    return verdict;
}

} // namespace

QuizVerdict QuizScoring::chosen(const QuizQuestion &question, const QList<int> &options)
{
    double score = 0;
    QStringList feedback;
    QSet<int> distinct;
    for (int index : options) {
        // Unknown and repeated indexes are ignored, so an option's weight counts once.
        if (index < 0 || index >= question.answers.size() || distinct.contains(index))
            continue;
        distinct.insert(index);
        score += question.answers[index].weight;
        feedback.append(question.answers[index].feedback);
    }
    // One option may be chosen where only one is right.
    if (question.kind != QuizQuestion::Kind::SeveralChoice && distinct.size() > 1)
        score = 0;
    return verdictOf(score, feedback);
}

QuizVerdict QuizScoring::typed(const QuizQuestion &question, const QString &answer)
{
    const QString given = comparable(answer);
    double best = 0;
    QString feedback;
    for (const QuizAnswer &accepted : question.answers) {
        // Starting from 0, only answers with a positive weight can win; among equal weights the
        // first one gives the feedback.
        if (comparable(accepted.text) == given && accepted.weight > best) {
            best = accepted.weight;
            feedback = accepted.feedback;
        }
    }
    return verdictOf(best, {feedback});
}
