#include "Project1.h"

#include "ApplicationTitle.h"
#include "FirstPaint.h"
#include "GlShareContext.h"
#include "HtmlViewLoader.h"
#include "RussianTranslations.h"
#include "SessionBusAddress.h"
#include "StartImages.h"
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
#include <QVariantAnimation>

static void initResources()
{
    Q_INIT_RESOURCE(images);
}

void Project1::prepareApplication()
{
    // The program writes no files: Qt would otherwise keep the shaders the
    // page view compiles in a cache under the user's home folder.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    GlShareContext::beforeApplication();
    SessionBusAddress::neverLaunch();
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
    QApplication::setWindowIcon(StartImages::applicationIcon());
    ApplicationTitle::set(ApplicationTitle::fromProgramPath(QCoreApplication::applicationFilePath()));
}

// The main window will hold the page view, made only once it is on screen.
// Its native window is made as soon as OpenGL has started, so that pressing
// "Запуск" then only maps it.
static void makeMainWindow()
{
    Form1 = new TForm1;
    HtmlViewLoader::prepareHost(Form1);
    HtmlViewLoader::createHostWhenReady(Form1);
}

// Qt keeps a thread's animation timers in thread-local objects, made when an
// animation first starts on that thread; registering their clean-up takes the
// dynamic loader's lock, which the page view's loading holds from its start to
// its end. The main window starts an animation as it is first laid out, so the
// timers are made here, before the loading, or a press of "Запуск" during the
// loading would wait for all of it.
static void makeAnimationTimers()
{
    QVariantAnimation animation;
    animation.setDuration(1);
    animation.start();
    animation.stop();
}

// One window a step, in the fixed order, then the page view's libraries
// start loading on their worker thread; false when all that is done.
static bool createNextForm()
{
    if (!Form1) {
        makeMainWindow();
        return true;
    }
    if (!Form3) {
        Form3 = new TForm3;
        return true;
    }
    if (!Form4) {
        Form4 = new TForm4;
        TaskBarName::showApplicationTitle();
        // Last: the loading holds the dynamic loader, which the windows need
        // for their picture plugins, and competes for the X connection.
        makeAnimationTimers();
        HtmlViewLoader::preload();
        return true;
    }
    return false;
}

// A main window shown but not yet painted goes first: the steps go on once it
// has been painted (see createMainWindowFirst). The steps hang on the start
// window: destroyed, it takes the pending one with it.
static void createFormsStepByStep()
{
    if (Form1 && Form1->isVisible() && !FirstPaint::happened(Form1))
        return;
    if (createNextForm())
        QTimer::singleShot(0, Form2, createFormsStepByStep);
}

void Project1::finishCreatingForms()
{
    while (createNextForm()) {
    }
}

void Project1::createMainWindowFirst()
{
    if (!Form1)
        makeMainWindow();
    HtmlViewLoader::createHost(Form1);
    // Before the main window's own first-paint work (the engine's start).
    if (!Form3 || !Form4)
        FirstPaint::then(Form1, finishCreatingForms);
}

void Project1::createFormsShowingStartWindow()
{
    Form2 = new TForm2;
    QEventLoop untilPainted;
    QObject::connect(Form2, &TForm2::firstPainted, &untilPainted, &QEventLoop::quit);
    // A platform that never paints the window must not hold up the start.
    QTimer::singleShot(1000, &untilPainted, &QEventLoop::quit);
    Form2->show();
    // The driver starts while the X server maps and the window paints, so that
    // the main window can be made soon after.
    HtmlViewLoader::startOpenGL();
    // Input waits for the message loop, which can end the run.
    untilPainted.exec(QEventLoop::ExcludeUserInputEvents);
    QTimer::singleShot(0, Form2, createFormsStepByStep);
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
    Form2->show();
    return QApplication::exec();
}
