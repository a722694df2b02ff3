#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

// Where a passage lies on its page, described by the page's text alone (the
// text of the body's text nodes in document order), so it does not depend on
// zoom, text size, colours or a reload: the passage's exact text, a little
// text before and after it that tells repeated passages apart, and where in
// the page's text it began, for the case where the context fits several.
struct PassageAnchor
{
    QString exact;
    QString prefix;
    QString suffix;
    int position = 0;

    bool isEmpty() const { return exact.isEmpty(); }
    bool operator==(const PassageAnchor &other) const
    {
        return exact == other.exact && prefix == other.prefix && suffix == other.suffix && position == other.position;
    }

    QJsonObject toJson() const;
    // From a page script's value; empty when it is not an anchor.
    static PassageAnchor fromVariant(const QVariant &value);
};

// Where the student was reading on a page: the offset in the page's text of
// the first text shown at the top, and the scrolled fraction of the page for
// a page whose text has changed.
struct ReadingPosition
{
    int textOffset = -1;
    double fraction = 0;

    bool operator==(const ReadingPosition &other) const
    {
        return textOffset == other.textOffset && qFuzzyCompare(1 + fraction, 1 + other.fraction);
    }

    QJsonObject toJson() const;
    static ReadingPosition fromVariant(const QVariant &value);
};
