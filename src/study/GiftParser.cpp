/*
 * Turns the text of a question file into a QuizFile, collecting notes about unusable parts instead
 * of failing. parseBytes refuses oversized or binary input, decodes the rest and hands it to
 * parse, which makes a Parser for that one text. Parser::run cuts the text into blocks at blank
 * lines, and readBlock takes category lines off a block before readQuestion splits it into title,
 * text and answer body. Helpers report trouble as a Fault; its offset is shifted into the block's
 * text on the way up, so that lineOf can turn it into a line for the note.
 */
#include "GiftParser.h"

#include "Windows1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace {

// A question block: its lines joined, where it starts, and the page its
// comments name.
struct Block
{
    QString text;
    int firstLine = 0;
    // Text "ab" followed by "cd" is joined as "ab\ncd" and gives the starts 0 and 3.
    QList<qsizetype> lineStarts; // offsets in text where each of its lines starts
    QString page;
    // Kept apart from firstLine because a bad page number is reported at the page comment, not at
    // the question.
    int pageLine = 0;
};

// A fault in one question: the offset in its block's text, and what.
struct Fault
{
    qsizetype at = 0;
    QString what;
};

class Parser
{
public:
    explicit Parser(const QString &fileName) { m_file.name = fileName; }
    QuizFile run(const QString &text);

private:
    void finishBlock(Block &block);
    void readBlock(const Block &block);
    std::optional<Fault> readQuestion(const Block &block, QuizQuestion &question);
    void note(int line, const QString &what);
    static int lineOf(const Block &block, qsizetype at);

    QuizFile m_file;
};

bool isEscapable(QChar c)
{
    return c == u'~' || c == u'=' || c == u'#' || c == u'{' || c == u'}' || c == u':' || c == u'\\' || c == u'n';
}

// Where the token starts at or after from, outside escapes; -1 for nowhere.
qsizetype findUnescaped(const QString &text, QStringView token, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        // A backslash hides only a character that isEscapable accepts; before any other one it is
        // ordinary text.
        if (text[i] == u'\\' && i + 1 < text.size() && isEscapable(text[i + 1])) {
            ++i;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(token))
            return i;
    }
    return -1;
}

// Removes the backslashes that findUnescaped relies on, so a string must be cut at its delimiters
// before it comes here. Trimming happens last, so an escaped newline at either end goes too.
QString unescaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && isEscapable(text[i + 1])) {
            ++i;
            out.append(text[i] == u'n' ? QChar(u'\n') : text[i]);
            continue;
        }
        out.append(text[i]);
    }
    return out.trimmed();
}

QString withoutFormat(QString text)
{
    // Anchored at the start, so a single leading marker is removed and brackets further on stay in
    // the text.
    static const QRegularExpression format(QStringLiteral("^\\s*\\[(html|moodle|plain|markdown)\\]"),
                                           QRegularExpression::CaseInsensitiveOption);
    return text.remove(format);
}

// One answer written in a choice: "=text#feedback", "~%50%text".
std::optional<Fault> readAnswer(const QString &body, qsizetype start, qsizetype end, QuizAnswer &answer)
{
    const bool right = body[start] == u'=';
    QString written = body.mid(start + 1, end - start - 1);
    // The mark gives the default weight and a percentage replaces it: "~%50%text" ends with 0.5,
    // although a bare ~ means 0.
    answer.weight = right ? 1 : 0;
    static const QRegularExpression weight(QStringLiteral("^\\s*%([^%]*)%"));
    const QRegularExpressionMatch match = weight.match(written);
    if (match.hasMatch()) {
        bool number = false;
        // A decimal comma is accepted, so "33,333" is read as 33.333 and stored as 0.33333.
        const double percent = match.captured(1).trimmed().replace(u',', u'.').toDouble(&number);
        if (!number || percent < -100 || percent > 100)
            return Fault{start, QStringLiteral("неверный вес ответа «%%1%»: нужен процент от -100 до 100").arg(match.captured(1))};
        answer.weight = percent / 100;
        written = written.mid(match.capturedLength());
    }
    // Searched only after the weight is cut off, so hash is an offset into the shortened string.
    const qsizetype hash = findUnescaped(written, u"#");
    answer.text = unescaped(written.left(hash < 0 ? written.size() : hash));
    answer.feedback = hash < 0 ? QString() : unescaped(written.mid(hash + 1));
    if (answer.text.isEmpty())
        return Fault{start, QStringLiteral("пустой вариант ответа")};
    return std::nullopt;
}

