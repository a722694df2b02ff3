#include "PageFixture.h"
#include "PageSurface.h"
#include "ShownView.h"
#include "TestRegistry.h"

#include <memory>

// A page cannot keep the user from leaving it: a page that asks to stay
// (beforeunload) gets no answer and is left, whichever way the user goes.
class PageLeavingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageThatAsksToStayIsLeft_data();
    void pageThatAsksToStayIsLeft();
    void pagesOwnQuestionsGetNoYes();

private:
    QVariant evaluate(const QString &script) { return PageFixture::evaluate(m_shown.view(), script); }

    ShownView m_shown;
};

void PageLeavingTest::init()
{
    QVERIFY(m_shown.open());
}

void PageLeavingTest::cleanup()
{
    m_shown.close();
}

void PageLeavingTest::pageThatAsksToStayIsLeft_data()
{
    // How the page asks to stay, and where the user goes: another page (the
    // address box or a contents entry), the page again (F5), or back (Alt+←).
    QTest::addColumn<QString>("asking");
    QTest::addColumn<QString>("way");
    const QString returnValue = QStringLiteral(
        "window.onbeforeunload = function(e) { e.returnValue = 'останьтесь'; return 'останьтесь'; };");
    const QString preventDefault = QStringLiteral(
        "window.addEventListener('beforeunload', function(e) { e.preventDefault(); e.returnValue = ''; });");
    for (const QString &way : {QStringLiteral("another page"), QStringLiteral("again"), QStringLiteral("back")}) {
        QTest::newRow(qPrintable(QStringLiteral("returnValue, ") + way)) << returnValue << way;
        QTest::newRow(qPrintable(QStringLiteral("preventDefault, ") + way)) << preventDefault << way;
    }
}

void PageLeavingTest::pageThatAsksToStayIsLeft()
{
    QFETCH(QString, asking);
    QFETCH(QString, way);
    const QString before = m_shown.fixture().writePage(1, QStringLiteral("<p>раньше</p>"));
    const QString next = m_shown.fixture().writePage(3, QStringLiteral("<p>дальше</p>"));
    const QString page = m_shown.fixture().writePage(2,
        QStringLiteral("<p style='position:absolute;left:0;top:0;width:300px;height:200px;margin:0'>держит</p>"
                       "<script>%1 document.body.dataset.loads = (Number(sessionStorage.loads || 0) + 1);"
                       " sessionStorage.loads = document.body.dataset.loads;</script>").arg(asking));
    QVERIFY(PageFixture::navigate(m_shown.view(), before));
    QVERIFY(PageFixture::navigate(m_shown.view(), page));
    // The engine asks only once the user has acted on the page.
    const PageSurface surface(m_shown.view());
    QVERIFY(surface.focus());
    surface.click(QPoint(50, 50));
    QTest::qWait(300);

    QSignalSpy done(m_shown.view(), &HtmlView::DocumentComplete);
    if (way == QLatin1String("another page")) {
        QVERIFY(m_shown.view()->Navigate(next).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_shown.view()->LocationURL(), QUrl::fromLocalFile(next).toString(), 10000);
    } else if (way == QLatin1String("back")) {
        QVERIFY(m_shown.view()->GoBack().ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_shown.view()->LocationURL(), QUrl::fromLocalFile(before).toString(), 10000);
    } else {
        QVERIFY(m_shown.view()->Refresh().ok());
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("return document.body.dataset.loads;")).toString(),
                                  QStringLiteral("2"), 10000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() && done.last().at(1).toBool(), 10000);
}

// The page's own confirm and prompt still get no yes.
void PageLeavingTest::pagesOwnQuestionsGetNoYes()
{
    const QString page = m_shown.fixture().writePage(4, QStringLiteral("<p>вопрос</p>"));
    QVERIFY(PageFixture::navigate(m_shown.view(), page));
    const QVariant answers = evaluate(QStringLiteral(
        "document.body.dataset.answers = [confirm('Уйти?'), prompt('Имя?', 'x')].join(); return 0;"));
    QCOMPARE(answers.toInt(), 0);
    QCOMPARE(evaluate(QStringLiteral("return document.body.dataset.answers;")).toString(), QStringLiteral("false,"));
}

REGISTER_TEST(PageLeavingTest);
#include "tst_PageLeaving.moc"
