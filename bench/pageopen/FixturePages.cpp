/*
 * Builds three HTML pages in memory and writes them below a folder, under names derived from their
 * positions. Writing and opening both go through relativePath(), so the two sides agree that
 * position 2 is Data/uch/2.htm.
 */
#include "FixturePages.h"

#include <QDir>
#include <QFile>

static const char Paragraph[] =
    "Охрана труда — система сохранения жизни и здоровья работников в процессе "
    "трудовой деятельности, включающая правовые, социально-экономические, "
    "организационно-технические, санитарно-гигиенические, лечебно-профилактические, "
    "реабилитационные и иные мероприятия.";

static QString document(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body>%2</body></html>\n").arg(title, body);
}

// About the size of a bundled page: a heading and a dozen paragraphs.
static QString smallPage(const QString &title)
{
    QString body = QStringLiteral("<h1>%1</h1>").arg(title);
    for (int i = 0; i < 12; ++i)
        body += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(Paragraph));
    return document(title, body);
}

// Rows of five elements each; with the five of the document's frame the page
// holds exactly LargeElements elements.
static QString largePage()
{
    // 19995 / 5 gives 3999 rows, and 3999 * 5 + 5 is 20000 again. Integer division would drop a
    // remainder silently; the assertion turns that into a build error.
    constexpr int rows = (FixturePages::LargeElements - 5) / 5;
    static_assert(rows * 5 + 5 == FixturePages::LargeElements, "the row count must come out even");
    QString body;
    body.reserve(rows * 200);
    for (int i = 1; i <= rows; ++i) {
        // One arg(i) fills all three %1 places, so row 7 is numbered 7 and links to #r7. The five
        // elements are p, b, i, a and span; the assertion can't notice a tag added here.
        body += QStringLiteral("<p><b>%1.</b> Требования безопасности <i>перед началом</i> работы, "
                               "<a href=\"#r%1\">пункт %1</a> <span>инструкции</span></p>").arg(i);
    }
    return document(QStringLiteral("Задачи дисциплины"), body);
}

QString FixturePages::relativePath(int position)
{
    return QStringLiteral("Data/uch/%1.htm").arg(position);
}

void FixturePages::write(const QString &folder)
{
    const QDir root(folder);
    root.mkpath(QStringLiteral("Data/uch"));
    const std::pair<int, QString> pages[] = {
        {SmallPosition, smallPage(QStringLiteral("Цель дисциплины"))},
        {LargePosition, largePage()},
        {OtherSmallPosition, smallPage(QStringLiteral("Законодательные акты"))},
    };
    for (const auto &[position, text] : pages) {
        QFile file(root.filePath(relativePath(position)));
        // UTF-8 matches the charset that document() declares. A failure aborts the process.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}
