#pragma once

#include "QuizQuestion.h"

#include <QList>
#include <QString>
#include <QStringList>

// The questions of one question file, with its category (empty for a file
// that names none) and the Russian notes on what of it was left out and why.
struct QuizFile
{
    QString name;
    QString category;
    QList<QuizQuestion> questions;
    QStringList notes;
};
