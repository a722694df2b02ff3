/*
 * Turns a reader's notes into an XHTML page and back. Saving builds the whole page in memory with
 * Writer, then puts it on disk through QSaveFile; loading reads the file and lets Reader walk its
 * XML once, gathering notes and problems, before fromHtml judges whether the file belongs to this
 * book. Writer and Reader are tied only by the format, so a class, data-* attribute or meta name
 * changed in one must change in the other. What makes a file unusable throws UserError; lesser
 * trouble goes into the problems list and the rest still loads.
 */
#include "NotesFile.h"

#include "LocalFileRule.h"
#include "UserError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString XhtmlNamespace = QStringLiteral("http://www.w3.org/1999/xhtml");

// Goes out as escaped XML text, while a browser reading the page as HTML takes a style element
// raw. So the rules use no angle brackets, ampersands or double quotes: a child selector would
// arrive there as &gt;.
const char *const Style =
    "body{font-family:sans-serif;max-width:50em;margin:1em auto;padding:0 1em}"
    ".note{border-left:4px solid #d08000;padding:0 1em;margin:1em 0}"
    "blockquote.passage{margin:0.5em 0;font-style:italic}"
    ".note-text{white-space:pre-wrap}";

// XML has no room for most control characters; page text may hold them.
QString xmlSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Below 0x20 just tab, line feed and carriage return stay, so "a", form feed, "b" becomes
        // "ab". Surrogate halves pass one by one, which keeps a pair whole.
        if (u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == '\t' || u == '\n' || u == '\r'))
            safe.append(c);
    }
    return safe;
}

QString pageName(int page, const QString &title)
{
    // The title is filled in last, so a "%1" inside it is not taken for a place marker. Line
    // breaks in it shrink to single spaces, and without a title page 7 is plain "Страница 7".
    return title.isEmpty() ? QStringLiteral("Страница %1").arg(page)
                           : QStringLiteral("Страница %1: %2").arg(page).arg(title.simplified());
}

