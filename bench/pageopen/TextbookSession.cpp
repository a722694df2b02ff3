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
    // Showing the main window loads the page view and the blank page.
    Form1->show();
    if (!pageView())
        return false;
    connect(pageView(), &HtmlView::DocumentComplete, this,
            [this](const QString &, bool ok) { emit loaded(ok); });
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
