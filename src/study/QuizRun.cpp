/*
 * Steps through a section's questions while adding up the score and collecting those not answered
 * fully right. An answer goes through QuizScoring into record, which accepts one verdict per
 * question, and next moves on and clears that state. scoreText and resultSheet only read what has
 * been gathered, so they can be called at any point of the run.
 */
#include "QuizRun.h"

#include <QLocale>

// Holds its own copy of the section, so reloading the library does not disturb a run in progress.
QuizRun::QuizRun(const QuizSection &section)
    : m_section(section)
{
}

QuizVerdict QuizRun::record(const QuizVerdict &verdict)
{
    if (m_answered || finished())
        return m_last;
    m_answered = true;
    m_last = verdict;
    m_score += verdict.score;
    // A partly right answer adds its points above and is still listed among the wrong ones.
    if (!verdict.right)
        m_wrong.append(question());
    return verdict;
}

QuizVerdict QuizRun::answerChosen(const QList<int> &options)
{
    // Checked here as well as in record, because question() has no valid index once the run is
    // finished.
    if (m_answered || finished())
        return m_last;
    return record(QuizScoring::chosen(question(), options));
}

QuizVerdict QuizRun::answerTyped(const QString &text)
{
    if (m_answered || finished())
        return m_last;
    return record(QuizScoring::typed(question(), text));
}

void QuizRun::next()
{
    if (finished())
        return;
    // A question passed by unanswered counts as wrong.
    if (!m_answered)
        record({});
    // Advances only after record, which stores the current question if it was passed by.
    ++m_current;
    m_answered = false;
    m_last = {};
}

QString QuizRun::scoreText() const
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Four significant digits with a decimal comma: 2.33333 is shown as "2,333".
    return QStringLiteral("%1 из %2").arg(russian.toString(m_score, 'g', 4)).arg(count());
}

QString QuizRun::resultSheet(const QString &student, const QDate &date) const
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString name = student.trimmed().isEmpty() ? QStringLiteral("не указан") : student.trimmed();
    // The texts are filled in by a single arg call, so a % sign in the student's name is not taken
    // for a placeholder.
    QString html = QStringLiteral("<h2>Проверь себя: лист результатов</h2><p>Студент: <b>%1</b><br>Дата: %2<br>"
                                  "Раздел: %3<br>Результат: <b>%4</b></p>")
                       .arg(name.toHtmlEscaped(), russian.toString(date, QStringLiteral("d MMMM yyyy")),
                            m_section.title.toHtmlEscaped(), scoreText().toHtmlEscaped());
    if (m_wrong.isEmpty())
        return html + QStringLiteral("<p>Ошибок нет.</p>");
    html += QStringLiteral("<p>Ошибки:</p><ol>");
    for (const QuizQuestion &question : m_wrong) {
        html += QStringLiteral("<li>") + question.text.toHtmlEscaped();
        if (!question.pageTitle.isEmpty())
            html += QStringLiteral(" <i>(ответ — на странице «%1»)</i>").arg(question.pageTitle.toHtmlEscaped());
        html += QStringLiteral("</li>");
    }
    return html + QStringLiteral("</ol>");
}
