#include "FreshHome.h"
#include "MappedFiles.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

// The program as `cmake --install` lays it out under a temporary staging
// folder (DESTDIR), started the way its menu entry starts it: in the entry's
// Path=, with its Exec= command found on the PATH, on the test's own platform
// (offscreen, or a real X server), in a fresh home folder.
class InstalledProgramTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void menuEntryDescribesTheProgram();
    void iconsComeInEverySize_data();
    void iconsComeInEverySize();
    void bookFolderHoldsEveryPage();
    void menuEntryStartsTheInstalledProgram();
    void commandKeepsAFolderWithItsOwnBook_data();
    void commandKeepsAFolderWithItsOwnBook();
    void commandWithoutTheBookSaysSoInRussian();
    void installedPageViewShowsAPageOfTheBook();

private:
    // An installed path (as the program sees it once installed) in the stage.
    QString staged(const QString &installedPath) const { return m_root + installedPath; }
    QString prefixed(const QString &relative) const
    {
        return staged(QStringLiteral(INSTALL_PREFIX "/") + relative);
    }
    QString programFolder() const { return prefixed(QStringLiteral("lib/uchebnik")); }
    QString bookFolder() const { return staged(m_entry.value(QStringLiteral("Path"))); }
    // The Exec= command as the desktop finds it: on a PATH that starts with
    // the stage's bin/.
    QString command() const;

    std::unique_ptr<QProcess> start(const QString &program, const QString &folder,
                                    QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel);
    QString home() const { return m_home->path(); }

    QTemporaryDir m_stage;
    QString m_root; // the stage's path as the kernel reports it to processes
    std::unique_ptr<QTemporaryDir> m_home;
    QMap<QString, QString> m_entry;
};

// The keys of a desktop entry's [Desktop Entry] group.
static QMap<QString, QString> readDesktopEntry(const QString &file)
{
    QMap<QString, QString> keys;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream text(&in);
    bool inGroup = false;
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// What a running process has open, as the kernel reports it.
static QString processLink(qint64 pid, const char *what)
{
    return QFileInfo(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(what))).symLinkTarget();
}

static QString mappedFile(qint64 pid, const QString &part)
{
    return mappedFile(QStringLiteral("/proc/%1/maps").arg(pid), part);
}

// Waits until the running process maps a library whose name contains the
// part, and returns that library's file; gives up when the process ends.
static QString waitForMapped(QProcess *process, const QString &part)
{
    QString file;
    (void)QTest::qWaitFor([&] {
        file = mappedFile(process->processId(), part);
        return !file.isEmpty() || process->state() != QProcess::Running;
    }, 90000);
    return file;
}

void InstalledProgramTest::initTestCase()
{
    QVERIFY(m_stage.isValid());
    m_root = QFileInfo(m_stage.path()).canonicalFilePath();
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), m_root);
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"),
                   QStringLiteral(INSTALL_PREFIX)});
    QVERIFY2(install.waitForFinished(300000), "cmake --install did not finish");
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
    m_entry = readDesktopEntry(prefixed(QStringLiteral("share/applications/" APP_ID ".desktop")));
    QVERIFY2(!m_entry.isEmpty(), "no menu entry installed");
}

QString InstalledProgramTest::command() const
{
    const QString exec = QProcess::splitCommand(m_entry.value(QStringLiteral("Exec"))).value(0);
    if (QDir::isAbsolutePath(exec))
        return staged(exec);
    return QStandardPaths::findExecutable(exec, {prefixed(QStringLiteral("bin"))});
}

std::unique_ptr<QProcess> InstalledProgramTest::start(const QString &program, const QString &folder,
                                                     QProcess::ProcessChannelMode channels)
{
    m_home = std::make_unique<QTemporaryDir>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform the test itself runs on: offscreen, or a real X server.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "LD_LIBRARY_PATH", "QT_PLUGIN_PATH"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("PATH"), prefixed(QStringLiteral("bin")) + QLatin1Char(':')
                                                   + environment.value(QStringLiteral("PATH")));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(folder);
    process->setProcessChannelMode(channels);
    process->start(program, {});
    return process;
}

