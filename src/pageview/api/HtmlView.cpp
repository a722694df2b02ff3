/*
 * Defines the abstract view's destructor out of line, within the exporting library.
 */
#include "HtmlView.h"

HtmlView::~HtmlView() = default;
