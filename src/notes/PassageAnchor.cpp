/*
 * Converts anchors and reading positions to JSON and back, replacing missing or mistyped fields
 * with defaults instead of reporting them.
 */
#include "PassageAnchor.h"

#include <QVariantMap>

QJsonObject PassageAnchor::toJson() const
{
    return {{QStringLiteral("exact"), exact},
            {QStringLiteral("prefix"), prefix},
            {QStringLiteral("suffix"), suffix},
            {QStringLiteral("position"), position}};
}

PassageAnchor PassageAnchor::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    PassageAnchor anchor;
    anchor.exact = map.value(QStringLiteral("exact")).toString();
    anchor.prefix = map.value(QStringLiteral("prefix")).toString();
    anchor.suffix = map.value(QStringLiteral("suffix")).toString();
    // A missing or non-numeric position becomes 0, as does a negative one.
    anchor.position = qMax(0, map.value(QStringLiteral("position")).toInt());
    return anchor;
}

QJsonObject ReadingPosition::toJson() const
{
    return {{QStringLiteral("offset"), textOffset}, {QStringLiteral("fraction"), fraction}};
}

ReadingPosition ReadingPosition::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    ReadingPosition position;
    bool ok = false;
    const int offset = map.value(QStringLiteral("offset")).toInt(&ok);
    // A failed toInt also returns 0, which is a real offset, so ok decides: no offset gives -1,
    // while offset 0 stays 0.
    position.textOffset = ok ? offset : -1;
    // Kept within 0 to 1: 1.3 becomes 1.
    position.fraction = qBound(0.0, map.value(QStringLiteral("fraction")).toDouble(), 1.0);
    return position;
}
