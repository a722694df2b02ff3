#pragma once

#include "HtmlView.h"

#include <QPointer>

class FindDialog;
class QLabel;
class QWebEngineProfile;
class QWebEngineView;
class TextbookPage;
class WebEngineDocument;

// The page view on Qt WebEngine. It keeps nothing on disk (an off-the-record
// profile), reads pages that declare no encoding as windows-1251, and says so
// in the page area when the engine's page process dies; the next navigation
// starts a new one.
class WebEngineHtmlView : public HtmlView
{
    Q_OBJECT
public:
    explicit WebEngineHtmlView(QWidget *parent = nullptr);
    ~WebEngineHtmlView() override;

    void Navigate(const QString &target) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void ExecPrintPreview() override;
    QString LocationURL() const override;
    HtmlDocument *Document() override;
    qreal ZoomFactor() const override;
    void SetZoomFactor(qreal factor) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectEngineSignals();
    void showFindDialog();
    void showHoveredLink(const QString &url);
    void showCrashNotice();
    bool takeMouseEvent(QEvent *event);

    QWebEngineProfile *m_profile = nullptr;
    TextbookPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    WebEngineDocument *m_document = nullptr;
    QLabel *m_crashNotice = nullptr;
    QPointer<FindDialog> m_findDialog;
    QString m_loadState;
    bool m_everNavigated = false;
    bool m_rendererDead = false;
};
