/*
 * Builds alternative splits of the reading view's style sheet as lists of CSS texts, then writes
 * them into the shown page and times the effect there. The helpers produce rule texts in which
 * @strong@ may still stand for a selector; screen() or weak() fills it in and adds the media
 * wrapper. A variant's before texts must go through adopt() first, which leaves the sheet objects
 * on the page's window, where change() finds them and rewrites those whose text differs. Texts are
 * matched to sheets by position, so both lists of a variant have the same length and order.
 */
#include "SheetVariants.h"

#include "HtmlDocument.h"
#include "HtmlView.h"
#include "ReadingColours.h"
#include "ReadingStyle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Colours = ReadingChoice::Colours;

// Gives an empty string when the resource cannot be opened, so a missing sheet shows up as absent
// rules and not as an error. The name "reflow" reads :/readingview/reflow.css.
QString resource(const char *name)
{
    QFile file(QStringLiteral(":/readingview/%1.css").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Fills in the selector before wrapping, and the rules go in as the argument of arg(), so percent
// signs in the CSS are not taken for placeholders.
QString screen(QString rules)
{
    rules.replace(QLatin1String("@strong@"), ReadingStyle::strongSelector());
    return QStringLiteral("@media screen {\n%1}\n").arg(rules);
}

// The whole sheet in one text, with the choice's other fields left at their defaults.
QString css(Colours colours, int percent)
{
    ReadingChoice choice;
    choice.colours = colours;
    choice.textPercent = percent;
    return ReadingStyle::css(choice);
}

// The colour rules with each colour a custom property of the root.
QString colourRulesWithProperties()
{
    QString rules = resource("colours");
    // The closing @ keeps the names apart: replacing @mark@ cannot touch @markText@. @strong@ is
    // not in the list and stays for screen() to fill in.
    for (const char *name : {"text", "background", "link", "visited", "heading", "border", "markText", "mark"})
        rules.replace(QStringLiteral("@%1@").arg(QLatin1String(name)), QStringLiteral("var(--reading-%1)").arg(QLatin1String(name)));
    return rules;
}

// Declares the properties that colourRulesWithProperties() refers to, so the names must agree to
// the letter, case included (--reading-markText). Between two choices only this rule's text
// differs.
QString colourProperties(Colours choice)
{
    const ReadingColours c = ReadingColours::of(choice);
    return QStringLiteral("html@strong@ { --reading-text: %1; --reading-background: %2; --reading-link: %3; "
                          "--reading-visited: %4; --reading-heading: %5; --reading-border: %6; --reading-mark: %7; "
                          "--reading-markText: %8; }\n")
        .arg(c.text.name(), c.background.name(), c.link.name(), c.visited.name(), c.heading.name(), c.border.name(),
             c.mark.name(), c.markText.name());
}

QString coloursAlone(Colours choice)
{
    return ReadingStyle::colourRules(choice);
}

// The colours without the descendant rule for what lies inside a mark.
QString coloursWithoutDescendants(Colours choice)
{
    QString rules = coloursAlone(choice);
    // Cuts from this rule to the end of the text, so anything written after it goes too; when the
    // rule is not found the text is returned unchanged.
    const qsizetype at = rules.indexOf(QLatin1String("[style*=\"color: rgb(255, 255, 0)\"] ") + ReadingStyle::strongSelector());
    return at < 0 ? rules : rules.left(at);
}

// Every element inherits its colour, which the root sets; only headings,
// links and marks set their own, and tag rules stand in for :is().
QString inheritedColours(Colours choice)
{
    const ReadingColours c = ReadingColours::of(choice);
    // All selectors carry the same @strong@, so the rest of each decides. The html and body rules
    // outrank the universal one by their element name. The last rule weighs the same as a:visited
    // (one class-level part and one element name), so it must stay after it for visited links
    // inside a mark to take the mark's text colour.
    return QStringLiteral(
        "@strong@ { color: inherit !important; background-color: transparent !important; border-color: %6 !important;"
        " text-shadow: none !important; box-shadow: none !important; caret-color: currentcolor !important; }\n"
        "html@strong@ { color: %1 !important; background: %2 !important; }\n"
        "body@strong@ { background: %2 !important; }\n"
        "h1@strong@, h2@strong@, h3@strong@, h4@strong@, h5@strong@, h6@strong@ { color: %5 !important; }\n"
        ":any-link@strong@ { color: %3 !important; }\n"
        "a:visited@strong@ { color: %4 !important; }\n"
        "@strong@::selection { color: %2 !important; background-color: %1 !important; }\n"
        "[style*=\"color: rgb(255, 255, 0)\"]@strong@ { background-color: %7 !important; color: %8 !important; }\n"
        "[style*=\"color: rgb(255, 255, 0)\"] a@strong@ { color: %8 !important; }\n")
        .arg(c.text.name(), c.background.name(), c.link.name(), c.visited.name(), c.heading.name(), c.border.name(),
             c.mark.name(), c.markText.name());
}

// The universal rule with the colours alone, none of the other declarations.
QString fewerDeclarations(Colours choice)
{
    QString rules = coloursAlone(choice);
    const ReadingColours c = ReadingColours::of(choice);
    // The first closing brace is taken as the end of the universal rule, which therefore has to be
    // the first rule in the text.
    const qsizetype end = rules.indexOf(QLatin1Char('}'));
    const qsizetype start = rules.indexOf(ReadingStyle::strongSelector() + QLatin1String(" {"));
    // The new rule is written without a closing brace, since mid(end) begins with the old one.
    // arg() applies to the literal alone, not to the rules around it.
    return rules.left(start) + QStringLiteral("@strong@ { color: %1 !important; background-color: transparent !important; ")
        .arg(c.text.name()) + rules.mid(end);
}

// Replaces both forms of the selector, the placeholder and the written-out one. A :not() with an
// id matches every element lacking that id and adds the weight of a single id.
QString weak(QString rules)
{
    rules.replace(QLatin1String("@strong@"), QStringLiteral(":not(#uchebnik-reading-view)"));
    rules.replace(ReadingStyle::strongSelector(), QStringLiteral(":not(#uchebnik-reading-view)"));
    return QStringLiteral("@media screen {\n%1}\n").arg(rules);
}

QString textSize(int percent)
{
    return resource("text-size").replace(QLatin1String("@percent@"), QString::number(percent));
}

// A page without a document and a failed script both give an invalid QVariant, which callers see
// as 0 or as an empty list.
QVariant run(HtmlView *view, const QString &script)
{
    if (!view->Document())
        return {};
    const PageViewResult result = view->Document()->runScript(script);
    return result.ok() ? result.value() : QVariant();
}

// A JSON array of strings serves as a JavaScript array literal, with the quotes and line breaks of
// the CSS escaped.
QString literal(const QStringList &sheets)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(sheets)).toJson(QJsonDocument::Compact));
}

} // namespace

