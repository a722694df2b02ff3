#pragma once

#include "ReadingPage.h"

#include <QPointer>
#include <QVariant>

class HtmlView;

// The page the view shows, as reading aloud sees it: the reading script run
// in the view's isolated world, each call given a short wait so that a page
// that hangs ends the reading instead of holding the program up.
class HtmlReadingPage : public ReadingPage
{
public:
    explicit HtmlReadingPage(HtmlView *view);

    ReadingBlocks begin(const ReadingStart &start) override;
    ReadingBlocks more() override;
    void mark(int block, int from, int to) override;
    void clearMark() override;

private:
    QPointer<HtmlView> m_view;

    QVariant run(const QString &script);
};
