/*
 * Throws one kind of error at a time inside runGuarded() and checks the message box shown in its
 * place. Each data row pairs a throwing function with the text expected. ModalWatcher answers the
 * box with Enter and keeps what it saw for the comparisons afterwards.
 */
#include "ApplicationTitle.h"
#include "HandlerGuard.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "UserError.h"

#include <QMessageBox>

#include <functional>
#include <new>
#include <stdexcept>

// What the guard at a handler's edge shows for each kind of error thrown.
class HandlerGuardTest : public QObject
{
    Q_OBJECT
private slots:
    void everyErrorEndsInARussianBox_data();
    void everyErrorEndsInARussianBox();
};

void HandlerGuardTest::everyErrorEndsInARussianBox_data()
{
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QString>("text");
    // The error is thrown without a full stop and the box shows one, so the guard is what ends the
    // sentence.
    QTest::newRow("the program's own error")
        << std::function<void()>([] { throw UserError(QStringLiteral("Страница не отвечает")); })
        << QStringLiteral("Страница не отвечает.");
    QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                   << QStringLiteral("Недостаточно памяти.");
    // The exception's own wording must not reach the user; a fixed Russian sentence stands in for
    // it.
    QTest::newRow("a library's English error")
        << std::function<void()>([] { throw std::runtime_error("vector::_M_range_check"); })
        << QStringLiteral("Внутренняя ошибка программы.");
}

void HandlerGuardTest::everyErrorEndsInARussianBox()
{
    QFETCH(std::function<void()>, handler);
    QFETCH(QString, text);
    ApplicationTitle::set(QStringLiteral("Печать"));
    ModalWatcher watcher([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    bool after = false;
    runGuarded([&] {
        handler();
        // Reached only if the handler returns normally, so a flag still false shows that the throw
        // cut the guarded function short.
        after = true;
    });
    QVERIFY(!after);
    QVERIFY(watcher.seen().opened);
    QCOMPARE(watcher.seen().title, QStringLiteral("Печать"));
    QCOMPARE(watcher.seen().icon, QMessageBox::Critical);
    QCOMPARE(watcher.seen().text, text);
}

REGISTER_TEST(HandlerGuardTest);
#include "tst_HandlerGuard.moc"
