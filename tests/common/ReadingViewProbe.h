#pragma once

#include "Contrast.h"
#include "HtmlView.h"
#include "PageFixture.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>

// What a page shown in a reading view looks like, read from the page itself
// through the view's document.
namespace ReadingViewProbe {

// A computed CSS colour ("rgb(…)" or "rgba(…)"), invalid for anything else.
inline QColor cssColour(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^rgba?\\((\\d+), (\\d+), (\\d+)(?:, ([\\d.]+))?\\)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    QColor colour(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!match.captured(4).isEmpty())
        colour.setAlphaF(match.captured(4).toDouble());
    return colour;
}

// A colour drawn over an opaque one.
inline QColor over(const QColor &ink, const QColor &paper)
{
    const double a = ink.alphaF();
    return QColor::fromRgbF(ink.redF() * a + paper.redF() * (1 - a), ink.greenF() * a + paper.greenF() * (1 - a),
                            ink.blueF() * a + paper.blueF() * (1 - a));
}

// For every shown element with text of its own: a few words of it, its text
// colour and the colour of the nearest background drawn behind it ("none"
// when nothing is drawn).
inline QVariantList textColours(HtmlView *view, const QString &selector = QStringLiteral("*"))
{
    return PageFixture::evaluate(view, QStringLiteral(R"(
        function behind(e) {
            for (; e; e = e.parentElement) {
                var c = getComputedStyle(e).backgroundColor;
                if (c !== 'transparent' && !/^rgba\(.*, 0\)$/.test(c)) return c;
            }
            return 'none';
        }
        var found = [];
        var all = document.documentElement ? document.documentElement.querySelectorAll('%1') : [];
        all.forEach(function (e) {
            var own = Array.prototype.filter.call(e.childNodes, function (n) {
                return n.nodeType === 3 && n.data.trim();
            }).map(function (n) { return n.data.trim(); }).join(' ');
            if (!own || e.getClientRects().length === 0) return;
            var style = getComputedStyle(e);
            if (style.visibility !== 'visible' || style.display === 'none' || style.opacity === '0') return;
            if (/^(SCRIPT|STYLE|TITLE|NOSCRIPT|TEMPLATE|OPTION)$/.test(e.tagName)) return;
            found.push([e.tagName + ' «' + own.slice(0, 40) + '»', style.color, behind(e)]);
        });
        return found;)").arg(selector)).toList();
}

// The elements whose text reads worse than the least contrast, with what
// each gives; the engine's white shows where the page draws no background.
inline QStringList poorlyReadable(const QVariantList &colours, double least)
{
    QStringList poor;
    for (const QVariant &entry : colours) {
        const QStringList e = entry.toStringList();
        const QColor paper = e.at(2) == QLatin1String("none") ? QColor(Qt::white) : over(cssColour(e.at(2)), Qt::white);
        const QColor ink = cssColour(e.at(1));
        const double ratio = ink.isValid() && paper.isValid() ? Contrast::ratio(over(ink, paper), paper) : 0;
        if (ratio < least)
            poor << QStringLiteral("%1: %2 on %3, %4:1").arg(e.at(0), e.at(1), e.at(2)).arg(ratio, 0, 'f', 2);
    }
    return poor;
}

} // namespace ReadingViewProbe
