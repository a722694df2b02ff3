/*
 * Builds one tree of real files, folders, links, a pipe and a socket in a temporary folder, then
 * asks LocalFileRule about paths in it. initTestCase() makes the tree once before the other tests,
 * and the table rows name paths relative to it. Each file gets two verdicts, one on its own and
 * one against a page's folder, and mayRead() has to agree with the second. The remaining tests
 * cover a locked file, the messages, the folder of a path and the path of an address.
 */
#include "LocalFileRule.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Which local files are opened for a page whose folder is book/Data/uch:
// regular files in it or below it, with every symbolic link resolved; never
// a pipe, a device, a socket or a folder.
class LocalFileRuleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filesAreJudged_data();
    void filesAreJudged();
    void unreadableFileIsNotRead();
    void explanationsAreRussianAndNameTheFile_data();
    void explanationsAreRussianAndNameTheFile();
    void documentsFolderIsTheOneItLiesIn();
    void addressesGiveLocalPathsOnly_data();
    void addressesGiveLocalPathsOnly();

private:
    QString at(const QString &relative) const { return m_dir.filePath(relative); }
    void write(const QString &relative) const;
    void link(const QString &target, const QString &relative) const;

    // Shared by all tests and removed together with the test object.
    QTemporaryDir m_dir;
};

Q_DECLARE_METATYPE(LocalFileRule::Verdict)

