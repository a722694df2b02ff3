#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal window that opens, the way a user would: the answer
// runs once the window is on screen and has the keyboard focus. What the box
// showed is kept for the test to check. An answer must close the window: one
// that leaves it open fails the test, and the window is then hidden so that
// the test can go on.
class ModalWatcher : public QObject
{
public:
    struct Seen
    {
        bool opened = false;
        QString title;
        QString text;
        // Whether the box shows its text as markup rather than as it is.
        bool richText = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        QString className;
    };

    using Answer = std::function<void(QWidget *)>;

    // Ignores windows that are already modal when the watcher starts.
    explicit ModalWatcher(Answer answer)
        : m_answer(std::move(answer))
        , m_ignored(QApplication::activeModalWidget())
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(20);
    }

    const Seen &seen() const { return m_seen; }

    // Waits for a box over the given window: the window itself is skipped.
    void ignoreUntilShown(QWidget *window) { m_ignored = window; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_ignored || !modal->isVisible())
            return;
        m_timer.stop();
        m_seen.opened = true;
        m_seen.title = modal->windowTitle();
        m_seen.className = QString::fromLatin1(modal->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_seen.text = box->text();
            m_seen.richText = box->textFormat() == Qt::RichText
                || (box->textFormat() == Qt::AutoText && Qt::mightBeRichText(box->text()));
            m_seen.icon = box->icon();
            m_seen.buttons = int(box->buttons().size());
        }
        const QPointer<QWidget> answered(modal);
        m_answer(modal);
        if (QTest::qWaitFor([&] { return !answered || !answered->isVisible(); }, 10000))
            return;
        QTest::qFail("the modal window stayed open after its answer", __FILE__, __LINE__);
        answered->hide();
    }

    Answer m_answer;
    QPointer<QWidget> m_ignored;
    QTimer m_timer;
    Seen m_seen;
};
