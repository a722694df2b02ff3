#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <QPoint>

class QAction;
class QWebEngineView;

// The page's context menu: only commands that work here. The engine's own
// menu offers saving the page or a picture and showing the page's source,
// which in this view would do nothing or write into the home folder. The
// menu copies the selection, selects all, and then offers the commands the
// windows added.
class PageContextMenu : public QObject
{
    Q_OBJECT
public:
    PageContextMenu(QWebEngineView *view, QObject *parent = nullptr);

    // The windows' commands, asked for each time the menu opens.
    void setExtraActions(std::function<QList<QAction *>()> actions);

signals:
    // The menu is about to open at this point of the page, in CSS pixels.
    void requestedAt(QPoint pagePoint);
    // The user asked to copy the text selected when the menu opened.
    void copyRequested(const QString &text);

private:
    void show(QPoint viewPoint);

    QWebEngineView *m_view;
    std::function<QList<QAction *>()> m_extraActions;
};
