#pragma once

#include <QJsonValue>
#include <QString>

// Calls of the page script that anchors notes and reading positions
// (scripts/notes.js, a resource, checked for syntax by the build); each is a
// script for HtmlDocument::runScript, whose value the script's comment
// describes.
namespace NotesScript {

QString call(const QString &command, const QJsonValue &argument = QJsonValue());

} // namespace NotesScript
