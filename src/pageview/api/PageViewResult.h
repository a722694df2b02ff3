#pragma once

#include <QString>
#include <QVariant>

// The outcome of a page view operation, handed back by value. The view lives
// in a plugin loaded at run time, and an exception thrown there would have to
// be the very same type on the program's side to be caught, which only some
// platforms and compilers promise; a value crosses any boundary. A failure
// carries Russian text meant for the error box.
class [[nodiscard]] PageViewResult
{
public:
    static PageViewResult success(const QVariant &value = {}) { return PageViewResult(value, {}, true); }
    static PageViewResult failure(const QString &description) { return PageViewResult({}, description, false); }

    bool ok() const { return m_ok; }
    // What the operation returned; invalid after a failure.
    QVariant value() const { return m_value; }
    // Why it failed; empty after a success.
    QString error() const { return m_error; }

private:
    PageViewResult(const QVariant &value, const QString &error, bool ok)
        : m_value(value), m_error(error), m_ok(ok)
    {
    }

    QVariant m_value;
    QString m_error;
    bool m_ok;
};
