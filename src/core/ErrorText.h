#pragma once

#include <QString>

namespace ErrorText {

// The text an error box shows: the error's own text, with a full stop added
// when its last character sorts after the full stop (so "Ошибка" gets one,
// while "Ошибка.", "Ошибка!" and "Ошибка)" do not).
QString forDisplay(const QString &message);

} // namespace ErrorText
