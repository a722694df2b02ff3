/*
 * Opens the fixture pages in a web view that the session owns, passing its loadFinished on as
 * loaded. show brings the view up on a blank page, and startOpening then loads a page's file,
 * resolved against the current directory.
 */
#include "BareSession.h"

#include "FixturePages.h"

#include <QDir>
#include <QWebEngineView>

BareSession::BareSession()
    : m_view(std::make_unique<QWebEngineView>())
{
    connect(m_view.get(), &QWebEngineView::loadFinished, this, &PageSession::loaded);
}

BareSession::~BareSession() = default;

QWidget *BareSession::pageWidget() const
{
    return m_view.get();
}

bool BareSession::show(const QSize &size)
{
    m_view->resize(size.isEmpty() ? QSize(800, 600) : size);
    m_view->show();
    // This load, too, ends in the loaded signal.
    m_view->load(QUrl(QStringLiteral("about:blank")));
    return true;
}

void BareSession::startOpening(int position)
{
    m_view->load(QUrl::fromLocalFile(QDir::current().absoluteFilePath(FixturePages::relativePath(position))));
}

// Anywhere on the view: it opens the page itself and keeps the clicks from it.
QPoint BareSession::doubleClickPoint(int) const
{
    return m_view->rect().center();
}
