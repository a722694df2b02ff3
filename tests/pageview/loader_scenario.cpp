// A program that loads the page view module from beside itself and prints
// what the loader says: "loaded", or the reason it gives the user. The test
// that starts it copies it to folders with no module or a broken one.
#include "HtmlViewLoader.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString said = HtmlViewLoader::factory() ? QStringLiteral("loaded") : HtmlViewLoader::errorString();
    std::fputs(said.toUtf8().constData(), stdout);
    return 0;
}