void LocalFileRuleTest::write(const QString &relative) const
{
    // Creates missing parent folders first, so files can be listed in any order. A failed QVERIFY
    // here leaves only this helper; the caller goes on with the failure recorded.
    QDir().mkpath(QFileInfo(at(relative)).path());
    QFile file(at(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>x</p>");
}

void LocalFileRuleTest::link(const QString &target, const QString &relative) const
{
    // Only the link's own place goes through at(). The target is stored as given, so a relative
    // one is resolved from the folder the link lies in.
    QVERIFY(QFile::link(target, at(relative)));
}

void LocalFileRuleTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    write(QStringLiteral("book/Data/uch/1.htm"));
    write(QStringLiteral("book/Data/uch/img/figure.png"));
    // The name "uch2" begins with "uch", so a plain comparison of path beginnings would wrongly
    // take this file as inside the folder.
    write(QStringLiteral("book/Data/uch2/beside.htm"));
    write(QStringLiteral("book/secret.txt"));
    write(QStringLiteral("elsewhere/Data/uch/1.htm"));
    // A folder with a page's name, so the name's ending cannot decide the verdict.
    QVERIFY(QDir().mkpath(at(QStringLiteral("book/Data/uch/folder.htm"))));
    link(at(QStringLiteral("book/secret.txt")), QStringLiteral("book/Data/uch/out.htm"));
    // From book/Data/uch two steps up lead to book, so this reaches the same secret.txt as the
    // absolute link above.
    link(QStringLiteral("../../secret.txt"), QStringLiteral("book/Data/uch/out-relative.htm"));
    link(at(QStringLiteral("book/Data/uch/1.htm")), QStringLiteral("book/Data/uch/img/in.htm"));
    // Nothing is created at the target, which leaves the link broken.
    link(at(QStringLiteral("nowhere")), QStringLiteral("book/Data/uch/broken.htm"));
    // Points from the folder to its own parent, so a path that starts inside can leave without any
    // "..".
    link(at(QStringLiteral("book/Data")), QStringLiteral("book/Data/uch/up"));
    // A book whose folder is itself a link to where its files lie.
    link(at(QStringLiteral("elsewhere/Data/uch")), QStringLiteral("linked"));
#ifdef Q_OS_UNIX
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a verdict
    // reached by opening it would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(at(QStringLiteral("book/Data/uch/pipe.htm"))).constData(), 0600), 0);
    link(at(QStringLiteral("book/Data/uch/pipe.htm")), QStringLiteral("book/Data/uch/to-pipe.htm"));
    link(QStringLiteral("/dev/zero"), QStringLiteral("book/Data/uch/device.htm"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    // Zeroed, so the path copied in below is followed by a terminating zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(at(QStringLiteral("book/Data/uch/socket.htm")));
    // sun_path is a short fixed array and the temporary folder's path may be long. The strict
    // comparison keeps one byte for the terminating zero.
    QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    // Binding creates the socket's entry in the file system, and the entry stays there after the
    // descriptor is closed.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
#endif
}

void LocalFileRuleTest::filesAreJudged_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    // "alone" is the verdict of examine(), which knows no folder; "within" is that of
    // examineWithin(). They differ in the rows where a readable file lies outside the folder.
    QTest::addColumn<LocalFileRule::Verdict>("alone");
    QTest::addColumn<LocalFileRule::Verdict>("within");
    using V = LocalFileRule::Verdict;
    const QString book = QStringLiteral("book/Data/uch");
    QTest::newRow("page in the folder") << book << "book/Data/uch/1.htm" << V::Readable << V::Readable;
    QTest::newRow("picture below it") << book << "book/Data/uch/img/figure.png" << V::Readable << V::Readable;
    QTest::newRow("link to a page of the folder") << book << "book/Data/uch/img/in.htm" << V::Readable << V::Readable;
    QTest::newRow("missing") << book << "book/Data/uch/2.htm" << V::Missing << V::Missing;
    QTest::newRow("broken link") << book << "book/Data/uch/broken.htm" << V::Missing << V::Missing;
    QTest::newRow("folder") << book << "book/Data/uch/folder.htm" << V::Folder << V::Folder;
    QTest::newRow("file above") << book << "book/secret.txt" << V::Readable << V::Outside;
    QTest::newRow("climbing out with ..") << book << "book/Data/uch/../../secret.txt" << V::Readable << V::Outside;
    QTest::newRow("link out of the folder") << book << "book/Data/uch/out.htm" << V::Readable << V::Outside;
    QTest::newRow("relative link out") << book << "book/Data/uch/out-relative.htm" << V::Readable << V::Outside;
    // Resolves to book/Data/uch2/beside.htm, although the written path begins with the page's
    // folder.
    QTest::newRow("through a linked folder out") << book << "book/Data/uch/up/uch2/beside.htm" << V::Readable << V::Outside;
    QTest::newRow("folder beside with the same start") << book << "book/Data/uch2/beside.htm" << V::Readable << V::Outside;
    QTest::newRow("the folder itself") << book << "book/Data/uch" << V::Folder << V::Folder;
    // The file resolves to elsewhere/Data/uch/1.htm, so the folder has to be resolved as well;
    // compared with the unresolved "linked", the file would seem to be outside.
    QTest::newRow("folder that is a link") << "linked" << "linked/1.htm" << V::Readable << V::Readable;
    // A folder that does not exist contains nothing, so even a readable file is outside it.
    QTest::newRow("missing folder") << "book/Data/none" << "book/Data/uch/1.htm" << V::Readable << V::Outside;
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe") << book << "book/Data/uch/pipe.htm" << V::NotAFile << V::NotAFile;
    QTest::newRow("link to a named pipe") << book << "book/Data/uch/to-pipe.htm" << V::NotAFile << V::NotAFile;
    // /dev/zero also lies outside the folder, but the expected verdict names what it is: the kind
    // of file is reported ahead of its place.
    QTest::newRow("device") << book << "book/Data/uch/device.htm" << V::NotAFile << V::NotAFile;
    QTest::newRow("socket") << book << "book/Data/uch/socket.htm" << V::NotAFile << V::NotAFile;
#endif
}

void LocalFileRuleTest::filesAreJudged()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(LocalFileRule::Verdict, alone);
    QFETCH(LocalFileRule::Verdict, within);
    QCOMPARE(LocalFileRule::examine(at(file)), alone);
    QCOMPARE(LocalFileRule::examineWithin(at(folder), at(file)), within);
    // mayRead() must be true for Readable and false for every other verdict in the table.
    QCOMPARE(LocalFileRule::mayRead(at(folder), at(file)), within == LocalFileRule::Verdict::Readable);
}

void LocalFileRuleTest::unreadableFileIsNotRead()
{
#ifdef Q_OS_UNIX
    // Permission bits do not stop the superuser from reading, so the verdict below could not be
    // reached.
    if (::geteuid() == 0)
        QSKIP("the superuser reads every file");
#endif
    write(QStringLiteral("book/Data/uch/locked.htm"));
    // Only the owner's right to write is left. The file has to be written first and locked
    // afterwards.
    QVERIFY(QFile::setPermissions(at(QStringLiteral("book/Data/uch/locked.htm")), QFileDevice::WriteOwner));
    QCOMPARE(LocalFileRule::examine(at(QStringLiteral("book/Data/uch/locked.htm"))), LocalFileRule::Verdict::Unreadable);
}

void LocalFileRuleTest::explanationsAreRussianAndNameTheFile_data()
{
    QTest::addColumn<LocalFileRule::Verdict>("verdict");
    QTest::addColumn<QString>("words");
    using V = LocalFileRule::Verdict;
    QTest::newRow("missing") << V::Missing << "не найден";
    QTest::newRow("folder") << V::Folder << "папка";
    QTest::newRow("not a file") << V::NotAFile << "не обычный файл";
    QTest::newRow("unreadable") << V::Unreadable << "не читается";
    QTest::newRow("outside") << V::Outside << "вне папки";
}

void LocalFileRuleTest::explanationsAreRussianAndNameTheFile()
{
    QFETCH(LocalFileRule::Verdict, verdict);
    QFETCH(QString, words);
    // This file is never created: the verdict is passed in, so the message needs only the path.
    const QString file = at(QStringLiteral("book/Data/uch/9.htm"));
    const QString text = LocalFileRule::explanation(verdict, file);
    QVERIFY2(text.contains(words), qPrintable(text));
    // The path is expected with the separators of the platform, not always with the forward
    // slashes Qt uses inside.
    QVERIFY2(text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
    // A readable file has nothing to explain, so the text is empty.
    QVERIFY(LocalFileRule::explanation(LocalFileRule::Verdict::Readable, file).isEmpty());
}

void LocalFileRuleTest::documentsFolderIsTheOneItLiesIn()
{
    QCOMPARE(LocalFileRule::folderOf(at(QStringLiteral("book/Data/uch/1.htm"))), at(QStringLiteral("book/Data/uch")));
    // For a file in the root the folder is "/"; just cutting the path at its last slash would
    // leave an empty string.
    QCOMPARE(LocalFileRule::folderOf(QStringLiteral("/1.htm")), QStringLiteral("/"));
}

void LocalFileRuleTest::addressesGiveLocalPathsOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("path");
    QTest::newRow("local file") << "file:///book/1.htm" << "/book/1.htm";
    // The host "localhost" means this machine and is dropped, while the other host in the next row
    // gives no path at all.
    QTest::newRow("this machine by name") << "file://localhost/book/1.htm" << "/book/1.htm";
    QTest::newRow("another machine") << "file://server/share/1.htm" << "";
    QTest::newRow("web address") << "http://server/1.htm" << "";
    QTest::newRow("blank page") << "about:blank" << "";
}

void LocalFileRuleTest::addressesGiveLocalPathsOnly()
{
    QFETCH(QString, address);
    QFETCH(QString, path);
    // QString treats null and empty as equal, so either one passes for the rows that expect no
    // path.
    QCOMPARE(LocalFileRule::pathOf(QUrl(address)), path);
}

REGISTER_TEST(LocalFileRuleTest);
#include "tst_LocalFileRule.moc"
