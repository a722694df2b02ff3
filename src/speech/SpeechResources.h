#pragma once

#include <QString>

// The reading-aloud module's resources: its tables and its page script.
namespace SpeechResources {

// The resource's text (UTF-8); throws UserError when it is missing.
QString text(const QString &path);

} // namespace SpeechResources
