#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Splits a paragraph's text into sentences the Russian way: a full stop after
// an abbreviation («т. е.», «рис. 5», «Ст. 212»), after an initial
// («В. И. Иванов») or inside a number («0,5», «12.1.003») ends no sentence.
// The abbreviations come from data/sentence-abbreviations.txt, a resource.
class SentenceSplitter
{
public:
    struct Span {
        int start = 0; // first character of the sentence
        int end = 0; // one past its last, surrounding blanks left out
        bool operator==(const Span &other) const { return start == other.start && end == other.end; }
    };

    // A sentence longer than this is cut at a blank, so that no single
    // utterance runs for minutes (tables, lists without punctuation).
    static constexpr int MaxLength = 400;

    SentenceSplitter();
    // For tests: the abbreviation table as text, in the resource's format.
    explicit SentenceSplitter(const QString &table);

    QList<Span> split(const QString &text) const;

private:
    QSet<QString> m_beforeNumber;
    QSet<QString> m_always;

    void readTable(const QString &table);
    bool endsSentence(const QString &text, int stop, int next) const;
    static QString wordBefore(const QString &text, int stop);
    static void addSpan(QList<Span> &spans, const QString &text, int start, int end);
};