void InstalledProgramTest::menuEntryDescribesTheProgram()
{
    QCOMPARE(m_entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(m_entry.value(QStringLiteral("Name")), QStringLiteral("Электронный учебник"));
    QCOMPARE(m_entry.value(QStringLiteral("Categories")), QStringLiteral("Education;"));
    QCOMPARE(m_entry.value(QStringLiteral("Icon")), QStringLiteral(APP_ID));
    QVERIFY(!m_entry.value(QStringLiteral("Comment")).isEmpty());
    QVERIFY(!m_entry.value(QStringLiteral("Keywords")).isEmpty());
    // The book folder is named as it is once installed, not as it is staged.
    QCOMPARE(m_entry.value(QStringLiteral("Path")), QStringLiteral(INSTALL_PREFIX "/share/uchebnik"));
    const QFileInfo program(command());
    QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(m_entry.value(QStringLiteral("Exec"))));
    QVERIFY(QFileInfo(prefixed(QStringLiteral("share/metainfo/" APP_ID ".metainfo.xml"))).isFile());
    QVERIFY(QFileInfo(prefixed(QStringLiteral("share/man/man1/uchebnik.1.gz"))).isFile());
    QVERIFY(QFileInfo(prefixed(QStringLiteral("share/man/ru/man1/uchebnik.1.gz"))).isFile());
    QVERIFY(QFileInfo(prefixed(QStringLiteral("share/doc/uchebnik/copyright"))).isFile());
    QVERIFY(QFileInfo(prefixed(QStringLiteral("share/doc/uchebnik/changelog.gz"))).isFile());
}

