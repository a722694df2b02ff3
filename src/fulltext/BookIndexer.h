#pragma once

#include "BookPage.h"
#include "BookPageVisitor.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <memory>

class BookIndex;
class QThread;

// Builds a BookIndex on a worker thread and hands it to the thread that
// asked, which then owns and searches it. Starting again drops the index
// (or the build under way) and builds anew.
class BookIndexer : public QObject
{
    Q_OBJECT
public:
    explicit BookIndexer(QObject *parent = nullptr);
    ~BookIndexer() override;

    void start(const QList<BookPage> &pages);
    // A visitor for every later build's pass over the pages; it is used on
    // the worker thread and lives as long as a build may use it.
    void setPageVisitor(std::shared_ptr<BookPageVisitor> visitor) { m_visitor = std::move(visitor); }
    bool isBuilding() const { return m_thread != nullptr; }
    // The finished index, or nullptr while there is none.
    BookIndex *index() const { return m_index.get(); }

signals:
    // The index is ready to be searched.
    void ready();
    // The index could not be built; the text is Russian, for the user.
    void failed(const QString &message);

private:
    void stop();

    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    std::unique_ptr<BookIndex> m_index;
    std::shared_ptr<BookPageVisitor> m_visitor;
};
