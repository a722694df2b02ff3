#include "ReadingColours.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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
    static const QJsonObject table = schemes();
    const QJsonObject scheme = table.value(key(colours)).toObject();
    const auto colour = [&scheme](const char *name) {
        return QColor(scheme.value(QLatin1String(name)).toString());
    };
    ReadingColours result;
    if (scheme.isEmpty())
        return result;
    result.text = colour("text");
    result.background = colour("background");
    result.link = colour("link");
    result.visited = colour("visited");
    result.heading = colour("heading");
    result.border = colour("border");
    result.mark = colour("mark");
    result.markText = colour("markText");
    result.selection = colour("selection");
    result.selectionText = colour("selectionText");
    result.button = colour("button");
    result.disabledText = colour("disabledText");
    return result;
}
