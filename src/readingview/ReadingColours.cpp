/*
 * Looks up a colour choice in a JSON table built into the program and fills a ReadingColours from
 * it. The choice becomes a key, the key selects a scheme, and a list of member pointers ties the
 * scheme's names to the fields. A choice without a scheme gives the default result.
 */
#include "ReadingColours.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Stays a plain function outside any namespace, as Q_INIT_RESOURCE requires.
static void initReadingViewResources()
{
    Q_INIT_RESOURCE(readingview);
}

static QString key(ReadingChoice::Colours colours)
{
    switch (colours) {
    case ReadingChoice::Colours::Warm:
        return QStringLiteral("warm");
    case ReadingChoice::Colours::Dark:
        return QStringLiteral("dark");
    case ReadingChoice::Colours::Contrast:
        return QStringLiteral("contrast");
    case ReadingChoice::Colours::BlackOnYellow:
        return QStringLiteral("black-on-yellow");
    case ReadingChoice::Colours::Book:
        break;
    }
    return {};
}

static QJsonObject schemes()
{
    initReadingViewResources();
    QFile file(QStringLiteral(":/readingview/schemes.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

ReadingColours ReadingColours::of(ReadingChoice::Colours colours)
{
    // Read once, at the first call; a failed read also stays, as an empty table, for the rest of
    // the run.
    static const QJsonObject table = schemes();
    static const std::pair<const char *, QColor ReadingColours::*> names[] = {
        {"text", &ReadingColours::text}, {"background", &ReadingColours::background},
        {"link", &ReadingColours::link}, {"visited", &ReadingColours::visited},
        {"heading", &ReadingColours::heading}, {"border", &ReadingColours::border},
        {"mark", &ReadingColours::mark}, {"markText", &ReadingColours::markText},
        {"selection", &ReadingColours::selection}, {"selectionText", &ReadingColours::selectionText},
        {"button", &ReadingColours::button}, {"disabledText", &ReadingColours::disabledText},
    };
    const QJsonObject scheme = table.value(key(colours)).toObject();
    ReadingColours result;
    // Callers recognise this case by the invalid colours.
    if (scheme.isEmpty())
        return result;
    for (const auto &[name, member] : names)
        result.*member = QColor(scheme.value(QLatin1String(name)).toString());
    result.figureBrightness = scheme.value(QLatin1String("figureBrightness")).toDouble(1.0);
    return result;
}
