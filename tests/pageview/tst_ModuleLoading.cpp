/*
 * Checks the loader's error texts from a separate process. Each data row gives a module file to
 * plant, or none, and the expected message. The test copies the program into a temporary folder,
 * plants the file, runs the copy and compares its output.
 */
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// What the user is told when the page view module is missing or broken: the
// loader runs in a copy of a small program placed in a folder of the test's.
class ModuleLoadingTest : public QObject
{
    Q_OBJECT
private slots:
    void aMissingOrBrokenModuleIsNamedInRussian_data();
    void aMissingOrBrokenModuleIsNamedInRussian();
};

void ModuleLoadingTest::aMissingOrBrokenModuleIsNamedInRussian_data()
{
    QTest::addColumn<QString>("moduleFile");
    QTest::addColumn<QString>("said");
    // The null file name means the pageview folder is not created at all.
    QTest::newRow("no module folder") << QString()
        << QStringLiteral("Не удалось загрузить модуль просмотра страниц: модуль не найден в папке <folder>");
    QTest::newRow("a file that is no library")
        << QStringLiteral("libpageview_webengine.so")
        << QStringLiteral("Не удалось загрузить модуль просмотра страниц: файл <module> не загружается "
                          "или не является таким модулем");
}

void ModuleLoadingTest::aMissingOrBrokenModuleIsNamedInRussian()
{
#ifndef Q_OS_LINUX
    QSKIP("the copied program finds its libraries through the build's run path on Linux only");
#endif
    QFETCH(QString, moduleFile);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("loader_scenario"));
    // The loader looks beside its own executable, so the copy sees this folder's module and not
    // the build's.
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/loader_scenario"), program));
    const QString folder = dir.filePath(QStringLiteral("pageview"));
    const QString module = QDir(folder).filePath(moduleFile);
    if (!moduleFile.isEmpty()) {
        QVERIFY(QDir().mkpath(folder));
        // The file closes at the end of this block, so its 13 bytes are written before the program
        // starts.
        QFile broken(module);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a library");
    }

    QProcess scenario;
    scenario.start(program, {});
    QVERIFY(scenario.waitForFinished(60000));
    // The program returns 0 whether or not the module loads; the verdict is in its output.
    QCOMPARE(scenario.exitCode(), 0);
    // The temporary path is known only now, so the rows carry placeholders.
    said.replace(QStringLiteral("<folder>"), QDir::toNativeSeparators(folder));
    said.replace(QStringLiteral("<module>"), QDir::toNativeSeparators(module));
    QCOMPARE(QString::fromUtf8(scenario.readAllStandardOutput()), said);
}

REGISTER_TEST(ModuleLoadingTest);
#include "tst_ModuleLoading.moc"
