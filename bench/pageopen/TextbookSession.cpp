#include "TextbookSession.h"

#include "FixturePages.h"
#include "HtmlView.h"
#include "Project1.h"
#include "Unit1.h"
#include "ui_Unit1.h"

#include <QTest>
#include <QTreeWidget>

TextbookSession::TextbookSession()
{
    Project1::initialize();
    Project1::createForms();
}

TextbookSession::~TextbookSession()
{
    Project1::destroyForms();
}

QWidget *TextbookSession::pageWidget() const
{
    return Form1->WebBrowser1;
}

bool TextbookSession::show(const QSize &)
{
    // Showing the main window loads the page view and the blank page.
    Form1->show();
    if (!Form1->WebBrowser1)
        return false;
    connect(Form1->WebBrowser1, &HtmlView::DocumentComplete, this,
            [this](const QString &, bool ok) { emit loaded(ok); });
    // The entries sit in a collapsed branch; it is opened once, before timing.
    for (const int position : {FixturePages::SmallPosition, FixturePages::LargePosition})
        Form1->ui->TreeView1->scrollToItem(Form1->entryAt(position));
    return true;
}

void TextbookSession::startOpening(int position)
{
    QTreeWidget *tree = Form1->ui->TreeView1;
    const QRect entry = tree->visualItemRect(Form1->entryAt(position));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
}
