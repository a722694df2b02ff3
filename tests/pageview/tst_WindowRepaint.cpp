#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "SessionBusAddress.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {
// Counts the paints of the widget it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// While a page opens, the window that shows it holds its own repaint back
// (the engine works on the same thread); what changed in the window
// meanwhile is painted all the same, once the page is shown, and without
// waiting for a page that never comes.
class WindowRepaintTest : public QObject
{
    Q_OBJECT
private slots:
    // The window's accessibility and menus look for the session bus as the
    // program's do: without one, none is launched under the home folder.
    void initTestCase() { SessionBusAddress::neverLaunch(); }
    void init();
    void cleanup();

    void windowRepaintsWhileAPageOpens_data();
    void windowRepaintsWhileAPageOpens();

private:
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    QLabel *m_label = nullptr;
    HtmlView *m_view = nullptr;
};

void WindowRepaintTest::init()
{
    m_fixture = std::make_unique<PageFixture>();
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_label = new QLabel(QStringLiteral("Готово"), m_window.get());
    layout->addWidget(m_label);
    m_view = HtmlViewLoader::factory()->createHtmlView(m_window.get());
    layout->addWidget(m_view);
    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(PageFixture::navigate(m_view, QStringLiteral("about:blank")));
}

void WindowRepaintTest::cleanup()
{
    m_window.reset();
    m_fixture.reset();
}

void WindowRepaintTest::windowRepaintsWhileAPageOpens_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("pageComes");
    const QString text = QStringLiteral("<h1>Цель дисциплины</h1><p>Текст страницы.</p>");
    QTest::newRow("page shown") << text << true;
    // The page shown hangs first: the next one is never taken up.
    QTest::newRow("page that never comes") << text << false;
}

void WindowRepaintTest::windowRepaintsWhileAPageOpens()
{
    QFETCH(QString, body);
    QFETCH(bool, pageComes);
    // A hung page is not given up while the window is watched.
    QVERIFY(m_view->setProperty("responseLimitMs", 60000));
    const QString page = m_fixture->writePage(1, body);
    if (!pageComes) {
        QVERIFY(PageFixture::navigate(m_view, m_fixture->writePage(2, QStringLiteral("<p>Начало</p>"))));
        QVERIFY(PageFixture::hang(m_view));
    }
    QSignalSpy done(m_view, &HtmlView::DocumentComplete);
    PaintCounter counter;
    m_label->installEventFilter(&counter);

    QVERIFY(m_view->Navigate(page).ok());
    // What the window says changes as the page opens, as the status bar does.
    m_label->setText(QStringLiteral("Открывается страница"));
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 5000);
    if (pageComes) {
        QVERIFY(done.wait(30000) || done.count() > 0);
        counter.paints = 0;
        m_label->setText(QStringLiteral("Готово"));
        QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 5000);
    } else {
        QCOMPARE(done.count(), 0);
    }
    m_label->removeEventFilter(&counter);
}

REGISTER_TEST(WindowRepaintTest);
#include "tst_WindowRepaint.moc"
