#include "DesktopSession.h"
#include "FullTextResultsModel.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "Unit4.h"
#include "X11.h"

#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QRadioButton>

// The search through the book's text as a screen reader meets it: after
// every search, the results list's rows on the accessibility bus are the
// results shown, in their order.
class ScreenReaderTextSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void resultRowsAreTheResultsShown();
};

namespace {

// A screen reader on the accessibility bus: a process of its own that stays
// there across searches, as a screen reader does, and keeps what it learnt
// unless the program tells it otherwise. This process goes on answering its
// questions meanwhile.
class ScreenReader
{
public:
    explicit ScreenReader(const QString &listName)
    {
        m_reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_reader.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(TEXTBOOK_ROWS_OF), QString::number(QCoreApplication::applicationPid()),
                        listName});
        if (!m_reader.waitForStarted())
            qWarning("the screen reader did not start");
    }
    ~ScreenReader()
    {
        m_reader.closeWriteChannel();
        if (!m_reader.waitForFinished(10000))
            m_reader.kill();
        m_reader.waitForFinished();
    }

    // The names it reads for the list's rows; a failure says why.
    QStringList rows(QString *failure)
    {
        m_reader.write("read\n");
        QByteArray answer;
        const auto ended = [&answer] { return answer.endsWith("--end--\n") || answer.endsWith("--missing--\n"); };
        const bool answered = QTest::qWaitFor(
            [&] {
                answer += m_reader.readAllStandardOutput();
                return ended() || m_reader.state() != QProcess::Running;
            },
            4 * X11::Patience);
        if (!answered || !ended()) {
            *failure = m_reader.state() == QProcess::Running
                           ? QStringLiteral("the screen reader got no answer")
                           : QStringLiteral("the screen reader did not run: install python3-gi and gir1.2-atspi-2.0");
            return {};
        }
        if (answer.endsWith("--missing--\n")) {
            *failure = QStringLiteral("the list is not on the accessibility bus");
            return {};
        }
        failure->clear();
        answer.chop(int(qstrlen("--end--\n")));
        return QString::fromUtf8(answer).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_reader;
};

QStringList rowsShown(const QListView *list)
{
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    return rows;
}

void type(const QString &text)
{
    for (const QChar letter : text)
        X11::pressKey(letter.unicode());
}

} // namespace

void ScreenReaderTextSearchTest::resultRowsAreTheResultsShown()
{
    DesktopSession session;
    QVERIFY(session.enter());
    // "alpha" on 7 pages, "beta" on 12, "gamma" on one.
    for (int position = 10; position < 22; ++position)
        session.pages.writePage(position, QStringLiteral("<p>beta %1</p>").arg(position < 17 ? "alpha" : "")
                                              + (position == 15 ? QStringLiteral("<p>gamma</p>") : QString()));
    Form4->startTextIndex();
    QTRY_VERIFY_WITH_TIMEOUT(Form4->textIndexer().index(), X11::Patience);

    auto *edit = control<QLineEdit>(Form4, "Edit1");
    auto *list = control<QListView>(Form4, "ListBox1");
    QStringList failures;
    ModalWatcher search([&](QWidget *window) {
        if (!QTest::qWaitForWindowActive(window, X11::Patience))
            qWarning("the search window did not get the focus");
        X11::click(control<QRadioButton>(Form4, "RadioButton4"));
        if (!QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, X11::Patience))
            failures << QStringLiteral("the query box did not get the focus");
        ScreenReader reader(list->accessibleName());
        // It has met the list already, empty, as a screen reader does when
        // the user goes through the window.
        QString before;
        if (!reader.rows(&before).isEmpty() || !before.isEmpty())
            failures << QStringLiteral("the empty list: ") + (before.isEmpty() ? QStringLiteral("rows") : before);
        const QList<QPair<QString, int>> searches{{"gamma", 1}, {"alpha", 7}, {"beta", 12}, {"gamma", 1}, {"beta", 12}};
        for (const auto &[query, found] : searches) {
            for (qsizetype letter = edit->text().size(); letter > 0; --letter)
                X11::pressKey(0xff08); // BackSpace
            type(query);
            if (!QTest::qWaitFor([&] { return edit->text() == query && list->model()->rowCount() == found; },
                                 X11::Patience)) {
                failures << QStringLiteral("«%1» did not show %2 results").arg(query).arg(found);
                continue;
            }
            // The program's word reaches the reader over the bus a moment
            // later; a reader never told keeps the old rows for good.
            QString failure;
            QStringList read;
            const bool told = QTest::qWaitFor(
                [&] {
                    read = reader.rows(&failure);
                    return !failure.isEmpty() || read == rowsShown(list);
                },
                X11::Patience);
            Q_UNUSED(told);
            if (!failure.isEmpty())
                failures << failure;
            else if (read != rowsShown(list))
                failures << QStringLiteral("after «%1» a screen reader reads %2 rows: %3 (shown: %4)")
                                .arg(query)
                                .arg(read.size())
                                .arg(read.join(QLatin1String(" | ")), rowsShown(list).join(QLatin1String(" | ")));
        }
        ModalWatcher confirm([](QWidget *box) {
            if (QTest::qWaitForWindowActive(box, X11::Patience))
                X11::pressKey(X11::Return);
        });
        confirm.ignoreUntilShown(window);
        window->close();
    });
    X11::click(DesktopSession::toolButton(control<QAction>(Form1, "ToolButton7")));
    QTRY_VERIFY_WITH_TIMEOUT(search.seen().opened && !Form4->isVisible(), 8 * X11::Patience);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
}

REGISTER_TEST(ScreenReaderTextSearchTest);
#include "tst_ScreenReaderTextSearch.moc"