// Writes straight into the byte array it is given, which must outlive it. One object writes one
// document.
class Writer
{
public:
    // The line breaks and indents this puts between elements are harmless on reading: Reader takes
    // text only from inside the passage and note-text elements.
    explicit Writer(QByteArray *out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    void document(const ReadingNotes &notes, const BookIdentity &book, const QStringList &titles)
    {
        m_titles = titles;
        m_xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
        m_xml.writeStartElement(QStringLiteral("html"));
        m_xml.writeDefaultNamespace(XhtmlNamespace);
        m_xml.writeAttribute(QStringLiteral("lang"), QStringLiteral("ru"));
        head(book);
        m_xml.writeStartElement(QStringLiteral("body"));
        m_xml.writeTextElement(QStringLiteral("h1"), QStringLiteral("Заметки к учебнику «%1»").arg(xmlSafe(book.title)));
        bookmarks(notes.bookmarks());
        passages(notes.notes());
        readPages(notes.readPages());
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    QXmlStreamWriter m_xml;
    QStringList m_titles;

    // The book's current title wins over the one kept with the note. With 10 titles, page 9 takes
    // the last of them and page 10 the fallback.
    QString title(int page, const QString &fallback) const
    {
        return xmlSafe(page >= 0 && page < m_titles.size() ? m_titles.at(page) : fallback);
    }

    void meta(const QString &name, const QString &content)
    {
        // The empty element accepts attributes until something else is written, so both have to
        // follow at once.
        m_xml.writeEmptyElement(QStringLiteral("meta"));
        m_xml.writeAttribute(QStringLiteral("name"), name);
        m_xml.writeAttribute(QStringLiteral("content"), xmlSafe(content));
    }

    void head(const BookIdentity &book)
    {
        m_xml.writeStartElement(QStringLiteral("head"));
        // This meta has no name attribute, so Reader's readMeta passes over it.
        m_xml.writeEmptyElement(QStringLiteral("meta"));
        m_xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
        m_xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Заметки: %1").arg(xmlSafe(book.title)));
        // The mark by which Reader knows the file: without this name and the value 1, fromHtml
        // refuses it.
        meta(QStringLiteral("textbook-notes"), QStringLiteral("1"));
        meta(QStringLiteral("textbook-title"), book.title);
        meta(QStringLiteral("textbook-fingerprint"), book.fingerprint);
        // XML forbids a double hyphen inside a comment, so the wording must keep clear of one.
        m_xml.writeComment(QStringLiteral(
            " The program reads this page back: the data-* attributes of the elements"
            " with the classes bookmark, note and read-page hold the bookmarks, the notes"
            " and the pages read; the texts shown are for the reader. "));
        m_xml.writeTextElement(QStringLiteral("style"), QString::fromLatin1(Style));
        m_xml.writeEndElement();
    }

    // The number written here is what loading goes by; the page name shown beside it is not read
    // back.
    void pageAttribute(int page) { m_xml.writeAttribute(QStringLiteral("data-page"), QString::number(page)); }

    void bookmarks(const QList<Bookmark> &list)
    {
        m_xml.writeTextElement(QStringLiteral("h2"), QStringLiteral("Закладки"));
        m_xml.writeStartElement(QStringLiteral("ul"));
        for (const Bookmark &bookmark : list) {
            m_xml.writeStartElement(QStringLiteral("li"));
            m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("bookmark"));
            pageAttribute(bookmark.page);
            m_xml.writeAttribute(QStringLiteral("data-offset"), QString::number(bookmark.position.textOffset));
            // Six significant digits are kept: a third is written as 0.333333.
            m_xml.writeAttribute(QStringLiteral("data-fraction"), QString::number(bookmark.position.fraction, 'g', 6));
            m_xml.writeCharacters(pageName(bookmark.page, title(bookmark.page, bookmark.title)));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void passages(const QList<Note> &list)
    {
        m_xml.writeTextElement(QStringLiteral("h2"), QStringLiteral("Заметки"));
        for (const Note &note : list) {
            m_xml.writeStartElement(QStringLiteral("div"));
            m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("note"));
            pageAttribute(note.page);
            m_xml.writeAttribute(QStringLiteral("data-prefix"), xmlSafe(note.anchor.prefix));
            m_xml.writeAttribute(QStringLiteral("data-suffix"), xmlSafe(note.anchor.suffix));
            m_xml.writeAttribute(QStringLiteral("data-position"), QString::number(note.anchor.position));
            m_xml.writeStartElement(QStringLiteral("p"));
            // Reader matches neither of its two classes here and so drops this paragraph's text.
            m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("where"));
            m_xml.writeCharacters(pageName(note.page, title(note.page, note.title)));
            m_xml.writeEndElement();
            m_xml.writeStartElement(QStringLiteral("blockquote"));
            m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("passage"));
            m_xml.writeCharacters(xmlSafe(note.anchor.exact));
            m_xml.writeEndElement();
            m_xml.writeStartElement(QStringLiteral("p"));
            m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("note-text"));
            // Line breaks in the note are written as they are; the pre-wrap rule in Style makes
            // them visible.
            m_xml.writeCharacters(xmlSafe(note.text));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
    }

    void readPages(const QSet<int> &pages)
    {
        // A QSet has no dependable order; sorting lists the pages by number and gives the same set
        // the same output.
        QList<int> sorted(pages.begin(), pages.end());
        std::sort(sorted.begin(), sorted.end());
        m_xml.writeTextElement(QStringLiteral("h2"), QStringLiteral("Прочитано"));
        m_xml.writeStartElement(QStringLiteral("ul"));
        for (const int page : sorted) {
            m_xml.writeStartElement(QStringLiteral("li"));
            m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("read-page"));
            pageAttribute(page);
            // Nothing but the number is kept for a read page, so one beyond the titles shows as
            // its number alone.
            m_xml.writeCharacters(pageName(page, title(page, QString())));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }
};

// Reads the page in a single pass. After read() returns false, the fields still hold whatever came
// before the error, and fromHtml makes use of it.
class Reader
{
public:
    Reader(const QByteArray &data, int pageCount) : m_xml(data), m_pageCount(pageCount) {}

    QString title;
    QString fingerprint;
    // Stays false until the textbook-notes meta is met, so a foreign page is told apart even when
    // it is well-formed.
    bool ours = false;
    NotesFile::Loaded loaded;

