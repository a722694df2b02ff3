#include "FreshHome.h"
#include "Project1.h"
#include "TestRegistry.h"

#include <QApplication>

// The windows' tests run whole sessions of the program in a fresh, empty home
// folder; afterwards nothing of the program or of the libraries it drives may
// be left there.
int main(int argc, char **argv)
{
    const FreshHome home;
    Project1::prepareApplication();
    int result = 0;
    {
        QApplication app(argc, argv);
        result = TestRegistry::runAll(argc, argv);
    }
    return home.reportLeftFiles() ? result : 1;
}
