/*
 * Works on ReadingNotes objects in memory, with no file or view. saved() builds a small set
 * holding one bookmark, one note and one read page, with nothing left to save; each test changes
 * such a set and reads back the modified flag or the lists. The table keeps each change as a
 * function, so one test body serves all rows.
 */
#include "ReadingNotes.h"
#include "TestRegistry.h"

#include <functional>

// The run's marks: what counts as a change to save, one bookmark a page,
// and opening a file adds only what is not there yet.
class ReadingNotesTest : public QObject
{
    Q_OBJECT
private slots:
    void changesAreToldForSaving_data();
    void changesAreToldForSaving();
    void oneBookmarkAPage();
    void openingAddsWhatIsNew();
};

REGISTER_TEST(ReadingNotesTest);

using Change = std::function<void(ReadingNotes &)>;
// Lets a function be stored in a test data column and fetched again.
Q_DECLARE_METATYPE(Change)

static Note note(int page, const QString &exact)
{
    return {page, QString(), {exact, QString(), QString(), 0}, QStringLiteral("заметка")};
}

static ReadingNotes saved()
{
    ReadingNotes notes;
    notes.setBookmark({1, QString(), {10, 0.5}});
    notes.addNote(note(1, QStringLiteral("место")));
    notes.markRead(1);
    // Has to come last, since adding the bookmark and the note sets the flag.
    notes.setModified(false);
    return notes;
}

void ReadingNotesTest::changesAreToldForSaving_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("modified");
    QTest::newRow("a bookmark") << Change([](ReadingNotes &n) { n.setBookmark({2, QString(), {}}); }) << true;
    QTest::newRow("a bookmark moved") << Change([](ReadingNotes &n) { n.setBookmark({1, QString(), {90, 0.9}}); }) << true;
    // Equal to the bookmark in saved() in page, offset and fraction, so nothing changes; the row
    // above differs in position only.
    QTest::newRow("the same bookmark again") << Change([](ReadingNotes &n) { n.setBookmark({1, QString(), {10, 0.5}}); }) << false;
    QTest::newRow("a note") << Change([](ReadingNotes &n) { n.addNote(note(2, QStringLiteral("x"))); }) << true;
    QTest::newRow("a note removed") << Change([](ReadingNotes &n) { n.removeNote(0); }) << true;
    // saved() has a single note, at index 0, so index 5 must be ignored and leave the flag alone.
    QTest::newRow("no such note removed") << Change([](ReadingNotes &n) { n.removeNote(5); }) << false;
    QTest::newRow("a bookmark removed") << Change([](ReadingNotes &n) { n.removeBookmark(0); }) << true;
    // Marked by itself, a page read asks no question at the end.
    QTest::newRow("a page read") << Change([](ReadingNotes &n) { n.markRead(2); }) << false;
    QTest::newRow("a read page read again") << Change([](ReadingNotes &n) { n.markRead(1); }) << false;
    QTest::newRow("the same file opened") << Change([](ReadingNotes &n) { n.merge(saved()); }) << false;
}

void ReadingNotesTest::changesAreToldForSaving()
{
    QFETCH(Change, change);
    QFETCH(bool, modified);
    ReadingNotes notes = saved();
    change(notes);
    QCOMPARE(notes.isModified(), modified);
}

void ReadingNotesTest::oneBookmarkAPage()
{
    ReadingNotes notes = saved();
    // Page 1 already has a bookmark at offset 10; the new one takes its place, so the count stays
    // 1.
    notes.setBookmark({1, QString(), {70, 0.7}});
    QCOMPARE(notes.bookmarks().size(), 1);
    QCOMPARE(notes.bookmarks().constFirst().position.textOffset, 70);
}

void ReadingNotesTest::openingAddsWhatIsNew()
{
    ReadingNotes notes = saved();
    notes.addNote(note(3, QStringLiteral("новое")));
    ReadingNotes file = saved();
    file.addNote(note(4, QStringLiteral("из файла")));
    file.markRead(4);
    notes.merge(file);
    // The note both sets share is counted once, beside one note of each set's own: 3, not 4.
    QCOMPARE(notes.notes().size(), 3);
    QCOMPARE(notes.notesOnPage(1), QList<int>{0});
    // notesOnPage() gives indexes into notes(). The note from the file comes after the two already
    // there, so its index is 2.
    QCOMPARE(notes.notesOnPage(4), QList<int>{2});
    QCOMPARE(notes.readPages(), (QSet<int>{1, 4}));
    // What was not saved before opening is still not saved.
    QVERIFY(notes.isModified());
}

#include "tst_ReadingNotes.moc"
