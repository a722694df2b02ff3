#pragma once

#include <QString>

#include <exception>

// The one error the program's handlers throw: a Russian description for the
// error box. The guard at the edge of every handler shows it (Russian text
// only ever reaches the user through this type).
class UserError : public std::exception
{
public:
    explicit UserError(const QString &description);

    QString description() const { return m_description; }
    // The description in UTF-8, for anything that reads a standard exception.
    const char *what() const noexcept override;

private:
    QString m_description;
    QByteArray m_utf8;
};
