#include "HtmlView.h"

HtmlView::~HtmlView() = default;

void HtmlView::addContextMenuAction(QAction *action)
{
    if (action && !m_contextMenuActions.contains(action))
        m_contextMenuActions.append(action);
}