// Builds the two fixed options from a body such as "T#no#yes": the first feedback belongs to the
// wrong option and the second to the right one. Here «Верно» gets weight 1 and "yes", «Неверно»
// gets 0 and "no".
std::optional<Fault> readTrueFalse(const QString &body, QuizQuestion &question)
{
    const QStringList parts = body.split(u'#');
    const QString value = parts[0].trimmed().toUpper();
    const bool truth = value == u"T" || value == u"TRUE";
    const QString wrongFeedback = parts.size() > 1 ? unescaped(parts[1]) : QString();
    const QString rightFeedback = parts.size() > 2 ? unescaped(parts[2]) : QString();
    question.kind = QuizQuestion::Kind::SingleChoice;
    question.answers = {
        {QStringLiteral("Верно"), truth ? 1.0 : 0.0, truth ? rightFeedback : wrongFeedback},
        {QStringLiteral("Неверно"), truth ? 0.0 : 1.0, truth ? wrongFeedback : rightFeedback},
    };
    return std::nullopt;
}

bool isTrueFalse(const QString &body)
{
    // The letter or word must be followed by # or the end of the body, so a body that merely
    // begins with T goes on to readChoices.
    static const QRegularExpression truth(QStringLiteral("^\\s*(T|F|TRUE|FALSE)\\s*(#|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return truth.match(body).hasMatch();
}

std::optional<Fault> readChoices(const QString &body, qsizetype bodyAt, QuizQuestion &question)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // Skipping the character after a backslash keeps an escaped = or ~ from starting a new
        // answer.
        if (body[i] == u'\\') {
            ++i;
            continue;
        }
        if (body[i] == u'=' || body[i] == u'~')
            starts.append(i);
    }
    // Without any mark the whole body counts as stray text, so the check below also catches an
    // answer list written with no = or ~.
    const qsizetype firstMark = starts.isEmpty() ? body.size() : starts.first();
    if (!body.left(firstMark).trimmed().isEmpty())
        return Fault{bodyAt, QStringLiteral("ответ «%1» не из списка вариантов: каждый вариант начинается со знака = (верный) или ~ (неверный), а ответ «верно/неверно» пишется как T или F")
                                 .arg(body.left(firstMark).trimmed().left(40))};
    bool anyWrongMark = false;
    for (qsizetype n = 0; n < starts.size(); ++n) {
        const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : body.size();
        QuizAnswer answer;
        // Each answer runs up to the next mark. readAnswer's offset is relative to the body, hence
        // the added bodyAt.
        if (const std::optional<Fault> fault = readAnswer(body, starts[n], end, answer))
            return Fault{bodyAt + fault->at, fault->what};
        anyWrongMark = anyWrongMark || body[starts[n]] == u'~';
        question.answers.append(answer);
    }
    int right = 0;
    bool partial = false;
    for (const QuizAnswer &answer : question.answers) {
        right += answer.weight > 0 ? 1 : 0;
        partial = partial || (answer.weight > 0 && answer.weight < 1);
    }
    if (right == 0)
        return Fault{bodyAt, QStringLiteral("нет правильного ответа")};
    // The marks and weights decide the kind. "=a =b" has no ~ and becomes a typed answer, "=a ~b"
    // a single choice, and "~%50%a ~%50%b ~c" a several choice, since it has two positive weights.
    if (!anyWrongMark)
        question.kind = QuizQuestion::Kind::ShortAnswer;
    else
        question.kind = right > 1 || partial ? QuizQuestion::Kind::SeveralChoice : QuizQuestion::Kind::SingleChoice;
    return std::nullopt;
}

// The block less its first lines.
Block withoutLeadingLines(const Block &block, qsizetype count)
{
    Block rest = block;
    // Requires count to be less than the number of lines, or there is no start to cut at. The
    // caller checks this.
    const qsizetype cut = block.lineStarts[count];
    rest.text = block.text.mid(cut);
    rest.firstLine = block.firstLine + int(count);
    rest.lineStarts.remove(0, count);
    // The starts were offsets into the longer text and must shrink by the length cut off; the
    // first one becomes 0.
    for (qsizetype &start : rest.lineStarts)
        start -= cut;
    return rest;
}

} // namespace

