/*
 * Builds a fresh menu for each request on the view, tells listeners where it opened, and hands the
 * text to copy out through a signal instead of copying it. Extra commands come from a callback
 * that may be unset.
 */
#include "PageContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineView>

#include <cmath>

PageContextMenu::PageContextMenu(QWebEngineView *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &PageContextMenu::show);
}

void PageContextMenu::setExtraActions(std::function<QList<QAction *>()> actions)
{
    m_extraActions = std::move(actions);
}

void PageContextMenu::show(QPoint viewPoint)
{
    // Undoes the page zoom: at 1.5 a click at view x 300 is page x 200. A factor that is not
    // positive counts as 1, so the division stays valid.
    const qreal zoom = m_view->zoomFactor() > 0 ? m_view->zoomFactor() : 1.0;
    emit requestedAt(QPoint(int(std::lround(viewPoint.x() / zoom)), int(std::lround(viewPoint.y() / zoom))));

    QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    // Taken by value now, so copying does not depend on the selection still being there.
    const QString selected = request ? request->selectedText() : QString();

    auto *menu = new QMenu(m_view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Not the engine's copy, which would let the page's copy event choose
    // what the clipboard gets.
    QAction *copy = menu->addAction(QStringLiteral("Копировать"), m_view, [this, selected] {
        emit copyRequested(selected);
    });
    copy->setEnabled(!selected.isEmpty());
    menu->addAction(QStringLiteral("Выделить всё"), m_view, [this] {
        m_view->triggerPageAction(QWebEnginePage::SelectAll);
    });
    const QList<QAction *> extra = m_extraActions ? m_extraActions() : QList<QAction *>();
    if (!extra.isEmpty()) {
        // The menu does not take ownership of these actions, so they survive its deletion on
        // close.
        menu->addSeparator();
        menu->addActions(extra);
    }
    menu->popup(m_view->mapToGlobal(viewPoint));
}
