#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QUrl;
class QWebEnginePage;

// Knows the link the user has just clicked on a page, or pressed Enter on.
// The engine reports a page script's move to another address exactly like a
// clicked link, so a web address is handed on only when it is that link's
// own. What the user clicked is kept by a script in a world of its own,
// where the page's scripts cannot reach it.
class ActivatedLink : public QObject
{
    Q_OBJECT
public:
    explicit ActivatedLink(QWebEnginePage *page);

    // Answers later, once the page has told; a page that does not answer
    // gets no answer. A link counts once.
    void askWhetherClicked(const QUrl &url, std::function<void(bool)> answer);

private:
    QWebEnginePage *m_page;
    QString m_take;
};
