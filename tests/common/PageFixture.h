#pragma once

#include "HtmlDocument.h"
#include "HtmlView.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A temporary textbook folder that is the current directory while the
// fixture lives, with helpers to write pages into it and to wait for a view.
class PageFixture
{
public:
    PageFixture() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~PageFixture() { QDir::setCurrent(m_previous); }

    QString path() const { return m_dir.path(); }

    // Writes a file relative to the folder and returns its absolute path.
    QString write(const QString &relative, const QByteArray &content) const
    {
        const QString file = QDir(m_dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file));
        out.write(content);
        return file;
    }

    // A contents page: Data/uch/<position>.htm with the given body.
    QString writePage(int position, const QString &body) const
    {
        return write(QStringLiteral("Data/uch/%1.htm").arg(position),
                     (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                     "<title>%1</title></head><body>").arg(position)
                      + body + QStringLiteral("</body></html>")).toUtf8());
    }

    // Runs an action that starts a load and waits until the view reports it done.
    template<typename Action>
    static bool loadWith(HtmlView *view, Action action, int timeoutMs = 30000)
    {
        QSignalSpy done(view, &HtmlView::DocumentComplete);
        action();
        return done.wait(timeoutMs) || done.count() > 0;
    }

    // Navigates and waits for the load; false when the view refused at once.
    static bool navigate(HtmlView *view, const QString &target, int timeoutMs = 30000)
    {
        QSignalSpy done(view, &HtmlView::DocumentComplete);
        if (!view->Navigate(target).ok())
            return false;
        return done.wait(timeoutMs) || done.count() > 0;
    }

    // A script's value; a failed script is reported and gives no value.
    static QVariant evaluate(HtmlView *view, const QString &script)
    {
        HtmlDocument *document = view->Document();
        if (!document) {
            qWarning("the view shows no document");
            return {};
        }
        const PageViewResult result = document->runScript(script);
        if (!result.ok())
            qWarning("the script failed: %s", qPrintable(result.error()));
        return result.value();
    }

    // Leaves the shown page hung for good: a script that never ends holds the
    // page's work, and the program gives up waiting for it after a moment.
    // True when the page was shown and is hung now.
    static bool hang(HtmlView *view)
    {
        HtmlDocument *document = view->Document();
        if (!document)
            return false;
        const int limit = document->scriptTimeoutMs();
        document->setScriptTimeoutMs(500);
        const bool hung = !document->runScript(QStringLiteral("for (;;) {}")).ok();
        document->setScriptTimeoutMs(limit);
        return hung;
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
