#pragma once

#include "BookPageVisitor.h"
#include "GlossaryTerm.h"

#include <QList>
#include <QMutex>

// Gathers the terms of the pages the text index reads, on its worker; the
// window's thread takes them once the index is ready.
class TermCollector : public BookPageVisitor
{
public:
    void begin() override;
    void visit(const BookPage &page, const QByteArray &bytes) override;
    void end() override;
    // The terms of the last finished pass.
    QList<GlossaryTerm> terms() const;

private:
    QList<GlossaryTerm> m_gathering; // the worker's alone
    mutable QMutex m_mutex;
    QList<GlossaryTerm> m_finished;
};
