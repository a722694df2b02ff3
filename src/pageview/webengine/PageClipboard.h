#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <functional>

class QWebEngineView;

// The clipboard changes only through the user's own copy of a page's
// selection. The view copies the selected text itself (Ctrl+C, Ctrl+Insert,
// the cut keys, the context menu), so the page's copy event never runs, and
// whatever the engine writes to the clipboard for a page (a script's
// execCommand('copy'), the asynchronous clipboard) is taken back at once.
class PageClipboard : public QObject
{
    Q_OBJECT
public:
    // pageMayWrite tells whether the page can write now: it has the focus,
    // or the user's last input there is recent enough for the engine to let
    // a script copy.
    PageClipboard(QWebEngineView *view, std::function<bool()> pageMayWrite, QObject *parent = nullptr);

    // The user's copy.
    void copy(const QString &text);

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    void changed(QClipboard::Mode mode);
    bool changedInThisProgram() const;
    bool inView(QObject *receiver) const;

    QWebEngineView *m_view;
    std::function<bool()> m_pageMayWrite;
    // What the clipboard held before the page could write.
    QString m_kept;
    bool m_writing = false;
};
