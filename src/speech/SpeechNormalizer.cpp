/*
 * Rewrites a sentence by running an ordered list of regular expressions over it, each on the
 * result of the one before. The constructor compiles the table once into m_standards and m_rules;
 * spoken applies the standards, then the rules, and tidies the blanks last. Order matters, because
 * a later rule also sees the words that earlier ones put in.
 */
#include "SpeechNormalizer.h"

#include "SpeechResources.h"

#include <algorithm>

namespace {

// Without this option \w and \d know ASCII only, and the word borders in the patterns would not
// notice Cyrillic letters.
constexpr auto Unicode = QRegularExpression::UseUnicodePropertiesOption;

QString capitalised(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1);
}

// The written form as a pattern: its blanks match any blanks or none.
QString writtenPattern(const QString &written)
{
    // «т. е.» thus matches both «т.е.» and «т. е.»; escaping keeps the full stops literal.
    QStringList parts = written.split(u' ', Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    return parts.join(QStringLiteral("\\s*"));
}

// Replaces every match with the text as written (no back references); a
// unit's rule keeps the number it matched before it, its first group.
QString replaced(const QString &text, const QRegularExpression &pattern, const QString &replacement, bool keepNumber)
{
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done);
        // The group holds just the digit next to the unit: in «15кг» the 1 is copied with the text
        // before the match, then come «5», a blank and the spoken form.
        if (keepNumber)
            result += match.captured(1) + u' ';
        result += replacement;
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

struct TableLine {
    QString kind;
    QString written;
    QString spoken;
};

QList<TableLine> tableLines(const QString &table)
{
    QList<TableLine> lines;
    for (const QStringList &fields : SpeechResources::tableRows(table)) {
        // A standard needs no third field. For the other kinds a missing one gives an empty
        // replacement, which removes the match.
        if (fields.size() >= 2)
            lines.append({fields[0], fields[1], fields.value(2)});
    }
    // Longer written forms first, so that «кВ» is not read as «к» and «В».
    std::stable_sort(lines.begin(), lines.end(), [](const TableLine &a, const TableLine &b) {
        return a.written.size() > b.written.size();
    });
    return lines;
}

} // namespace

SpeechNormalizer::SpeechNormalizer()
    : SpeechNormalizer(SpeechResources::text(QStringLiteral(":/speech/pronunciation.txt")))
{
}

SpeechNormalizer::SpeechNormalizer(const QString &table)
{
    readTable(table);
}

void SpeechNormalizer::readTable(const QString &table)
{
    QList<TableLine> lines = tableLines(table);
    // Standards first, so that their numbers meet no unit rule; then the
    // kinds in the order the table's head gives them.
    const QStringList order{QStringLiteral("standard"), QStringLiteral("abbr"), QStringLiteral("unit"),
        QStringLiteral("word"), QStringLiteral("stem")};
    // The sort by length therefore counts within a kind, and rows of equal length keep the table's
    // order. A row whose kind is not listed adds no rule.
    for (const QString &kind : order) {
        for (const TableLine &line : lines) {
            if (line.kind != kind)
                continue;
            if (kind == order[0])
                addStandard(line.written);
            else
                addRule(kind, line.written, line.spoken);
        }
    }
}

void SpeechNormalizer::addStandard(const QString &name)
{
    // The number needs at least two groups: «12.1.003» matches, while a plain «305» is left to the
    // other rules. Group 1 is the name as found, group 2 the number.
    m_standards.append(QRegularExpression(QStringLiteral("(?<!\\w)(") + writtenPattern(name)
            + QStringLiteral(")\\s+(\\d+(?:[.\\-–]\\d+)+)"),
        Unicode));
}

void SpeechNormalizer::addRule(const QString &kind, const QString &written, const QString &spoken)
{
    // A stem has to match with any ending after it, and a form that ends in a full stop needs no
    // border. back() and written[0] need a non-empty form, which tableRows ensures by dropping
    // empty fields.
    const bool wordEnd = kind != QLatin1String("stem") && written.back().isLetterOrNumber();
    const QString after = wordEnd ? QStringLiteral("(?!\\w)") : QString();
    if (kind == QLatin1String("unit")) {
        // The closing border keeps a rule for «м» from matching in «5 мм». Units get no
        // capitalised twin, unlike the rules below.
        m_rules.append({QRegularExpression(QStringLiteral("(\\d)[ \\x{00A0}]?") + writtenPattern(written) + after, Unicode),
            spoken, true});
        return;
    }
    const QString before = QStringLiteral("(?<!\\w)");
    m_rules.append({QRegularExpression(before + writtenPattern(written) + after, Unicode), spoken, false});
    // A rule for «рис.» also covers «Рис.» at the start of a sentence, with the spoken form
    // capitalised to suit.
    if (written[0].isLower()) {
        m_rules.append({QRegularExpression(before + writtenPattern(capitalised(written)) + after, Unicode),
            capitalised(spoken), false});
    }
}

// «12.1.003» → «12, 1, ноль ноль 3»: each group its own number, its leading
// zeros said one by one.
QString SpeechNormalizer::standardNumber(const QString &number)
{
    QStringList spokenGroups;
    for (const QString &group : number.split(QRegularExpression(QStringLiteral("[.\\-–]")))) {
        QStringList words;
        int digit = 0;
        // Only leading zeros are split off: «10» stays whole, and «00» gives «ноль ноль» with
        // nothing after it.
        while (digit < group.size() && group[digit] == u'0') {
            words.append(QStringLiteral("ноль"));
            ++digit;
        }
        if (digit < group.size())
            words.append(group.mid(digit));
        spokenGroups.append(words.join(u' '));
    }
    return spokenGroups.join(QStringLiteral(", "));
}

QString SpeechNormalizer::withStandards(const QString &text) const
{
    QString result = text;
    for (const QRegularExpression &standard : m_standards) {
        QString rewritten;
        qsizetype done = 0;
        for (const QRegularExpressionMatch &match : standard.globalMatch(result)) {
            rewritten += result.mid(done, match.capturedStart() - done);
            rewritten += match.captured(1) + u' ' + standardNumber(match.captured(2));
            done = match.capturedEnd();
        }
        // Assigned after the loop, because the match offsets refer to the old text; the next
        // standard then works on the new one.
        result = rewritten + result.mid(done);
    }
    return result;
}

QString SpeechNormalizer::spoken(const QString &written) const
{
    QString result = withStandards(written);
    for (const Rule &rule : m_rules)
        result = replaced(result, rule.pattern, rule.replacement, rule.keepNumber);
    // Also closes the gaps left by empty replacements and turns line breaks into single blanks.
    return result.simplified();
}
