#pragma once

#include "PageViewResult.h"
#include "pageviewapi_export.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class HtmlDocument;
class QAction;

// An embedded HTML view: what the windows ask of the page they show. Every
// operation reports its failure in its result; none throws.
class PAGEVIEWAPI_EXPORT HtmlView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    ~HtmlView() override;

    // Starts loading a file path or an address, exactly as given.
    virtual PageViewResult Navigate(const QString &target) = 0;
    // One step in the view's history; fails when there is none that way.
    virtual PageViewResult GoBack() = 0;
    virtual PageViewResult GoForward() = 0;
    // Loads the shown page again.
    virtual PageViewResult Refresh() = 0;
    // Opens a print preview of the shown page, from which the user prints.
    virtual PageViewResult ExecPrintPreview() = 0;
    // The shown address; exactly "about:blank" on the blank page.
    virtual QString LocationURL() const = 0;
    // The shown document, or nullptr when there is none.
    virtual HtmlDocument *Document() = 0;
    // The page's zoom, 1 being its own size. It holds for every page shown
    // from then on; printing ignores it.
    virtual qreal ZoomFactor() const = 0;
    virtual void SetZoomFactor(qreal factor) = 0;
    // The reading view: a style sheet for the screen (empty for none) put on
    // every page shown from then on as soon as its document exists, and on
    // the shown page at once. Printing keeps the page's own look.
    virtual void setReadingStyle(const QString &css) = 0;

    // Commands the windows add to the page's context menu, after the view's
    // own (copying the selection, selecting all). The view does not own them.
    void addContextMenuAction(QAction *action);
    QList<QAction *> contextMenuActions() const { return m_contextMenuActions; }
    // Where the page's context menu was last asked for, in the page's CSS
    // pixels (zoom taken out), so a command from it can find what lay there.
    QPoint contextMenuPagePoint() const { return m_contextMenuPagePoint; }

    // What the windows know for the headings of the shown page's printout:
    // the title of its section in the book (empty for a page outside the
    // contents) and the book's name. The view keeps them until set again.
    void setPrintHeading(const QString &pageTitle, const QString &bookName);
    QString printPageTitle() const { return m_printPageTitle; }
    QString printBookName() const { return m_printBookName; }

protected:
    void setContextMenuPagePoint(QPoint point) { m_contextMenuPagePoint = point; }

signals:
    void StatusTextChange(const QString &text);
    void ProgressChange(int progress, int progressMax);
    // A page has finished loading, successfully or not.
    void DocumentComplete(const QString &url, bool ok);
    // The mouse's back or forward button was pressed over the page; the view
    // does not move in its history by itself.
    void HistoryButtonPress(bool forward);
    // The wheel was turned over the page with Ctrl held, by angleDelta eighths
    // of a degree (120 a notch, positive away from the user); the view does
    // not zoom by itself.
    void ZoomWheel(int angleDelta);
    // The page has been scrolled (by the user or a script), so what has been
    // read of it may have changed.
    void ReadingScrolled();

private:
    QList<QAction *> m_contextMenuActions;
    QPoint m_contextMenuPagePoint;
    QString m_printPageTitle;
    QString m_printBookName;
};
