#pragma once

#include "QuizFile.h"

#include <QByteArray>
#include <QString>

// Reads questions in Moodle's GIFT format: multiple choice with one or
// several right answers (weights such as ~%50%), true/false, short answer,
// per-answer feedback (#…), titles (::…::), the escapes \~ \= \# \{ \} \:,
// comments (//), questions parted by blank lines and a $CATEGORY: line.
// A comment «// страница: N» in a question names the page (N.htm) that holds
// its answer. Kinds the self-check does not ask (essay, matching, numerical)
// and questions with errors are left out, each with a note naming the file
// and line; the other questions stay.
class GiftParser
{
public:
    // Files larger than this are refused whole.
    static constexpr qsizetype LargestFile = 1024 * 1024;

    // Decodes the bytes (UTF-8, else windows-1251) and parses them.
    static QuizFile parseBytes(const QByteArray &bytes, const QString &fileName);
    static QuizFile parse(const QString &text, const QString &fileName);
};
