/*
 * Builds the JavaScript calls that drive reading aloud in the page and turns their answers into
 * ReadingBlocks. Each call carries the whole script function and names the wanted action in its
 * first argument.
 */
#include "ReadingScript.h"

#include "SpeechResources.h"
#include "UserError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

static QString call(const QJsonArray &arguments)
{
    static const QString function = SpeechResources::text(QStringLiteral(":/speech/reading.js"));
    // The arguments as a JSON array are a JavaScript literal, spread into
    // the call.
    const QString literal = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    // The parentheses make the function an expression that can be applied at once: mark(2, 5, 9)
    // ends in .apply(null, ["mark",2,5,9]);
    return QStringLiteral("return (\n") + function + QStringLiteral(").apply(null, ") + literal + QStringLiteral(");");
}

QString ReadingScript::begin(const ReadingStart &start)
{
    QString kind = QStringLiteral("top");
    if (start.kind == ReadingStart::Kind::Selection)
        kind = QStringLiteral("selection");
    else if (start.kind == ReadingStart::Kind::Point)
        kind = QStringLiteral("point");
    // The point is sent for every kind of start, though it has a meaning only for "point".
    return call({QStringLiteral("begin"), kind, start.point.x(), start.point.y(), BatchCharacters});
}

QString ReadingScript::more()
{
    return call({QStringLiteral("more"), BatchCharacters});
}

QString ReadingScript::mark(int block, int from, int to)
{
    return call({QStringLiteral("mark"), block, from, to});
}

QString ReadingScript::clear()
{
    return call({QStringLiteral("clear")});
}

ReadingBlocks ReadingScript::blocksFrom(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    // A value that is no map converts to an empty one, so a missing answer ends up here too.
    if (!map.contains(QStringLiteral("blocks")))
        throw UserError(QStringLiteral("Страница сменилась или не отвечает, чтение вслух остановлено."));
    ReadingBlocks blocks;
    blocks.blocks = map.value(QStringLiteral("blocks")).toStringList();
    blocks.startOffset = map.value(QStringLiteral("startOffset")).toInt();
    blocks.complete = map.value(QStringLiteral("complete")).toBool();
    return blocks;
}
