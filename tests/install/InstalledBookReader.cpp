// Opens a page of the textbook the way a student does: "Запуск" on the start
// window, then a double-click on the contents entry "Вибрация.". The book is
// the one under the current directory, the page view module the one beside
// this executable. Prints what the page showed, one "key=value" line each,
// and exits with 0 once the page has loaded.

#include "MainWindowFixture.h"
#include "MappedFiles.h"
#include "HtmlDocument.h"
#include "UserError.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

static void report(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, value.toUtf8().constData());
    std::fflush(stdout);
}

static int readPage()
{
    QTest::mouseClick(control<QPushButton>(Form2, "BitBtn1"), Qt::LeftButton);
    if (!QTest::qWaitFor([] { return Form1->isVisible()
                                     && Form1->webBrowser()->LocationURL() == QStringLiteral("about:blank"); },
                         60000)) {
        report("error", QStringLiteral("the main window did not show the blank page"));
        return 1;
    }
    HtmlView *view = Form1->webBrowser();
    if (!PageFixture::loadWith(view, [] { MainWindowFixture::doubleClickEntry(27); }, 60000)) {
        report("error", QStringLiteral("the page did not load"));
        return 1;
    }
    report("url", view->LocationURL());
    HtmlDocument *page = view->Document();
    const auto evaluate = [page](const char *expression) {
        const PageViewResult result =
            page->runScript(QStringLiteral("return ") + QString::fromUtf8(expression) + QStringLiteral(";"));
        if (!result.ok())
            report("error", result.error());
        return result.value();
    };
    report("heading", evaluate("document.querySelector('h1').textContent").toString());
    report("font", evaluate("getComputedStyle(document.body).fontFamily").toString());
    // Figures may still be arriving after the page itself.
    if (!QTest::qWaitFor([&] { return evaluate("[...document.images].every(i => i.complete)").toBool(); }, 30000)) {
        report("error", QStringLiteral("the figures did not load"));
        return 1;
    }
    report("figures", evaluate("[...document.images].filter(i => i.naturalWidth > 0).length"
                               " + '/' + document.images.length").toString());
    report("module", mappedFile(QStringLiteral("/proc/self/maps"), QStringLiteral("libpageview_webengine")));
    report("library", mappedFile(QStringLiteral("/proc/self/maps"), QStringLiteral("libpageviewapi")));
    return 0;
}

// An error box would wait for a user who is not there: its text is the
// reader's answer.
static void reportErrorBoxes(QApplication *app)
{
    auto *watch = new QTimer(app);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            report("error", box->text());
            std::_Exit(1);
        }
    });
    watch->start(100);
}

int main(int argc, char **argv)
{
    Project1::prepareApplication();
    QApplication app(argc, argv);
    reportErrorBoxes(&app);
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    int result = 1;
    try {
        result = readPage();
    } catch (const UserError &error) {
        report("error", error.description());
    }
    Project1::destroyForms();
    return result;
}
