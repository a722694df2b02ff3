#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The reading-aloud module's resources: its tables and its page script.
namespace SpeechResources {

// The resource's text (UTF-8); throws UserError when it is missing.
QString text(const QString &path);

// The rows of a table in the module's format: one row a line, fields
// separated by tabs; blank lines and lines starting with # are left out.
QList<QStringList> tableRows(const QString &table);

} // namespace SpeechResources