    // False when the data ended in an error before its end.
    bool read()
    {
        // An XML error also makes atEnd() true, so broken data ends the loop instead of spinning
        // in it.
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = m_xml.name().toString();
            // The class is compared whole: "note" is recognized, "note old" is not.
            const QString kind = attribute(QStringLiteral("class"));
            if (name == QStringLiteral("meta"))
                readMeta();
            else if (kind == QStringLiteral("bookmark"))
                readBookmark();
            else if (kind == QStringLiteral("note"))
                readNote();
            else if (kind == QStringLiteral("read-page"))
                readPage();
        }
        // The loop ends alike for a finished and a broken file; just the error flag tells them
        // apart.
        return !m_xml.hasError();
    }

    qint64 errorLine() const { return m_xml.lineNumber(); }

private:
    QXmlStreamReader m_xml;
    int m_pageCount;

    // Works on the element just started, so it must be called before the stream moves on. A
    // missing attribute reads as an empty string.
    QString attribute(const QString &name) const { return m_xml.attributes().value(name).toString(); }

    void readMeta()
    {
        const QString name = attribute(QStringLiteral("name"));
        const QString content = attribute(QStringLiteral("content"));
        if (name == QStringLiteral("textbook-notes"))
            ours = content == QStringLiteral("1");
        else if (name == QStringLiteral("textbook-title"))
            title = content;
        else if (name == QStringLiteral("textbook-fingerprint"))
            fingerprint = content;
    }

    // The page of the element being read, or -1 (and a problem told) when it
    // names none of the book's pages.
    int page(const QString &what)
    {
        // Tells the two problems apart. In a book of 10 pages "9" is accepted, "10" is reported as
        // a page the book lacks, and "x", an empty or a missing value as having no number.
        bool ok = false;
        const int number = attribute(QStringLiteral("data-page")).toInt(&ok);
        if (ok && number >= 0 && number < m_pageCount)
            return number;
        loaded.problems.append(ok ? QStringLiteral("%1 на странице %2: такой страницы в учебнике нет.").arg(what).arg(number)
                                  : QStringLiteral("%1 без номера страницы пропущена.").arg(what));
        return -1;
    }

    void readBookmark()
    {
        const int number = page(QStringLiteral("Закладка"));
        if (number < 0)
            return;
        Bookmark bookmark;
        bookmark.page = number;
        bool ok = false;
        const int offset = attribute(QStringLiteral("data-offset")).toInt(&ok);
        // A missing or unreadable offset becomes -1, not 0, which would be a real place at the
        // start of the text.
        bookmark.position.textOffset = ok ? offset : -1;
        // An unreadable fraction counts as 0, and one out of range is pulled to the nearer end:
        // 1.7 becomes 1.
        bookmark.position.fraction = qBound(0.0, attribute(QStringLiteral("data-fraction")).toDouble(), 1.0);
        loaded.notes.setBookmark(bookmark);
    }

    void readNote()
    {
        // After a bad page number the children are left unread; the main loop then walks through
        // them, and their classes match nothing there.
        const int number = page(QStringLiteral("Заметка"));
        if (number < 0)
            return;
        Note note;
        note.page = number;
        // The attributes have to be taken before the loop below, which moves the stream off this
        // element.
        note.anchor.prefix = attribute(QStringLiteral("data-prefix"));
        note.anchor.suffix = attribute(QStringLiteral("data-suffix"));
        note.anchor.position = qMax(0, attribute(QStringLiteral("data-position")).toInt());
        // The passage and the note are the texts of two child elements.
        while (m_xml.readNextStartElement()) {
            const QString kind = attribute(QStringLiteral("class"));
            // Read for each child, wanted or not: this brings the stream to the child's end, so
            // the next step finds its sibling and not something nested. The class is fetched first
            // because it is out of reach afterwards. If a class occurs twice, the later text wins.
            const QString text = elementText();
            if (kind == QStringLiteral("passage"))
                note.anchor.exact = text;
            else if (kind == QStringLiteral("note-text"))
                note.text = text;
        }
        // The file broke off inside this note, so it is dropped rather than kept with half its
        // text; fromHtml reports the break.
        if (m_xml.hasError())
            return;
        if (note.anchor.exact.isEmpty())
            loaded.problems.append(QStringLiteral("Заметка на странице %1 без отмеченного места пропущена.").arg(number));
        else
            loaded.notes.addNote(note);
    }

    // The text of the element just started, inner elements included, read to
    // its end. Qt's own reading goes one call deeper per element and ends on
    // a full stack in a file nested deep enough.
    QString elementText()
    {
        QString text;
        // Depth counts the open elements, the given one included. For a<b>c</b>d inside a
        // paragraph it goes 1, 2, 1, 0 and the text is "acd". Broken data ends the loop early with
        // the text so far, hence the caller's error check.
        for (int depth = 1; depth > 0 && !m_xml.atEnd();) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                text += m_xml.text();
                break;
            default:
                break;
            }
        }
        return text;
    }

    void readPage()
    {
        const int number = page(QStringLiteral("Отметка о прочтении"));
        if (number >= 0)
            loaded.notes.markRead(number);
    }
};

} // namespace

