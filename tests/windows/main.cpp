#include "HomeFolder.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

// The windows' tests run whole sessions of the program in a fresh, empty home
// folder; afterwards nothing of the program or of the libraries it drives may
// be left there.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);

    int result = 0;
    {
        QApplication app(argc, argv);
        result = TestRegistry::runAll(argc, argv);
    }
    const QStringList left = filesLeftIn(home.path());
    for (const QString &file : left)
        std::fprintf(stderr, "FAIL!  : the run left %s in the home folder\n", qPrintable(file));
    return left.isEmpty() ? result : 1;
}
