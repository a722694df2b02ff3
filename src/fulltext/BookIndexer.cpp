/*
 * Runs one build at a time on a worker thread, which leaves its outcome in a BuildResult shared
 * with the finished handler. The handler reads it only after the worker's function has ended, so
 * the result needs no lock; the cancel flag, used by both threads meanwhile, is atomic.
 */
#include "BookIndexer.h"

#include "BookIndex.h"

#include <QThread>

#include <exception>

namespace {

// What the worker leaves for the thread that started it.
struct BuildResult
{
    std::unique_ptr<BookIndex> index;
    bool failed = false;
};

} // namespace

BookIndexer::BookIndexer(QObject *parent)
    : QObject(parent)
{
}

BookIndexer::~BookIndexer()
{
    stop();
}

void BookIndexer::stop()
{
    if (!m_thread)
        return;
    m_cancelled->store(true);
    m_thread->disconnect(this);
    // Blocks the caller until the build notices the flag or ends, as a running QThread must not be
    // deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void BookIndexer::start(const QList<BookPage> &pages)
{
    stop();
    m_index.reset();
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<BuildResult>();
    const std::shared_ptr<std::atomic_bool> cancelled = m_cancelled;
    const std::shared_ptr<BookPageVisitor> visitor = m_visitor;
    m_thread = QThread::create([pages, cancelled, result, visitor] {
        try {
            result->index = BookIndex::build(pages, cancelled.get(), visitor.get());
        } catch (const std::exception &) {
            // An exception leaving the thread's function would end the program, so it travels as a
            // flag.
            result->failed = true;
        }
    });
    connect(m_thread, &QThread::finished, this, [this, result] {
        m_thread->deleteLater();
        // Cleared before either signal, so a slot sees isBuilding() as false and may call start()
        // again.
        m_thread = nullptr;
        if (result->failed) {
            emit failed(QStringLiteral("Не удалось построить указатель для поиска по тексту"));
            return;
        }
        m_index = std::move(result->index);
        if (m_index)
            emit ready();
    });
    m_thread->start(QThread::LowPriority);
}
