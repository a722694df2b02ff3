// The program's windows created as at start-up, the credits moving unseen, or
// with "shown" the credits window on screen.
#include "ProbeClock.h"
#include "Project1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString mode;
    int seconds = 0;
    if (!readProbeArguments(argc, argv, &mode, &seconds) || mode == QLatin1String("idle")) {
        std::fprintf(stderr, "usage: credits_probe_textbook hidden|shown [seconds]\n");
        return 2;
    }
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    Project1::finishCreatingForms();
    Form2->hide();
    if (mode == QLatin1String("shown"))
        Form3->show();
    int result = 0;
    {
        ProbeClock clock(2000, seconds * 1000);
        result = app.exec();
    }
    Project1::destroyForms();
    return result;
}
