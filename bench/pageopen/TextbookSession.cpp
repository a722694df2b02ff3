#include "TextbookSession.h"

#include "FixturePages.h"
#include "HtmlView.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QTest>
#include <QTreeWidget>

// The main window's controls, found by the names its form gives them.
static HtmlView *pageView()
{
    return Form1->findChild<HtmlView *>(QStringLiteral("WebBrowser1"));
}

static QTreeWidget *contentsTree()
{
    return Form1->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
}

TextbookSession::TextbookSession()
{
    Project1::initialize();
    Project1::createFormsShowingStartWindow();
    Project1::finishCreatingForms();
    Form2->hide();
}

TextbookSession::~TextbookSession()
{
    Project1::destroyForms();
}

QWidget *TextbookSession::pageWidget() const
{
    return pageView();
}

bool TextbookSession::show(const QSize &)
{
    // The page view is made first, so that the blank page that showing the
    // main window loads (once the window has been painted) is seen loading.
    Form1->ensureWebBrowser();
    if (!pageView())
        return false;
    connect(pageView(), &HtmlView::DocumentComplete, this,
            [this](const QString &, bool ok) { emit loaded(ok); });
    Form1->show();
    // The entries sit in a collapsed branch; it is opened once, before timing.
    for (const int position : {FixturePages::SmallPosition, FixturePages::LargePosition})
        contentsTree()->scrollToItem(Form1->entryAt(position));
    return true;
}

void TextbookSession::startOpening(int position)
{
    QTreeWidget *tree = contentsTree();
    const QRect entry = tree->visualItemRect(Form1->entryAt(position));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
}

QPoint TextbookSession::doubleClickPoint(int position) const
{
    QTreeWidget *tree = contentsTree();
    return tree->viewport()->mapTo(Form1, tree->visualItemRect(Form1->entryAt(position)).center());
}
