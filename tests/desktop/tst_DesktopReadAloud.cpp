#include "DesktopSession.h"
#include "TestRegistry.h"
#include "FreshHome.h"
#include "ModalWatcher.h"
#include "NullSoundServer.h"
#include "X11.h"

#include <QDir>
#include <QDirIterator>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Processes of speech-dispatcher (and its voice modules, its children) that
// run now, by pid.
QList<qint64> speechProcesses()
{
    QList<qint64> dispatchers;
    QMap<qint64, qint64> parents;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(status.readAll());
        if (text.contains(QStringLiteral("State:\tZ")))
            continue;
        const QString name = text.section(u'\n', 0, 0).section(u'\t', 1);
        parents.insert(pid, text.section(QStringLiteral("PPid:\t"), 1).section(u'\n', 0, 0).toLongLong());
        if (name.startsWith(QStringLiteral("speech-dispatch")))
            dispatchers.append(pid);
    }
    QList<qint64> found = dispatchers;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        if (dispatchers.contains(it.value()))
            found.append(it.key());
    }
    return found;
}

QString markedWord()
{
    return PageFixture::evaluate(Form1->webBrowser(),
        QStringLiteral("var box = document.querySelector('#uchebnik-reading-mark > div');"
                       "if (!box) return '';"
                       "var b = box.getBoundingClientRect();"
                       "var r = document.caretRangeFromPoint(b.left + 3, b.top + b.height / 2);"
                       "return r ? r.startContainer.data.substr(r.startOffset, 6) : '?';"))
        .toString();
}

} // namespace

// Reading aloud with the real speech engine, on a sound server that plays
// into nothing: the key reads the selected paragraph, the mark moves from
// the first sentence to the second, and nothing the engine started is left:
// no process, no file in the home folder.
class DesktopReadAloudTest : public QObject
{
    Q_OBJECT
private slots:
    void readsTwoSentencesAndLeavesNothing();
    void withoutSoundSaysSo();
};

void DesktopReadAloudTest::readsTwoSentencesAndLeavesNothing()
{
    const NullSoundServer sound;
    QVERIFY2(sound.running(), "pulseaudio did not start (scripts/deps.sh installs it for the desktop tests)");
    const QList<qint64> before = speechProcesses();
    QList<qint64> started;
    {
        DesktopSession session;
        QVERIFY(session.enter());
        const QString page = session.pages.writePage(
            1, QStringLiteral("<p id='p'>Шум вреден для слуха. Вибрация тоже опасна.</p><p>Третье предложение не читается.</p>"));
        QVERIFY(PageFixture::navigate(Form1->webBrowser(), page));
        PageFixture::evaluate(Form1->webBrowser(),
            QStringLiteral("getSelection().selectAllChildren(document.getElementById('p'));"));
        X11::click(Form1->webBrowser());
        X11::pressChord({0xffc5}); // F8
        QTRY_COMPARE_WITH_TIMEOUT(markedWord(), QStringLiteral("Шум вр"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(markedWord(), QStringLiteral("Вибрац"), 30000);
        for (const qint64 pid : speechProcesses()) {
            if (!before.contains(pid))
                started.append(pid);
        }
        QVERIFY2(!started.isEmpty(), "no speech-dispatcher was started");
        QVERIFY(control<QAction>(Form1, "ReadAloudStop")->isEnabled());
        X11::pressChord({0xffe1, 0xffc5}); // Shift+F8
        QTRY_COMPARE_WITH_TIMEOUT(markedWord(), QString(), 20000);
        QVERIFY(!control<QAction>(Form1, "ReadAloudStop")->isEnabled());
        // The engine's voices, Russian ones first, the one reading checked.
        auto *voices = control<QMenu>(Form1, "ReadAloudVoices");
        voices->popup(Form1->mapToGlobal(QPoint(40, 40)));
        QTRY_VERIFY_WITH_TIMEOUT(!voices->actions().isEmpty(), 20000);
        const QString russian = QLocale(QLocale::Russian).nativeLanguageName();
        QVERIFY2(voices->actions().first()->text().endsWith(QStringLiteral("(%1)").arg(russian)),
            qPrintable(voices->actions().first()->text()));
        const QList<QAction *> listed = voices->actions();
        const auto checked = std::count_if(listed.begin(), listed.end(), [](QAction *voice) { return voice->isChecked(); });
        QCOMPARE(checked, 1);
        voices->hide();
    }
    // The program's end ends the speech-dispatcher it started, and its
    // voice modules with it: left alone, it would end by itself only some
    // seconds after its last client. It is asked first and killed after
    // 1.5 s; its modules go a moment after it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<qint64> now = speechProcesses();
            return std::none_of(started.begin(), started.end(), [&](qint64 pid) { return now.contains(pid); });
        }(),
        8000);
    QCOMPARE(FreshHome::filesLeftIn(QDir::homePath()), QStringList());
}

// No sound server to play into, as on a machine without a sound device: the
// engine never finishes the sentence, and the program says why in Russian.
void DesktopReadAloudTest::withoutSoundSaysSo()
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    DesktopSession session;
    QVERIFY(session.enter());
    const QString page = session.pages.writePage(1, QStringLiteral("<p>Шум вреден.</p>"));
    QVERIFY(PageFixture::navigate(Form1->webBrowser(), page));
    ModalWatcher watcher([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    control<QAction>(Form1, "ReadAloud")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(watcher.seen().opened, 60000);
    qunsetenv("PULSE_SERVER");
    QVERIFY2(watcher.seen().text.startsWith(QStringLiteral("Чтение вслух остановлено: речь не звучит"))
            || watcher.seen().text.startsWith(QStringLiteral("Синтезатор речи")),
        qPrintable(watcher.seen().text));
    QTRY_COMPARE_WITH_TIMEOUT(markedWord(), QString(), 10000);
    QVERIFY(!control<QAction>(Form1, "ReadAloudStop")->isEnabled());
}

REGISTER_TEST(DesktopReadAloudTest);
#include "tst_DesktopReadAloud.moc"
