#include "ReadingStyle.h"

#include "ReadingColours.h"

#include <QFile>

// A page's own rules lose to the sheet's when they are as important, so the
// sheet's selectors must also be the more specific. A negated id counts as
// one id however often it is repeated, and matches every element but one with
// that id: 20 of them outweigh any selector a page writes.
static constexpr int StrongIds = 20;
static const QString UnusedId = QStringLiteral("uchebnik-reading-view");

static QString sheet(const QString &name)
{
    QFile file(QStringLiteral(":/readingview/%1.css").arg(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString ReadingStyle::strongSelector()
{
    return QStringLiteral(":not(%1)").arg(QStringLiteral("#").append(UnusedId).repeated(StrongIds));
}

QString ReadingStyle::colourRules(ReadingChoice::Colours choice)
{
    const ReadingColours colours = ReadingColours::of(choice);
    const QString dimmed = colours.figureBrightness < 1.0
        ? sheet(QStringLiteral("dim-figures")).replace(QLatin1String("@brightness@"), QString::number(colours.figureBrightness))
        : QString();
    return sheet(QStringLiteral("colours")).append(dimmed)
        .replace(QLatin1String("@text@"), colours.text.name())
        .replace(QLatin1String("@background@"), colours.background.name())
        .replace(QLatin1String("@link@"), colours.link.name())
        .replace(QLatin1String("@visited@"), colours.visited.name())
        .replace(QLatin1String("@heading@"), colours.heading.name())
        .replace(QLatin1String("@border@"), colours.border.name())
        .replace(QLatin1String("@mark@"), colours.mark.name())
        .replace(QLatin1String("@markText@"), colours.markText.name())
        .replace(QLatin1String("@strong@"), strongSelector());
}

QString ReadingStyle::css(const ReadingChoice &choice)
{
    if (choice.isBookLook())
        return {};
    // Loads the resources of this library, which ReadingColours does once.
    ReadingColours::of(ReadingChoice::Colours::Warm);
    QString rules = sheet(QStringLiteral("reflow"));
    if (choice.colours != ReadingChoice::Colours::Book)
        rules += colourRules(choice.colours);
    if (choice.textPercent != 100)
        rules += sheet(QStringLiteral("text-size")).replace(QLatin1String("@percent@"), QString::number(choice.textPercent));
    if (choice.spacing == ReadingChoice::Spacing::Wide)
        rules += sheet(QStringLiteral("spacing"));
    if (choice.lineLength == ReadingChoice::LineLength::Short)
        rules += sheet(QStringLiteral("short-lines"));
    rules.replace(QLatin1String("@strong@"), strongSelector());
    return QStringLiteral("@media screen {\n%1}\n").arg(rules);
}
