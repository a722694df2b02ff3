#include "TextbookSession.h"

#include "FixturePages.h"
#include "HtmlView.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "ui_Unit1.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The contents entry at a depth-first position.
static QTreeWidgetItem *entryAt(int position)
{
    for (QTreeWidgetItemIterator it(Form1->ui->TreeView1); *it; ++it) {
        if (TForm1::positionOf(*it) == position)
            return *it;
    }
    return nullptr;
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
        Form1->ui->TreeView1->scrollToItem(entryAt(position));
    return true;
}

void TextbookSession::startOpening(int position)
{
    QTreeWidget *tree = Form1->ui->TreeView1;
    const QRect entry = tree->visualItemRect(entryAt(position));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
}
