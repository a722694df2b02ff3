/*
 * Gathers a pass's terms without a lock, page by page; end() and terms() take the lock only to
 * hand the finished list over.
 */
#include "TermCollector.h"

#include "TermExtractor.h"

#include <QMutexLocker>

void TermCollector::begin()
{
    m_gathering.clear();
}

void TermCollector::visit(const BookPage &page, const QByteArray &bytes)
{
    m_gathering.append(TermExtractor::extract(bytes, page.position));
}

void TermCollector::end()
{
    const QMutexLocker lock(&m_mutex);
    m_finished = std::exchange(m_gathering, {});
}

QList<GlossaryTerm> TermCollector::terms() const
{
    const QMutexLocker lock(&m_mutex);
    return m_finished;
}
