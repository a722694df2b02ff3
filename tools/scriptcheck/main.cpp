// Checks that script files parse as JavaScript, without running them: each
// file's text is read as the body of a function that is never called. Prints
// each syntax error as file:line: message and exits with 1 when there is one.
//
// Usage: scriptcheck file.js ...

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QJSValue>

#include <cstdio>

static bool parses(QJSEngine &engine, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(path));
        return false;
    }
    // The opening stays on the file's first line, so the lines keep their numbers.
    const QString wrapped = QStringLiteral("(function () {") + QString::fromUtf8(file.readAll())
                            + QStringLiteral("\n})");
    const QJSValue result = engine.evaluate(wrapped, path, 1);
    if (!result.isError())
        return true;
    std::fprintf(stderr, "%s:%d: %s\n", qPrintable(path), result.property(QStringLiteral("lineNumber")).toInt(),
                 qPrintable(result.toString()));
    return false;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QJSEngine engine;
    bool allParse = true;
    for (const QString &path : QCoreApplication::arguments().mid(1))
        allParse = parses(engine, path) && allParse;
    return allParse ? 0 : 1;
}
