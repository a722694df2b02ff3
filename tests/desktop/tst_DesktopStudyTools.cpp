#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "PageMarks.h"
#include "TestRegistry.h"
#include "Unit4.h"
#include "X11.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

// The terms and the self-check on a real desktop: the focus as the window
// manager gives it, keys and the pointer as the X server routes them. Russian
// text is typed into the focused control (the virtual server's keyboard has
// Latin letters only).
class DesktopStudyToolsTest : public QObject
{
    Q_OBJECT
private slots:
    void typedWordFormFindsTheTermAndEnterMarksItsDefinition();
    void pointerOnAnUnderlinedTermShowsItsDefinition();
    void keyboardSelfCheckPrintsItsScore();
};

namespace {

QLineEdit *termFilter() { return control<QLineEdit>(Form1, "TermFilter"); }
QListWidget *termList() { return control<QListWidget>(Form1, "TermList"); }

QStringList listed(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->text());
    return out;
}

// A page defining two terms, and a page using them.
void writeBook(const PageFixture &pages)
{
    pages.writePage(4, QStringLiteral("<p>Строка текста, чтобы страница была длинной.</p>").repeated(60)
                           + QStringLiteral("<dl><dt id=\"term\">Защитное заземление</dt>"
                                            "<dd id=\"definition\">Соединение корпусов с землёй.</dd>"
                                            "<dt>Шум</dt><dd>Беспорядочные звуки.</dd></dl>"));
    pages.writePage(5, QStringLiteral("<p style=\"font-size: 24px\">Проверьте защитное заземление корпуса.</p>"
                                      "<p style=\"margin-top: 200px\">Ниже ничего нет.</p>"));
    Form4->startTextIndex();
}

// Waits for the step's condition; the step's name is kept while it is not met.
bool reached(QString &stuck, const char *what, const std::function<bool()> &done)
{
    stuck = QString::fromLatin1(what);
    if (!QTest::qWaitFor(done, X11::Patience))
        return false;
    stuck.clear();
    return true;
}

// Moves the real pointer to a point of the screen.
void movePointer(const QPoint &to)
{
    xcb_test_fake_input(X11::connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, X11::root(), int16_t(to.x()),
                        int16_t(to.y()), 0);
    xcb_flush(X11::connection());
}

// The focused control's class and text, as the user would tell it.
QString focusedText()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("nothing");
    const auto *button = qobject_cast<QAbstractButton *>(focused);
    return QString::fromLatin1(focused->metaObject()->className()) + u' ' + (button ? button->text() : QString());
}

const char TipScript[] = "var tip = document.querySelector('[role=tooltip]'); return tip ? tip.textContent : '';";

} // namespace

void DesktopStudyToolsTest::typedWordFormFindsTheTermAndEnterMarksItsDefinition()
{
    DesktopSession session;
    QVERIFY(session.enter());
    writeBook(session.pages);
    QTRY_COMPARE_WITH_TIMEOUT(termList()->count(), 2, 2 * X11::Patience);

    control<QTreeWidget>(Form1, "TreeView1")->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(X11::hasInputFocus(Form1), X11::Patience);
    X11::pressChord({X11::Control, 't'});
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), termFilter(), X11::Patience);
    QCOMPARE(listed(termList()), (QStringList{"Защитное заземление", "Шум"}));
    typeIntoFocus(QStringLiteral("заземлением"));
    QTRY_COMPARE_WITH_TIMEOUT(listed(termList()), QStringList{"Защитное заземление"}, X11::Patience);

    X11::pressKey(X11::Return);
    QTRY_VERIFY_WITH_TIMEOUT(Form1->webBrowser()->LocationURL().endsWith(QLatin1String("/Data/uch/4.htm")),
                             X11::Patience);
    QTRY_COMPARE_WITH_TIMEOUT(highlightedOnPage(Form1->webBrowser()), (QStringList{"term", "definition"}),
                              X11::Patience);
    // Scrolled to the definition, far down the page.
    QVERIFY(PageFixture::evaluate(Form1->webBrowser(), QStringLiteral("return window.scrollY;")).toDouble() > 0);
    QCOMPARE(control<QTreeWidget>(Form1, "TreeView1")->currentItem(), Form1->entryAt(4));
}