// Lets the engine skip the style, layout and paint of what lies off screen.
static const QString skipped = screen(QStringLiteral("body > *@strong@ { content-visibility: auto; contain-intrinsic-size: auto 3em; }"));

QList<SheetVariants::Variant> SheetVariants::colourChanges()
{
    const QString reflow = screen(resource("reflow"));
    // Sheets with equal text in both lists, such as reflow, are not rewritten by change(); only
    // the differing ones count towards the time.
    return {
        {"one sheet, replaced whole (as shipped)", {css(Colours::Warm, 100)}, {css(Colours::Contrast, 100)}},
        {"colours in a sheet of their own", {reflow, screen(coloursAlone(Colours::Warm))},
         {reflow, screen(coloursAlone(Colours::Contrast))}},
        {"colours as the root's custom properties", {reflow, screen(colourRulesWithProperties()), screen(colourProperties(Colours::Warm))},
         {reflow, screen(colourRulesWithProperties()), screen(colourProperties(Colours::Contrast))}},
        {"no rule for what lies inside a mark", {reflow, screen(coloursWithoutDescendants(Colours::Warm))},
         {reflow, screen(coloursWithoutDescendants(Colours::Contrast))}},
        {"one id in the selectors' ending, not 20", {weak(resource("reflow")), weak(coloursAlone(Colours::Warm))},
         {weak(resource("reflow")), weak(coloursAlone(Colours::Contrast))}},
        {"colours inherited from the root, tag rules", {reflow, screen(inheritedColours(Colours::Warm))},
         {reflow, screen(inheritedColours(Colours::Contrast))}},
        {"only colour and background on every element", {reflow, screen(fewerDeclarations(Colours::Warm))},
         {reflow, screen(fewerDeclarations(Colours::Contrast))}},
        {"off-screen paragraphs skipped (content-visibility)", {skipped, reflow, screen(coloursAlone(Colours::Warm))},
         {skipped, reflow, screen(coloursAlone(Colours::Contrast))}},
        {"floor: the root's colour alone, no other rule", {QStringLiteral("html { color: #000 }")}, {QStringLiteral("html { color: #fff }")}},
    };
}

QList<SheetVariants::Variant> SheetVariants::textSizeChanges()
{
    const QString reflow = screen(resource("reflow"));
    const QString colours = screen(coloursAlone(Colours::Contrast));
    // The empty text holds the place of the text size sheet. Without it adopt() would create one
    // sheet fewer, and change() would never reach the added text.
    return {
        {"one sheet, replaced whole (as shipped)", {css(Colours::Contrast, 100)}, {css(Colours::Contrast, 200)}},
        {"text size in a sheet of its own", {reflow, colours, QString()}, {reflow, colours, screen(textSize(200))}},
        {"off-screen paragraphs skipped (content-visibility)", {skipped, reflow, colours, QString()},
         {skipped, reflow, colours, screen(textSize(200))}},
    };
}

bool SheetVariants::adopt(HtmlView *view, const QStringList &sheets)
{
    // Each sheet remembers its text for the comparison in change(). Reading offsetHeight completes
    // style and layout here, so that the work of adopting is not counted in the next change. The
    // sheets live on this page's window, so another page needs adopt() again.
    return run(view, QStringLiteral(
        "var texts = %1;"
        "window.benchSheets = texts.map(function (text) { var s = new CSSStyleSheet(); s.replaceSync(text); s.text = text; return s; });"
        "document.adoptedStyleSheets = window.benchSheets;"
        "void document.body.offsetHeight; return 1;").arg(literal(sheets))).toInt() == 1;
}

// Both times run from the same start, so the second includes the first: 4 ms of restyling followed
// by 6 ms of layout gives 4 and 10. Parsing the new texts is counted too.
bool SheetVariants::change(HtmlView *view, const QStringList &sheets, double *styled, double *laidOut)
{
    // The restyle is forced by a colour read, the layout by a height.
    const QVariantList times = run(view, QStringLiteral(
        "var texts = %1, start = performance.now();"
        "window.benchSheets.forEach(function (s, i) { if (s.text !== texts[i]) { s.replaceSync(texts[i]); s.text = texts[i]; } });"
        "void getComputedStyle(document.body.lastElementChild).color;"
        "var styled = performance.now();"
        "void document.body.offsetHeight;"
        "return [styled - start, performance.now() - start];").arg(literal(sheets))).toList();
    // A failed script arrives as an empty list; the output values are then left untouched.
    if (times.size() != 2)
        return false;
    *styled = times.at(0).toDouble();
    *laidOut = times.at(1).toDouble();
    return true;
}