void InstalledProgramTest::iconsComeInEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void InstalledProgramTest::iconsComeInEverySize()
{
    QFETCH(int, size);
    const QString icons = prefixed(QStringLiteral("share/icons/hicolor/"));
    const QString name = m_entry.value(QStringLiteral("Icon"));
    QVERIFY(QFileInfo(icons + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg")).isFile());
    const QImage png(icons + QStringLiteral("%1x%1/apps/").arg(size) + name + QStringLiteral(".png"));
    QCOMPARE(png.size(), QSize(size, size));
    // A picture, not an empty square: its middle is painted and opaque.
    QCOMPARE(png.pixelColor(size / 2, size * 3 / 4).alpha(), 255);
    QCOMPARE(png.pixelColor(0, 0).alpha(), 0);
}

void InstalledProgramTest::bookFolderHoldsEveryPage()
{
    const QDir pages(bookFolder() + QStringLiteral("/Data/uch"));
    for (int position = 0; position < 88; ++position)
        QVERIFY2(QFileInfo(pages.filePath(QStringLiteral("%1.htm").arg(position))).isFile(), qPrintable(pages.path()));
    QVERIFY(QFileInfo(pages.filePath(QStringLiteral("style.css"))).isFile());
    QVERIFY(!QDir(pages.filePath(QStringLiteral("img"))).isEmpty());
}

// The installed program itself, started from the menu entry, comes up in the
// book's folder and loads the installed page view module and library (the
// module loads once the start window is painted); it stays up and leaves
// nothing in the home folder.
void InstalledProgramTest::menuEntryStartsTheInstalledProgram()
{
    const std::unique_ptr<QProcess> program = start(command(), bookFolder());
    QVERIFY(program->waitForStarted(30000));
    const qint64 pid = program->processId();
    const QString module = programFolder() + QStringLiteral("/pageview/libpageview_webengine.so");
    QCOMPARE(waitForMapped(program.get(), QStringLiteral("libpageview_webengine")), module);
    QCOMPARE(processLink(pid, "exe"), programFolder() + QStringLiteral("/Project1"));
    QCOMPARE(processLink(pid, "cwd"), QFileInfo(bookFolder()).canonicalFilePath());
    QCOMPARE(mappedFile(pid, QStringLiteral("libpageviewapi")), programFolder() + QStringLiteral("/libpageviewapi.so"));
    QVERIFY(!program->waitForFinished(2000));
    program->terminate();
    QVERIFY(program->waitForFinished(60000));
    QCOMPARE(FreshHome::filesLeftIn(home()), QStringList());
}

void InstalledProgramTest::commandKeepsAFolderWithItsOwnBook_data()
{
    QTest::addColumn<bool>("ownBook");
    QTest::newRow("folder with Data/uch") << true;
    QTest::newRow("folder without a book") << false;
}

void InstalledProgramTest::commandKeepsAFolderWithItsOwnBook()
{
    QFETCH(bool, ownBook);
    QTemporaryDir folder;
    if (ownBook)
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Data/uch")));
    const std::unique_ptr<QProcess> program = start(command(), folder.path());
    QVERIFY(program->waitForStarted(30000));
    const qint64 pid = program->processId();
    // The command hands over to the program in the same process.
    QVERIFY(!waitForMapped(program.get(), QStringLiteral("libQt6Core")).isEmpty());
    QCOMPARE(processLink(pid, "exe"), programFolder() + QStringLiteral("/Project1"));
    const QString expected = ownBook ? folder.path() : bookFolder();
    QCOMPARE(processLink(pid, "cwd"), QFileInfo(expected).canonicalFilePath());
    program->terminate();
    QVERIFY(program->waitForFinished(60000));
}

// A command whose installation lost its book folder stops with a Russian
// message instead of starting the program on no book.
void InstalledProgramTest::commandWithoutTheBookSaysSoInRussian()
{
    QTemporaryDir broken;
    QVERIFY(QDir(broken.path()).mkpath(QStringLiteral("bin")));
    const QString copy = broken.filePath(QStringLiteral("bin/uchebnik"));
    QVERIFY(QFile::copy(command(), copy));
    QTemporaryDir elsewhere;
    const std::unique_ptr<QProcess> run = start(copy, elsewhere.path(), QProcess::SeparateChannels);
    QVERIFY(run->waitForFinished(60000));
    QCOMPARE(run->exitCode(), 1);
    const QString message = QString::fromUtf8(run->readAllStandardError());
    QVERIFY2(message.contains(QStringLiteral("нет папки учебника")), qPrintable(message));
}

// The windows, run from beside the installed program in the menu entry's
// folder, open a page of the installed book through the installed module:
// its text, style sheet and figures.
void InstalledProgramTest::installedPageViewShowsAPageOfTheBook()
{
    const QString reader = programFolder() + QStringLiteral("/installed_book_reader");
    QVERIFY(QFile::copy(QStringLiteral(BOOK_READER), reader));
    const std::unique_ptr<QProcess> run = start(reader, bookFolder());
    QVERIFY(run->waitForFinished(200000));
    QFile::remove(reader);
    QMap<QString, QString> shown;
    for (const QByteArray &line : run->readAllStandardOutput().split('\n'))
        shown.insert(QString::fromUtf8(line.left(line.indexOf('='))), QString::fromUtf8(line.mid(line.indexOf('=') + 1)));
    QVERIFY2(run->exitCode() == 0, qPrintable(shown.value(QStringLiteral("error"))));
    QCOMPARE(shown.value(QStringLiteral("url")),
             QUrl::fromLocalFile(QFileInfo(bookFolder()).canonicalFilePath() + QStringLiteral("/Data/uch/27.htm")).toString());
    QCOMPARE(shown.value(QStringLiteral("heading")), QStringLiteral("Вибрация."));
    QVERIFY2(shown.value(QStringLiteral("font")).contains(QStringLiteral("Liberation Serif")),
             qPrintable(shown.value(QStringLiteral("font"))));
    const QStringList figures = shown.value(QStringLiteral("figures")).split(QLatin1Char('/'));
    QCOMPARE(figures.size(), 2);
    QVERIFY(figures.at(1).toInt() > 0);
    QCOMPARE(figures.at(0), figures.at(1));
    QCOMPARE(shown.value(QStringLiteral("module")), programFolder() + QStringLiteral("/pageview/libpageview_webengine.so"));
    QCOMPARE(shown.value(QStringLiteral("library")), programFolder() + QStringLiteral("/libpageviewapi.so"));
    QCOMPARE(FreshHome::filesLeftIn(home()), QStringList());
}

REGISTER_TEST(InstalledProgramTest);
#include "tst_InstalledProgram.moc"