void DesktopStudyToolsTest::pointerOnAnUnderlinedTermShowsItsDefinition()
{
    DesktopSession session;
    QVERIFY(session.enter());
    writeBook(session.pages);
    QTRY_COMPARE_WITH_TIMEOUT(termList()->count(), 2, 2 * X11::Patience);
    HtmlView *view = Form1->webBrowser();
    QVERIFY(PageFixture::loadWith(view, [] { Form1->openEntry(5); }));
    // The underlined term's box on the page, in the page's pixels.
    QVariantList box;
    QTRY_COMPARE_WITH_TIMEOUT((box = PageFixture::evaluate(view, QStringLiteral(R"JS(
        var span = document.querySelector('span[data-textbook-term]');
        if (!span) return [];
        var r = span.getBoundingClientRect();
        return [span.textContent, r.left, r.top, r.width, r.height];
    )JS")).toList()).value(0).toString(), QStringLiteral("защитное заземление"), X11::Patience);
    const qreal zoom = view->ZoomFactor();
    const QPointF centre(box[1].toDouble() + box[3].toDouble() / 2, box[2].toDouble() + box[4].toDouble() / 2);

    // The pointer first rests on blank page below the text, then goes to the term.
    movePointer(view->mapToGlobal(QPoint(qRound(centre.x() * zoom), qRound((centre.y() + 150) * zoom))));
    QTest::qWait(200);
    QCOMPARE(PageFixture::evaluate(view, QString::fromLatin1(TipScript)).toString(), QString());
    movePointer(view->mapToGlobal((centre * zoom).toPoint()));
    QTRY_COMPARE_WITH_TIMEOUT(PageFixture::evaluate(view, QString::fromLatin1(TipScript)).toString(),
                              QStringLiteral("Защитное заземление — Соединение корпусов с землёй."), X11::Patience);
    // Away from the term the tip goes.
    movePointer(view->mapToGlobal(QPoint(qRound(centre.x() * zoom), qRound((centre.y() + 150) * zoom))));
    QTRY_COMPARE_WITH_TIMEOUT(PageFixture::evaluate(view, QString::fromLatin1(TipScript)).toString(), QString(),
                              X11::Patience);
}

// Ctrl+K, Home for the first section, each answer with the keys, the
// student's name, Enter for the sheet, Ctrl+P in its preview and Enter in
// the print dialog: the printed file's text holds the score.
void DesktopStudyToolsTest::keyboardSelfCheckPrintsItsScore()
{
    DesktopSession session;
    QVERIFY(session.enter());
    session.pages.writePage(4, QStringLiteral("<p>Ответы.</p>"));
    session.pages.write(QStringLiteral("Data/uch/quiz/first.gift"),
                        "$CATEGORY: 1\n\n// страница: 4\nЧто такое шум? {~Свет =Беспорядочные звуки ~Тепло}\n\n"
                        "// страница: 4\nСколько вольт считают безопасным напряжением? {=42}\n\n"
                        "// страница: 4\nШум вреден? {T}\n");
    QTemporaryDir printed;
    const QString pdf = printed.filePath(QStringLiteral("sheet.pdf"));
    QString stuck = QStringLiteral("the self-check did not open");
    QString score;
    ModalWatcher::Seen printDialog;
    ModalWatcher preview([&](QWidget *window) {
        auto *sheets = window->findChild<QPrintPreviewWidget *>();
        if (!reached(stuck, "the preview shows the sheet and has the keyboard",
                     [&] { return sheets && sheets->pageCount() == 1 && X11::hasInputFocus(window); })) {
            window->close();
            return;
        }
        // Where the print dialog's file choice would lead: a file of the test's.
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(window);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        ModalWatcher print([](QWidget *shown) {
            if (!QTest::qWaitFor([shown] { return X11::hasInputFocus(shown); }, X11::Patience))
                qWarning("the keyboard does not reach the print dialog");
            X11::pressKey(X11::Return);
        });
        print.ignoreUntilShown(window);
        X11::pressChord({X11::Control, 'p'});
        if (reached(stuck, "Ctrl+P and Enter print the sheet and close the preview",
                    [&] { return print.seen().opened && !window->isVisible(); }))
            printDialog = print.seen();
        else {
            stuck += QStringLiteral(" (print dialog opened: %1, preview shown: %2, file: %3)")
                         .arg(print.seen().opened).arg(window->isVisible()).arg(QFile::exists(pdf));
            window->close();
        }
    });

    QTRY_VERIFY_WITH_TIMEOUT(X11::hasInputFocus(Form1), X11::Patience);
    X11::pressChord({X11::Control, 'k'});
    QDialog *quiz = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((quiz = Form1->findChild<QDialog *>(QStringLiteral("QuizDialog"))) && X11::hasInputFocus(quiz),
                             X11::Patience);
    auto *sections = control<QComboBox>(quiz, "SectionBox");
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sections, X11::Patience);
    // The first section's check is the first in the list.
    X11::pressKey(0xff50); // Home
    QTRY_COMPARE_WITH_TIMEOUT(sections->currentIndex(), 0, X11::Patience);
    X11::pressKey(X11::Return);

    auto *question = control<QLabel>(quiz, "QuestionLabel");
    auto *verdict = control<QLabel>(quiz, "VerdictLabel");
    QTRY_COMPARE_WITH_TIMEOUT(question->text(), QStringLiteral("Что такое шум?"), X11::Patience);
    // Down to the second option, Space takes it, Enter checks, Enter goes on.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QRadioButton *>(QApplication::focusWidget()), X11::Patience);
    X11::pressKey(0xff54); // Down
    QTRY_COMPARE_WITH_TIMEOUT(focusedText(), QStringLiteral("QRadioButton Беспорядочные звуки"), X11::Patience);
    X11::pressKey(' ');
    X11::pressKey(X11::Return);
    QTRY_COMPARE_WITH_TIMEOUT(verdict->text(), QStringLiteral("Верно."), X11::Patience);
    X11::pressKey(X11::Return);

    // A typed answer, wrong.
    QTRY_COMPARE_WITH_TIMEOUT(question->text(), QStringLiteral("Сколько вольт считают безопасным напряжением?"),
                              X11::Patience);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QLineEdit *>(QApplication::focusWidget()), X11::Patience);
    X11::pressKey('3');
    X11::pressKey('6');
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("36"),
                              X11::Patience);
    X11::pressKey(X11::Return);
    QTRY_COMPARE_WITH_TIMEOUT(verdict->text(), QStringLiteral("Неверно. Правильный ответ: 42."), X11::Patience);
    X11::pressKey(X11::Return);

    // True or false: the first option, «Верно», is right.
    QTRY_COMPARE_WITH_TIMEOUT(question->text(), QStringLiteral("Шум вреден?"), X11::Patience);
    X11::pressKey(' ');
    X11::pressKey(X11::Return);
    QTRY_COMPARE_WITH_TIMEOUT(verdict->text(), QStringLiteral("Верно."), X11::Patience);
    X11::pressKey(X11::Return);

    auto *name = control<QLineEdit>(quiz, "StudentName");
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), name, X11::Patience);
    score = control<QLabel>(quiz, "ScoreLabel")->text();
    typeIntoFocus(QStringLiteral("Иванов"));
    X11::pressKey(X11::Return);
    QTRY_VERIFY_WITH_TIMEOUT(preview.seen().opened && !QApplication::activeModalWidget(), 3 * X11::Patience);
    QVERIFY2(stuck.isEmpty(), qPrintable(stuck));
    QCOMPARE(printDialog.className, QStringLiteral("QPrintDialog"));
    QVERIFY2(score.startsWith(QStringLiteral("Результат: 2 из 3.")), qPrintable(score));

    QTRY_VERIFY_WITH_TIMEOUT(QFile(pdf).size() > 0, X11::Patience);
    QPdfDocument sheet;
    QTRY_COMPARE_WITH_TIMEOUT(sheet.load(pdf), QPdfDocument::Error::None, X11::Patience);
    const QString text = sheet.getAllText(0).text();
    QVERIFY2(text.contains(QStringLiteral("Результат: 2 из 3")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Иванов")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Сколько вольт")), qPrintable(text));
    quiz->close();
}

REGISTER_TEST(DesktopStudyToolsTest);
#include "tst_DesktopStudyTools.moc"
