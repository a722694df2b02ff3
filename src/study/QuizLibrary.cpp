/*
 * Loads the question files of a folder and sorts their questions into sections tied to the
 * top-level entries of the book's contents. load checks and parses each file, then add resolves
 * its category and page references and appends the questions to a section obtained from
 * sectionFor. Problems become notes, and loading goes on with the next question or file. Sections
 * are put in book order only at the end, once all files have been added.
 */
#include "QuizLibrary.h"

#include "ContentsEntry.h"
#include "GiftParser.h"
#include "LocalFileRule.h"
#include "PagePath.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Lets a category match a title despite differences in case, spacing, quotes, «ё» or final full
// stops: «Отёк "лёгких".» and «отек легких» compare equal. The last trim removes a space uncovered
// by a chopped full stop.
QString comparableTitle(const QString &title)
{
    QString folded = title.simplified().toLower();
    folded.replace(u'ё', u'е');
    folded.remove(u'"');
    folded.remove(u'«');
    folded.remove(u'»');
    while (folded.endsWith(u'.'))
        folded.chop(1);
    return folded.trimmed();
}

// The top-level entry the category names, or nullptr.
const ContentsEntry *sectionNamed(const QString &category, const QList<ContentsEntry> &entries)
{
    // A category that is a number is matched by rank alone, from 1: "2" means the second entry of
    // depth 0, and titles are not compared. The pointer returned leads into entries and lives no
    // longer than that list.
    bool isNumber = false;
    const int number = category.toInt(&isNumber);
    int seen = 0;
    for (const ContentsEntry &entry : entries) {
        if (entry.depth != 0)
            continue;
        ++seen;
        if (isNumber ? seen == number : comparableTitle(entry.title) == comparableTitle(category))
            return &entry;
    }
    return nullptr;
}

// Only the book's own regular files are read: a link may lead out of the
// book, and a pipe would keep the self-check waiting for good.
QString refusalOf(LocalFileRule::Verdict verdict)
{
    // An empty string means the file may be read; load tests for exactly that.
    switch (verdict) {
    case LocalFileRule::Verdict::Readable:
        return {};
    case LocalFileRule::Verdict::Outside:
        return QStringLiteral("файл лежит вне книги — он пропущен целиком");
    case LocalFileRule::Verdict::NotAFile:
        return QStringLiteral("не обычный файл (канал, устройство или сокет) — он пропущен целиком");
    default:
        return QStringLiteral("файл не читается");
    }
}

} // namespace

QString QuizLibrary::quizDirectoryOf(const QString &bookDirectory)
{
    return QDir(bookDirectory).filePath(QStringLiteral("Data/uch/quiz"));
}

QuizLibrary QuizLibrary::load(const QString &quizDirectory, const QList<ContentsEntry> &entries,
                              const QString &bookDirectory)
{
    QuizLibrary library;
    const QDir folder(quizDirectory);
    // Sorted by name, so questions from several files of one section follow each other in file
    // name order.
    const QStringList names = folder.entryList({QStringLiteral("*.gift")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        const QString refusal = refusalOf(LocalFileRule::examineWithin(bookDirectory, file.fileName()));
        // The refusal is tested first, so open() is not even tried on a pipe, where it could
        // block.
        if (!refusal.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            library.m_notes.append(QStringLiteral("«%1», строка 1: %2")
                                       .arg(name, refusal.isEmpty() ? QStringLiteral("файл не читается") : refusal));
            continue;
        }
        // One byte more than allowed is enough to tell a file too large.
        library.add(GiftParser::parseBytes(file.read(GiftParser::LargestFile + 1), name), entries, bookDirectory);
    }
    std::stable_sort(library.m_sections.begin(), library.m_sections.end(), [](const QuizSection &a, const QuizSection &b) {
        // The cast turns -1 into the largest unsigned value, which puts it after every real
        // position.
        return unsigned(a.position) < unsigned(b.position); // the whole book (-1) last
    });
    return library;
}

void QuizLibrary::add(const QuizFile &file, const QList<ContentsEntry> &entries, const QString &bookDirectory)
{
    m_notes.append(file.notes);
    const ContentsEntry *entry = file.category.isEmpty() ? nullptr : sectionNamed(file.category, entries);
    if (!file.category.isEmpty() && !entry)
        m_notes.append(QStringLiteral("«%1»: раздела «%2» нет в содержании — вопросы файла отнесены ко всей книге")
                           .arg(file.name, file.category));
    // This reference points into m_sections, so nothing may add or remove sections until the
    // questions are stored.
    QuizSection &section = entry ? sectionFor(entry->position, entry->title.simplified())
                                 : sectionFor(QuizSection::WholeBook, QStringLiteral("Вся книга"));
    // Taken by value, because the page title is filled in before the question is stored.
    for (QuizQuestion question : file.questions) {
        if (question.page >= 0 && !PagePath::isPage(PagePath::forPosition(question.page, bookDirectory))) {
            m_notes.append(QStringLiteral("«%1», строка %2: страницы %3.htm нет в книге — вопрос пропущен")
                               .arg(file.name).arg(question.line).arg(question.page));
            continue;
        }
        for (const ContentsEntry &page : entries) {
            if (page.position == question.page)
                question.pageTitle = page.title.simplified();
        }
        // A page that exists but has no titled entry in the contents is named by its file, such as
        // "45.htm".
        if (question.pageTitle.isEmpty() && question.page >= 0)
            question.pageTitle = QStringLiteral("%1.htm").arg(question.page);
        section.questions.append(question);
    }
    // The section was created before it was known whether any question would survive. Removal ends
    // the life of the reference above, so it has to stay the last step.
    if (section.questions.isEmpty())
        m_sections.removeIf([](const QuizSection &s) { return s.questions.isEmpty(); });
}

// Takes the last top-level entry at or before the position: with such entries at 0, 10 and 20,
// position 14 gives 10. Stopping at the first larger position requires entries in rising order.
// The result is also 0 when there are no sections, so check for that before indexing.
int QuizLibrary::sectionIndexFor(int position, const QList<ContentsEntry> &entries) const
{
    int top = -1;
    for (const ContentsEntry &entry : entries) {
        if (entry.position > position)
            break;
        if (entry.depth == 0)
            top = entry.position;
    }
    for (int i = 0; i < m_sections.size() && top >= 0; ++i) {
        if (m_sections[i].position == top)
            return i;
    }
    return 0;
}

// Keeps one section per position; the title is used only when the section is created. Appending
// may move the list's storage, so references from earlier calls must not be kept.
QuizSection &QuizLibrary::sectionFor(int position, const QString &title)
{
    for (QuizSection &section : m_sections) {
        if (section.position == position)
            return section;
    }
    m_sections.append({position, title, {}});
    return m_sections.last();
}
