#pragma once

#include <QObject>

class QAbstractItemView;

// Tells screen readers row by row when a list's model is reset: the rows that
// go, then the rows that come. They keep the rows they have read until told,
// and Qt's bridge to them passes nothing on for a model reset.
class ListRowsAnnouncer : public QObject
{
    Q_OBJECT
public:
    // Follows the view's model, which must be set already.
    explicit ListRowsAnnouncer(QAbstractItemView *view);

private:
    void announce(int event) const;

    QAbstractItemView *m_view;
};
