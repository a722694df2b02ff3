#include "PageClipboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWebEngineView>

PageClipboard::PageClipboard(QWebEngineView *view, std::function<bool()> pageMayWrite, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_pageMayWrite(std::move(pageMayWrite))
    , m_kept(QGuiApplication::clipboard()->text())
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &PageClipboard::changed);
    // The engine paints into widgets of its own that come and go with its
    // page processes, so the keys are taken on their way through the program.
    qApp->installEventFilter(this);
}

void PageClipboard::copy(const QString &text)
{
    if (text.isEmpty())
        return;
    m_writing = true;
    QGuiApplication::clipboard()->setText(text);
    m_writing = false;
    m_kept = text;
}

bool PageClipboard::inView(QObject *receiver) const
{
    auto *widget = qobject_cast<QWidget *>(receiver);
    return widget && (widget == m_view || m_view->isAncestorOf(widget));
}

bool PageClipboard::eventFilter(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && inView(receiver)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
            // The page's field keeps its text: a cut copies only.
            if (type == QEvent::KeyPress)
                copy(m_view->selectedText());
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(receiver, event);
}

// Platforms without other programs (offscreen, minimal) cannot tell who owns
// the clipboard: every change there is this program's.
bool PageClipboard::changedInThisProgram() const
{
    const QString platform = QGuiApplication::platformName();
    return QGuiApplication::clipboard()->ownsClipboard() || platform == QLatin1String("offscreen")
        || platform == QLatin1String("minimal");
}

void PageClipboard::changed(QClipboard::Mode mode)
{
    if (mode != QClipboard::Clipboard || m_writing)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!changedInThisProgram() || !m_pageMayWrite()) {
        // Another program's copy, or one in the program's own fields.
        m_kept = clipboard->text();
        return;
    }
    m_writing = true;
    if (m_kept.isEmpty())
        clipboard->clear();
    else
        clipboard->setText(m_kept);
    m_writing = false;
}