QByteArray NotesFile::toHtml(const ReadingNotes &notes, const BookIdentity &book, const QStringList &entryTitles)
{
    QByteArray out;
    Writer(&out).document(notes, book, entryTitles);
    return out;
}

NotesFile::Loaded NotesFile::fromHtml(const QByteArray &data, const BookIdentity &book, int pageCount,
                                      const QString &fileName)
{
    Reader reader(data, pageCount);
    // Held back until the checks below: a file broken before its marking meta is refused as
    // foreign, not reported as damaged.
    const bool whole = reader.read();
    if (!reader.ours)
        throw UserError(QStringLiteral("Файл «%1» — не файл заметок к учебнику: в нём нечего открыть.").arg(fileName));
    if (reader.title != book.title)
        throw UserError(QStringLiteral("Заметки в файле «%1» сделаны к другому учебнику («%2»); к этому учебнику они не подходят.")
                            .arg(fileName, reader.title));
    // Moves just this member out; the reader's fingerprint and error line are still needed below.
    Loaded loaded = std::move(reader.loaded);
    // Another fingerprint is a warning, not a refusal, since the title matches. It goes before the
    // problems of single pages, which it may explain.
    if (reader.fingerprint != book.fingerprint)
        loaded.problems.prepend(QStringLiteral("Заметки сделаны к другому изданию учебника: они поставлены на страницы с теми же номерами."));
    if (!whole)
        loaded.problems.append(QStringLiteral("Файл оборван или испорчен после строки %1: загружено то, что было до неё.").arg(reader.errorLine()));
    // The notes were filled through their ordinary changing calls, yet nothing differs from the
    // file so far.
    loaded.notes.setModified(false);
    return loaded;
}

void NotesFile::save(const QString &path, const ReadingNotes &notes, const BookIdentity &book,
                     const QStringList &entryTitles)
{
    const QString name = QDir::toNativeSeparators(path);
    // Writes to a temporary file and renames it over the target on commit, so the earlier notes
    // survive a failure before that.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("Заметки не сохранены: в папку файла «%1» нельзя записать (она защищена от записи или её нет).").arg(name));
    const QByteArray html = toHtml(notes, book, entryTitles);
    // A short write (a full medium) does not always stop the commit by
    // itself; the renaming must not happen then.
    const bool written = file.write(html) == html.size() && file.flush();
    if (!written)
        file.cancelWriting();
    // commit() stands first so that it runs in either case: after cancelWriting() it discards the
    // temporary file and returns false.
    if (!file.commit() || !written)
        throw UserError(QStringLiteral("Заметки не сохранены: файл «%1» не удалось записать (на диске нет места или он защищён от записи). Прежний файл не изменён.").arg(name));
}

NotesFile::Loaded NotesFile::load(const QString &path, const BookIdentity &book, int pageCount)
{
    const QString name = QDir::toNativeSeparators(path);
    // A pipe or a device would keep the program reading for good.
    if (LocalFileRule::examine(path) == LocalFileRule::Verdict::NotAFile)
        throw UserError(QStringLiteral("Файл «%1» не открывается: это не обычный файл, а канал, устройство или сокет.").arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Файл «%1» не открывается: его нет или его нельзя прочитать.").arg(name));
    // Messages from fromHtml name the file without its folder.
    return fromHtml(file.readAll(), book, pageCount, QFileInfo(path).fileName());
}
