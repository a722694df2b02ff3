#pragma once

#include <QString>

// The text an error box shows: the error's own text, with a full stop added
// when its last character sorts after the full stop (so "Ошибка" gets one,
// while "Ошибка.", "Ошибка!" and "Ошибка)" do not).
class ErrorText
{
public:
    static QString forDisplay(const QString &message);
};
