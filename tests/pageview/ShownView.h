#pragma once

#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"

#include <memory>

// A temporary book folder, and a page view shown on the blank page while it
// is open.
class ShownView
{
public:
    // False when the view did not show the blank page.
    bool open()
    {
        m_fixture = std::make_unique<PageFixture>();
        m_view.reset(HtmlViewLoader::factory()->createHtmlView(nullptr));
        m_view->resize(800, 600);
        m_view->show();
        return PageFixture::navigate(m_view.get(), QStringLiteral("about:blank"));
    }

    // The view goes before its folder.
    void close()
    {
        m_view.reset();
        m_fixture.reset();
    }

    HtmlView *view() const { return m_view.get(); }
    const PageFixture &fixture() const { return *m_fixture; }

private:
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<HtmlView> m_view;
};
