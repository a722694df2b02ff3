#pragma once

#include <QString>

class Glossary;
class WordAnalyzer;

// The script that underlines the glossary's terms on a shown page and gives
// each a tip with its definition; with a term named, it also marks that
// term's definition and scrolls to it. Its value is {underlined, defined}.
class TermMarkScript
{
public:
    static QString forPage(const Glossary &glossary, WordAnalyzer &analyzer, const QString &definedTerm = {});
    // The same with the glossary's script data already made.
    static QString forData(const QString &scriptData, const QString &definedTerm = {});
    // For a page just loaded, with no term asked for: the underlining starts
    // a moment later, once the page has been drawn, and not at all if the
    // page is left before (its value then counts nothing underlined yet).
    static QString forPageJustLoaded(const QString &scriptData);

private:
    static QString withStartDelay(const QString &scriptData, const QString &definedTerm, int delayMs);
};
