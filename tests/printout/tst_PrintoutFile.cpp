/*
 * Checks how PrintoutFile::save() puts bytes into a file and what it answers when it cannot. The
 * answer is a string: empty for success, otherwise a whole message that names the path and the
 * reason. One test writes the same path twice; the other runs over rows of a destination and its
 * expected reason, each with a fresh temporary folder. Both list that folder afterwards, so a
 * leftover file would show.
 */
#include "PrintoutFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A printout reaches its file whole or not at all: a destination that cannot
// take it says why in Russian and keeps what it had, with no stray file beside.
class PrintoutFileTest : public QObject
{
    Q_OBJECT
private slots:
    void writesAndReplaces();
    void destinationThatCannotTakeIt_data();
    void destinationThatCannotTakeIt();
};

static QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintoutFileTest::writesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("глава.pdf"));
    QCOMPARE(PrintoutFile::save(path, "%PDF first"), QString());
    QCOMPARE(readAll(path), QByteArray("%PDF first"));
    QCOMPARE(PrintoutFile::save(path, "%PDF second"), QString());
    QCOMPARE(readAll(path), QByteArray("%PDF second"));
    // Hidden is in the filter so that a leftover file whose name begins with a dot would be listed
    // too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("глава.pdf")});
}

void PrintoutFileTest::destinationThatCannotTakeIt_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << QStringLiteral("нет/глава.pdf") << QStringLiteral("папка не найдена");
    QTest::newRow("a folder by that name") << QStringLiteral("папка") << QStringLiteral("это папка");
    // The superuser writes into any folder of its own file system, so a
    // read-only one is tried where none may write: the kernel's.
    QTest::newRow("read-only file system") << QStringLiteral("/proc/глава.pdf")
                                           << QStringLiteral("папка или файл только для чтения");
    // The superuser is not held back by the folder's permission bits, so under uid 0 this row
    // could not give the expected reason and is left out.
    if (geteuid() != 0)
        QTest::newRow("read-only folder") << QStringLiteral("закрыта/глава.pdf")
                                          << QStringLiteral("папка или файл только для чтения");
}

void PrintoutFileTest::destinationThatCannotTakeIt()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("папка"));
    QDir(dir.path()).mkdir(QStringLiteral("закрыта"));
    QFile::setPermissions(dir.filePath(QStringLiteral("закрыта")), QFile::ReadOwner | QFile::ExeOwner);
    // Most destinations are relative to the temporary folder, which exists only once the test
    // runs; the /proc one is absolute and is used as it stands.
    const QString path = QDir::isAbsolutePath(where) ? where : dir.filePath(where);
    const QString error = PrintoutFile::save(path, "%PDF");
    QCOMPARE(error, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), reason));
    QVERIFY(!QFileInfo(path).isFile());
    // The listing comes sorted by name, so закрыта stands before папка.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("закрыта"), QStringLiteral("папка")}));
    QFile::setPermissions(dir.filePath(QStringLiteral("закрыта")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

REGISTER_TEST(PrintoutFileTest);
#include "tst_PrintoutFile.moc"
