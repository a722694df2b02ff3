#include "ListRowsAnnouncer.h"

#include <QAbstractItemView>
#include <QAccessible>

ListRowsAnnouncer::ListRowsAnnouncer(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
    connect(view->model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { announce(QAccessible::ObjectDestroyed); });
    connect(view->model(), &QAbstractItemModel::modelReset, this, [this] { announce(QAccessible::ObjectCreated); });
}

void ListRowsAnnouncer::announce(int event) const
{
    if (!QAccessible::isActive())
        return;
    const int rows = m_view->model()->rowCount(m_view->rootIndex());
    // Rows that go, from the last, so that every index stays right as the
    // reader removes them; rows that come, from the first.
    for (int step = 0; step < rows; ++step) {
        QAccessibleEvent changed(m_view, QAccessible::Event(event));
        changed.setChild(event == QAccessible::ObjectDestroyed ? rows - 1 - step : step);
        QAccessible::updateAccessibility(&changed);
    }
}
