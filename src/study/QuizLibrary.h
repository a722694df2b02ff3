#pragma once

#include "QuizFile.h"
#include "QuizSection.h"

#include <QList>
#include <QStringList>

struct ContentsEntry;

// The self-checks of the book: every *.gift file of the question folder,
// read when asked (so a teacher's new files count at the next run), its
// questions put under the top-level section its category names (by title
// or by number among the top-level sections), or under the whole book. A
// question whose page does not exist is left out with a note.
class QuizLibrary
{
public:
    static QuizLibrary load(const QString &quizDirectory, const QList<ContentsEntry> &entries,
                            const QString &bookDirectory);
    // The book's folder (holding Data/uch) → its question folder.
    static QString quizDirectoryOf(const QString &bookDirectory);

    // Sections in the contents' order, the whole book last; only those with questions.
    const QList<QuizSection> &sections() const { return m_sections; }
    // The index into sections() of the top-level section holding the
    // contents position, or 0 when it has no questions.
    int sectionIndexFor(int position, const QList<ContentsEntry> &entries) const;
    // What was left out, in Russian, each naming its file and line.
    const QStringList &notes() const { return m_notes; }

private:
    void add(const QuizFile &file, const QList<ContentsEntry> &entries, const QString &bookDirectory);
    QuizSection &sectionFor(int position, const QString &title);

    QList<QuizSection> m_sections;
    QStringList m_notes;
};
