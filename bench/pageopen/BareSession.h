#pragma once

#include "PageSession.h"

class QWebEngineView;

// A bare QWebEngineView in a window of its own, loading the same files.
class BareSession : public PageSession
{
    Q_OBJECT
public:
    BareSession();
    ~BareSession() override;

    QWidget *pageWidget() const override;
    QPoint doubleClickPoint(int position) const override;

protected:
    bool show(const QSize &size) override;
    void startOpening(int position) override;
    bool opensOnDoubleClick() const override { return false; }

private:
    std::unique_ptr<QWebEngineView> m_view;
};