// Finds the last line that starts at or before the offset. With the starts 0 and 3, offset 2
// belongs to the first line and offset 3 to the second.
int Parser::lineOf(const Block &block, qsizetype at)
{
    int line = 0;
    while (line + 1 < block.lineStarts.size() && block.lineStarts[line + 1] <= at)
        ++line;
    return block.firstLine + line;
}

void Parser::note(int line, const QString &what)
{
    m_file.notes.append(QStringLiteral("«%1», строка %2: %3").arg(m_file.name).arg(line).arg(what));
}

QuizFile Parser::run(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    static const QRegularExpression pageComment(QStringLiteral("^//\\s*страница\\s*:\\s*(.*)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    Block block;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Files with CRLF line ends leave a carriage return here after the split at \n.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            // Closing the block also drops a page comment gathered so far, so one followed by a
            // blank line does not pass to the next question.
            finishBlock(block);
            continue;
        }
        if (trimmed.startsWith(u"//")) {
            const QRegularExpressionMatch match = pageComment.match(trimmed);
            if (match.hasMatch()) {
                block.page = match.captured(1).trimmed();
                block.pageLine = n + 1;
            }
            continue;
        }
        // An empty lineStarts, not an empty text, marks a block without lines: page comments may
        // already have been stored in it.
        if (block.lineStarts.isEmpty())
            block.firstLine = n + 1;
        else
            block.text.append(u'\n');
        block.lineStarts.append(block.text.size());
        block.text.append(line);
    }
    // The last question need not be followed by a blank line.
    finishBlock(block);
    // Reached, for example, by a file holding just comments or category lines, which would
    // otherwise yield nothing and give no reason.
    if (m_file.questions.isEmpty() && m_file.notes.isEmpty())
        note(1, QStringLiteral("в файле нет ни одного вопроса"));
    return m_file;
}

void Parser::finishBlock(Block &block)
{
    if (!block.text.trimmed().isEmpty())
        readBlock(block);
    block = Block();
}

void Parser::readBlock(const Block &block)
{
    // Category lines lead the block; the last one names the section. A file
    // may hold thousands of them in a row, so they are read in one loop.
    qsizetype lead = 0;
    while (lead < block.lineStarts.size()
           && QStringView(block.text).mid(block.lineStarts[lead]).startsWith(u"$CATEGORY:", Qt::CaseInsensitive)) {
        // 10 is the length of "$CATEGORY:".
        const qsizetype start = block.lineStarts[lead] + 10;
        const qsizetype end = lead + 1 < block.lineStarts.size() ? block.lineStarts[lead + 1] : block.text.size();
        // Only the last part of a path counts: "top/Сердце" gives "Сердце". The file has one
        // category, so a later line anywhere in it replaces an earlier one.
        m_file.category = block.text.mid(start, end - start).trimmed().section(u'/', -1).trimmed();
        ++lead;
    }
    if (lead > 0) {
        // The remainder starts with a line that is not a category, so this call nests just one
        // level deep.
        if (lead < block.lineStarts.size())
            readBlock(withoutLeadingLines(block, lead));
        return;
    }
    if (block.text.trimmed().startsWith(u'$'))
        return; // other commands of the format, which set nothing asked here
    QuizQuestion question;
    question.file = m_file.name;
    question.line = block.firstLine;
    if (const std::optional<Fault> fault = readQuestion(block, question)) {
        if (!fault->what.isEmpty())
            note(lineOf(block, fault->at), fault->what);
        return;
    }
    // Checked after the question itself, so a question with both faults is noted for its own one.
    // Without a page comment the page stays -1; "45.htm" and "45" both give 45.
    if (!block.page.isEmpty()) {
        bool number = false;
        question.page = block.page.section(u'.', 0, 0).toInt(&number);
        if (!number || question.page < 0) {
            note(block.pageLine, QStringLiteral("номер страницы «%1» — не номер файла страницы (например, 45 для 45.htm)").arg(block.page));
            return;
        }
    }
    m_file.questions.append(question);
}

