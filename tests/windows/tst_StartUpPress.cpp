#include "FormControls.h"
#include "HtmlView.h"
#include "ProgramStart.h"
#include "Project1.h"
#include "TestRegistry.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QPushButton>
#include <QTest>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

namespace {

// Another thread inside the dynamic loader, holding its lock until released:
// what the page view's loading does on its worker for as long as the engine's
// libraries take to load.
class LoaderLockHeld
{
public:
    LoaderLockHeld()
    {
        if (pipe(m_toTest) != 0 || pipe(m_fromTest) != 0)
            return;
        qputenv("LOADER_LOCK_HOLDER_FDS", QByteArray::number(m_toTest[1]) + ' ' + QByteArray::number(m_fromTest[0]));
        m_thread = std::thread([this] {
            if (void *library = dlopen(LOADER_LOCK_HOLDER, RTLD_NOW | RTLD_LOCAL))
                dlclose(library);
        });
    }

    ~LoaderLockHeld()
    {
        release();
        if (m_thread.joinable())
            m_thread.join();
        for (const int fd : {m_toTest[0], m_toTest[1], m_fromTest[0], m_fromTest[1]}) {
            if (fd >= 0)
                close(fd);
        }
        qunsetenv("LOADER_LOCK_HOLDER_FDS");
    }

    // Waits (generously: the page view's own loading may hold the lock first).
    bool waitUntilHeld() { return next(60000) == 'e'; }
    void release()
    {
        if (!m_released && m_fromTest[1] >= 0)
            (void)!write(m_fromTest[1], "r", 1);
        m_released = true;
    }
    // True when the lock was held until the test released it.
    bool heldUntilReleased() { return next(30000) == 'r'; }

private:
    char next(int timeoutMs)
    {
        pollfd ready{m_toTest[0], POLLIN, 0};
        char answer = 0;
        if (poll(&ready, 1, timeoutMs) == 1 && read(m_toTest[0], &answer, 1) == 1)
            return answer;
        return 0;
    }

    int m_toTest[2] = {-1, -1};
    int m_fromTest[2] = {-1, -1};
    bool m_released = false;
    std::thread m_thread;
};

} // namespace
#endif

// "Запуск" pressed while start-up's workers are still loading libraries: the
// press shows the main window without waiting for them. Its own executable,
// so that nothing before the program's start-up has run on the GUI thread.
class StartUpPressTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void pressDuringALibraryLoadShowsTheMainWindowAtOnce();
};

void StartUpPressTest::cleanup()
{
    Project1::destroyForms();
}

void StartUpPressTest::pressDuringALibraryLoadShowsTheMainWindowAtOnce()
{
#ifdef Q_OS_UNIX
    QVERIFY(startTheProgramsWindows());
    LoaderLockHeld loader;
    QVERIFY(loader.waitUntilHeld());

    // Returns only once the main window has been shown: a press that needed
    // the loader's lock would wait here until the holder gives up.
    control<QPushButton>(Form2, "BitBtn1")->click();
    loader.release();
    QVERIFY(loader.heldUntilReleased());
    QVERIFY(Form1->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(Form1->findChild<HtmlView *>(QStringLiteral("WebBrowser1")), 30000);
#else
    QSKIP("opens a library with the POSIX dynamic loader");
#endif
}

REGISTER_TEST(StartUpPressTest);
#include "tst_StartUpPress.moc"
