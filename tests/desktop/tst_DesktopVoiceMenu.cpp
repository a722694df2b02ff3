#include "DesktopSession.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTimer>

namespace {

// A speech-dispatcher another test left in the runtime folder this one
// shares: it ends by itself a few seconds after its last client, and a
// client caught as it ends never gets an answer.
bool dispatcherInSharedFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray words = commandLine.readAll();
        if (words.contains("speech-dispatcher") && words.contains(runtime))
            return true;
    }
    return false;
}

} // namespace

// The «Голос» menu with the real speech engine, in a process of its own: the
// first engine of the run is the one made here.
class DesktopVoiceMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void voiceMenuOpensWhileTheEngineStarts();
};

// Making the engine asks speech-dispatcher for its hundred voices, which
// takes seconds: the window does not wait for it. The «Голос» menu opened
// first thing in a run opens at once and gets the voices when they come.
void DesktopVoiceMenuTest::voiceMenuOpensWhileTheEngineStarts()
{
    (void)QTest::qWaitFor([] { return !dispatcherInSharedFolder(); }, 15000);
    DesktopSession session;
    QVERIFY(session.enter());
    auto *voices = control<QMenu>(Form1, "ReadAloudVoices");
    voices->popup(Form1->mapToGlobal(QPoint(40, 40)));
    // Timer ticks while the voices come: the window's events go on meanwhile.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    QVERIFY(!voices->actions().isEmpty());
    QCOMPARE(voices->actions().first()->text(), QStringLiteral("Голоса загружаются…"));
    QVERIFY(!voices->actions().first()->isEnabled());
    const QString russian = QStringLiteral("(%1)").arg(QLocale(QLocale::Russian).nativeLanguageName());
    QTRY_VERIFY_WITH_TIMEOUT(voices->actions().first()->text().endsWith(russian), 30000);
    QVERIFY2(ticks >= 3, qPrintable(QStringLiteral("%1 ticks while the engine started").arg(ticks)));
    voices->hide();
}

REGISTER_TEST(DesktopVoiceMenuTest);
#include "tst_DesktopVoiceMenu.moc"