std::optional<Fault> Parser::readQuestion(const Block &block, QuizQuestion &question)
{
    QString text = block.text;
    qsizetype from = 0;
    // The braces are looked for after the closing pair, so a { inside the title does not open the
    // answers.
    if (text.trimmed().startsWith(u"::")) {
        const qsizetype open = text.indexOf(u"::");
        const qsizetype close = findUnescaped(text, u"::", open + 2);
        if (close < 0)
            return Fault{open, QStringLiteral("не закрыто название вопроса: нет второй пары «::»")};
        question.title = unescaped(text.mid(open + 2, close - open - 2));
        from = close + 2;
    }
    const qsizetype open = findUnescaped(text, u"{", from);
    if (open < 0)
        return Fault{from, QStringLiteral("нет ответов: после текста вопроса нужны варианты в фигурных скобках { }")};
    const qsizetype close = findUnescaped(text, u"}", open + 1);
    if (close < 0)
        return Fault{open, QStringLiteral("не закрыта фигурная скобка «{»")};
    // Text on both sides of the braces makes a fill-in question: "Сердце {=качает} кровь" is shown
    // as "Сердце _____ кровь".
    const QString before = text.mid(from, open - from).trimmed();
    const QString after = text.mid(close + 1).trimmed();
    question.text = unescaped(withoutFormat(after.isEmpty() ? before : before + QStringLiteral(" _____ ") + after));
    if (question.text.isEmpty())
        return Fault{from, QStringLiteral("нет текста вопроса")};
    QString body = text.mid(open + 1, close - open - 1);
    // Feedback for the whole question is discarded. It has to go before the body is examined, or
    // it would be read as part of the last answer's feedback, and a body holding nothing else
    // would look numerical.
    const qsizetype general = findUnescaped(body, u"####");
    if (general >= 0)
        body.truncate(general);
    const QString skipped = QStringLiteral("вопрос «%1» пропущен: %2 самопроверка не задаёт").arg(question.text.left(40));
    if (body.trimmed().isEmpty())
        return Fault{open, skipped.arg(QStringLiteral("эссе"))};
    if (body.trimmed().startsWith(u'#'))
        return Fault{open, skipped.arg(QStringLiteral("числовые вопросы"))};
    // Must come before readChoices, which would take matching pairs such as "=a -> b" for ordinary
    // right answers.
    if (findUnescaped(body, u"->") >= 0)
        return Fault{open, skipped.arg(QStringLiteral("вопросы на соответствие"))};
    if (isTrueFalse(body))
        return readTrueFalse(body, question);
    // The body begins one character after the brace, which is the shift that turns its offsets
    // into offsets of the block.
    return readChoices(body, open + 1, question);
}

QuizFile GiftParser::parse(const QString &text, const QString &fileName)
{
    return Parser(fileName).run(text);
}

QuizFile GiftParser::parseBytes(const QByteArray &bytes, const QString &fileName)
{
    QuizFile refused;
    refused.name = fileName;
    // Returns a copy of refused with the name and one note but no questions, so callers handle a
    // refused file like any other.
    const auto refuse = [&](int line, const QString &what) {
        refused.notes.append(QStringLiteral("«%1», строка %2: %3").arg(fileName).arg(line).arg(what));
        return refused;
    };
    if (bytes.size() > LargestFile)
        return refuse(1, QStringLiteral("файл больше %1 КБ — он пропущен целиком").arg(LargestFile / 1024));
    // The note's line is the number of newlines before the zero byte plus one.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        return refuse(int(bytes.left(zero).count('\n')) + 1,
                      QStringLiteral("в файле двоичные данные, а не текст вопросов — он пропущен целиком"));
    QByteArray content = bytes;
    // The byte order mark goes first, so that the windows-1251 fallback does not turn it into
    // letters ahead of the first line.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work when converted to QString, so hasError() means something only after
    // this assignment.
    QString text = utf8.decode(content);
    // A single invalid sequence sends the whole file to windows-1251; the two encodings are not
    // mixed.
    if (utf8.hasError())
        text = Windows1251::decode(content);
    return parse(text, fileName);
}
