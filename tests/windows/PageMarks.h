#pragma once

#include "HtmlView.h"
#include "PageFixture.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

// The ids (or tag names) of the shown page's elements that carry the
// highlight's yellow background, in document order.
inline QStringList highlightedOnPage(HtmlView *view)
{
    return PageFixture::evaluate(view, QStringLiteral(R"JS(
var out = [];
var all = document.documentElement.getElementsByTagName('*');
for (var i = 0; i < all.length; ++i)
    if (all[i].style.backgroundColor === 'rgb(255, 255, 0)') out.push(all[i].id || all[i].tagName.toLowerCase());
return out;
)JS")).toStringList();
}

// Types the text into the focused control, a key press for each letter.
inline void typeIntoFocus(const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
}
