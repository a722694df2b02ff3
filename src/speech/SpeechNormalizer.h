#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

// Turns a sentence as written into the text the voice is given: units and
// abbreviations spelt out, standards' numbers read group by group, words the
// voice stresses wrongly respelt. The rules are data/pronunciation.txt, a
// resource (its head explains the format).
class SpeechNormalizer
{
public:
    SpeechNormalizer();
    // For tests: the rules as text, in the resource's format.
    explicit SpeechNormalizer(const QString &table);

    QString spoken(const QString &written) const;

private:
    struct Rule {
        QRegularExpression pattern;
        QString replacement;
        bool keepNumber = false;
    };
    QList<QRegularExpression> m_standards;
    QList<Rule> m_rules;

    void readTable(const QString &table);
    void addRule(const QString &kind, const QString &written, const QString &spoken);
    void addStandard(const QString &name);
    static QString standardNumber(const QString &number);
    QString withStandards(const QString &text) const;
};
