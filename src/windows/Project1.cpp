#include "Project1.h"

#include "ApplicationTitle.h"
#include "HandlerGuard.h"
#include "RussianTranslations.h"
#include "TaskBarName.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QApplication>
#include <QFont>
#include <QEventLoop>
#include <QFontDatabase>
#include <QTimer>

static void initResources()
{
    Q_INIT_RESOURCE(images);
}

void Project1::prepareApplication()
{
    // The program writes no files: Qt would otherwise keep the shaders the
    // page view compiles in a cache under the user's home folder.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}

void Project1::initialize()
{
    initResources();
    RussianTranslations::install();
    // The windows ask for the classic UI font; where it is missing, the
    // platform's own sans-serif face stands in at the same size.
    const QString sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app.svg")));
    ApplicationTitle::set(ApplicationTitle::fromProgramPath(QCoreApplication::applicationFilePath()));
}

void Project1::createFormsShowingStartWindow()
{
    Form2 = new TForm2;
    QEventLoop untilPainted;
    QObject::connect(Form2, &TForm2::firstPainted, &untilPainted, &QEventLoop::quit);
    // A platform that never paints the window must not hold up the start.
    QTimer::singleShot(1000, &untilPainted, &QEventLoop::quit);
    Form2->show();
    untilPainted.exec(QEventLoop::ExcludeUserInputEvents);
    Form1 = new TForm1;
    Form3 = new TForm3;
    Form4 = new TForm4;
    TaskBarName::showApplicationTitle();
}

void Project1::destroyForms()
{
    delete Form4;
    delete Form3;
    delete Form1;
    delete Form2;
    Form4 = nullptr;
    Form3 = nullptr;
    Form1 = nullptr;
    Form2 = nullptr;
}

int Project1::run()
{
    const auto loadPageView = [] { runGuarded([] { Form1->ensureWebBrowser(); }); };
    if (Form2->hasBeenPainted())
        QTimer::singleShot(0, Form1, loadPageView);
    else
        QObject::connect(Form2, &TForm2::firstPainted, Form1, loadPageView);
    Form2->show();
    return QApplication::exec();
}
