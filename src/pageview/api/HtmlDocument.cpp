/*
 * Holds the abstract document's destructor, compiled into the library that exports it.
 */
#include "HtmlDocument.h"

HtmlDocument::~HtmlDocument() = default;
