/*
 * Stores what the windows hand the view for its menu and printouts.
 */
#include "HtmlView.h"

HtmlView::~HtmlView() = default;

void HtmlView::addContextMenuAction(QAction *action)
{
    // A null or repeated action is ignored.
    if (action && !m_contextMenuActions.contains(action))
        m_contextMenuActions.append(action);
}

void HtmlView::setPrintHeading(const QString &pageTitle, const QString &bookName)
{
    m_printPageTitle = pageTitle;
    m_printBookName = bookName;
}
