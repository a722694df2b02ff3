#pragma once

#include "PageSession.h"

// The program's own main window: the contents tree and its page view, opened
// by a real double-click on a contents entry.
class TextbookSession : public PageSession
{
    Q_OBJECT
public:
    TextbookSession();
    ~TextbookSession() override;

    QWidget *pageWidget() const override;
    QPoint doubleClickPoint(int position) const override;

protected:
    bool show(const QSize &size) override;
    void startOpening(int position) override;
    bool opensOnDoubleClick() const override { return true; }
};
