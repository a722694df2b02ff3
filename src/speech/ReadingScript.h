#pragma once

#include "ReadingPage.h"

#include <QString>

// The calls of the page script that finds and marks the sentences being read
// (scripts/reading.js, a resource, checked for syntax by the build), as
// function bodies for HtmlDocument::runScript.
namespace ReadingScript {

// How much text, in characters, one call hands over at most (whole
// paragraphs, so a little more), so that a huge page starts at once.
constexpr int BatchCharacters = 6000;

QString begin(const ReadingStart &start);
QString more();
QString mark(int block, int from, int to);
QString clear();

// The value of a begin or more call; throws UserError when it is none.
ReadingBlocks blocksFrom(const QVariant &value);

} // namespace ReadingScript
