#include "BookIdentity.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "NotesFile.h"
#include "PageFixture.h"
#include "TestRegistry.h"

#include <QUrl>

#include <memory>

// The saved notes file opened as a web page in the engine, as the student
// opens it in a browser: the book, the pages, the passages and the notes are
// shown as text, and what looks like markup in them stays text.
class NotesFileInEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void savedFileReadsAsAPage();
};

REGISTER_TEST(NotesFileInEngineTest);

void NotesFileInEngineTest::savedFileReadsAsAPage()
{
    const PageFixture fixture;
    const QStringList titles{QStringLiteral("Введение"), QStringLiteral("Шум.")};
    ReadingNotes notes;
    notes.setBookmark({0, QString(), {}});
    notes.addNote({1, QString(), {QStringLiteral("уровень <b>шума</b>"), QString(), QString(), 0},
                   QStringLiteral("<img src=x onerror=\"document.title='взлом'\"> спросить")});
    notes.markRead(1);
    const QString file = fixture.write(QStringLiteral("notes.html"),
                                       NotesFile::toHtml(notes, BookIdentity::of(QStringLiteral("Охрана труда"), titles), titles));

    const std::unique_ptr<HtmlView> view(HtmlViewLoader::factory()->createHtmlView(nullptr));
    view->resize(800, 600);
    view->show();
    QVERIFY(PageFixture::navigate(view.get(), file));
    const QString shown = PageFixture::evaluate(view.get(), QStringLiteral("return document.body.innerText;")).toString();
    for (const QString &text : {QStringLiteral("Заметки к учебнику «Охрана труда»"), QStringLiteral("Страница 0: Введение"),
                                QStringLiteral("уровень <b>шума</b>"), QStringLiteral("<img src=x onerror="),
                                QStringLiteral("Страница 1: Шум.")})
        QVERIFY2(shown.contains(text), qPrintable(shown));
    QCOMPARE(PageFixture::evaluate(view.get(), QStringLiteral("return document.querySelectorAll('img, b, script').length;")).toInt(), 0);
    QCOMPARE(PageFixture::evaluate(view.get(), QStringLiteral("return document.title;")).toString(),
             QStringLiteral("Заметки: Охрана труда"));
}

#include "tst_NotesFileInEngine.moc"
