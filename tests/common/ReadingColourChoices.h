#pragma once

#include "ReadingChoice.h"

#include <QTest>

#include <tuple>

Q_DECLARE_METATYPE(ReadingChoice::Colours)

// The colour choices other than the book's own, each with the least contrast
// its text must have against its background.
inline void addReadingColourColumns()
{
    QTest::addColumn<ReadingChoice::Colours>("colours");
    QTest::addColumn<double>("least");
}

template<typename AddRows>
void forEachReadingColourChoice(AddRows addRows)
{
    using Colours = ReadingChoice::Colours;
    const std::tuple<const char *, Colours, double> choices[] = {
        {"warm", Colours::Warm, 4.5},
        {"dark", Colours::Dark, 4.5},
        {"contrast", Colours::Contrast, 7.0},
        {"black on yellow", Colours::BlackOnYellow, 4.5},
    };
    for (const auto &[name, colours, least] : choices)
        addRows(name, colours, least);
}

inline void addReadingColourChoices()
{
    addReadingColourColumns();
    forEachReadingColourChoice([](const char *name, ReadingChoice::Colours colours, double least) {
        QTest::newRow(name) << colours << least;
    });
}
