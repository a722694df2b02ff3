#include "HighlightScript.h"

#include <QJsonArray>
#include <QJsonDocument>

// Reading every element's innerText costs a walk over its whole subtree, so a
// page of n elements nested d deep costs about n * d. The script below reads
// the text as shown once, for the whole body, and lays the page's text nodes
// over it in one walk: each text node gets the span of that text it shows.
// An occurrence of the query that lies inside one node's span belongs to the
// node's parent; one that crosses nodes belongs to their nearest common
// ancestor. Those owners are exactly the elements whose innerText contains
// the occurrence with no child element containing it whole, so the elements
// to mark are the owners that have no other owner inside them.
//
// Text the walk cannot place (letters whose case change alters their count,
// text shown in an order other than the document's) is kept as a gap; an
// occurrence touching a gap, or starting or ending on a line break or tab
// that no node owns, is settled by reading the real innerText of the
// elements concerned.
static const char ScriptBody[] = R"JS(
if (!q) return 0;
var root = document.body || document.documentElement;
if (!root || typeof root.innerText !== 'string') return 0;
var S = root.innerText;
var SL = S.length;
var at = S.indexOf(q);
if (at < 0) return 0;

function blank(c) { return c === 32 || c === 9 || c === 10 || c === 13 || c === 12; }

// Lays the text d over S from position p. Returns the end of the laid text
// (spanStart holds its start, -1 when d shows nothing) or -1 when d does not
// show there.
var spanStart = -1;
function lay(d, p) {
    var L = d.length, i = 0, c = d.charCodeAt(0);
    spanStart = -1;
    if (!blank(c)) {
        while (p < SL && blank(S.charCodeAt(p))) ++p;
        if (S.startsWith(d, p)) { spanStart = p; return p + L; }
    }
    for (; i < L; ++i) {
        c = d.charCodeAt(i);
        var s = S.charCodeAt(p);
        if (blank(c)) {
            // A run of blanks shows as at most as many blanks, usually one.
            if (s === 32 || s === c) { if (spanStart < 0) spanStart = p; ++p; }
            continue;
        }
        // Line breaks and tabs between blocks and cells belong to no node.
        while (blank(s)) s = S.charCodeAt(++p);
        if (s !== c) {
            // text-transform shows the letter in another case.
            var a = d.charAt(i), b = S.charAt(p);
            if (a.toUpperCase() !== b && a.toLowerCase() !== b) return -1;
        }
        if (spanStart < 0) spanStart = p;
        ++p;
    }
    return p;
}

function shown(t) {
    var range = document.createRange();
    range.selectNodeContents(t);
    if (range.getClientRects().length === 0) return false;
    var e = t.parentElement;
    return !e || getComputedStyle(e).visibility === 'visible';
}

var nodes = [], starts = [], ends = [];
var gaps = [];         // [start, end, index of the next laid node]
var pos = 0;
var gapFrom = -1;      // a shown node could not be laid: S from here is unplaced
var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
for (var t = walker.nextNode(); t; t = walker.nextNode()) {
    var d = t.data;
    if (d.length === 0) continue;
    var end = lay(d, pos);
    if (end >= 0 && gapFrom >= 0 && spanStart === gapFrom) {
        // The unplaced node showed nothing where it should have: what was
        // laid before it may have taken its place.
        if (nodes.length > 0) {
            gapFrom = starts[nodes.length - 1];
            nodes.pop(); starts.pop(); ends.pop();
        }
    }
    if (end < 0 && gapFrom >= 0) {
        // Look further on for this node's text.
        var m = /[^ \t\n\r\f]+/.exec(d);
        var from = pos;
        for (var tries = 0; tries < 4 && end < 0; ++tries) {
            var found = S.indexOf(m[0], from);
            if (found < 0) break;
            end = lay(d.slice(m.index), found);
            from = found + 1;
        }
    }
    if (end < 0) {
        if (gapFrom < 0 && shown(t)) gapFrom = pos;
        continue;
    }
    if (gapFrom >= 0) {
        gaps.push(gapFrom, spanStart < 0 ? end : spanStart, nodes.length);
        gapFrom = -1;
    }
    if (spanStart >= 0) { nodes.push(t); starts.push(spanStart); ends.push(end); }
    pos = end;
}
if (gapFrom >= 0) gaps.push(gapFrom, SL, nodes.length);

function element(n) { while (n && n.nodeType !== 1) n = n.parentNode; return n; }
var range = document.createRange();
function common(a, b) {
    if (!a || !b) return root;
    range.setStartBefore(a);
    range.setEndAfter(b);
    return element(range.commonAncestorContainer);
}
function contains(e) { return e.innerText.indexOf(q) >= 0; }
function rendered(e) { return e.getClientRects().length > 0; }
// The lowest element at or above e whose text contains the query.
function climb(e) {
    while (e !== root && !contains(e)) e = e.parentElement;
    return e === root && !contains(e) ? null : e;
}
// Every element in e's subtree that contains the query with no child
// containing it whole, by reading their real innerText.
function settle(e, out) {
    var inner = false;
    for (var c = e.firstElementChild; c; c = c.nextElementSibling) {
        if (rendered(c) && contains(c)) { settle(c, out); inner = true; }
    }
    if (!inner) out.push(e);
}

var owners = [];       // in the order of the occurrences
var settled = [];      // found by reading, in document order within each gap
var QL = q.length, N = nodes.length, k = 0, g = 0, lastOwner = null;
for (; at >= 0; at = S.indexOf(q, at + 1)) {
    var stop = at + QL;
    while (k < N && ends[k] <= at) ++k;
    if (k < N && starts[k] <= at && stop <= ends[k]) {
        var p = nodes[k].parentNode;
        if (p !== lastOwner) { owners.push(p); lastOwner = p; }
        continue;
    }
    while (g < gaps.length && gaps[g + 1] <= at) g += 3;
    var k2 = k;
    while (k2 + 1 < N && starts[k2 + 1] < stop) ++k2;
    var owner;
    if (g < gaps.length && gaps[g] < stop) {
        var before = gaps[g + 2] > 0 ? nodes[Math.min(k, gaps[g + 2]) - 1] : null;
        var last = g + 3;
        while (last < gaps.length && gaps[last] < stop) last += 3;
        var next = nodes[Math.max(k2 + 1, gaps[last - 1])] || null;
        owner = climb(before && next ? common(before, next) : root);
        if (owner && owner !== lastOwner) { settle(owner, settled); lastOwner = owner; }
        continue;
    }
    if (k >= N || starts[k] >= stop) {
        // Only blanks no node owns: between the nodes on either side.
        owner = climb(common(k > 0 ? nodes[k - 1] : null, nodes[k] || null));
    } else {
        owner = common(nodes[k], nodes[k2]);
        if (at < starts[k] || stop > ends[k2]) owner = climb(owner);
    }
    if (owner && owner !== lastOwner) { owners.push(owner); lastOwner = owner; }
}

// Keep the owners with no other owner inside them.
var marked = new Set(owners.concat(settled));
var above = new Set();
marked.forEach(function (e) {
    for (var a = e.parentElement; a && !above.has(a); a = a.parentElement) above.add(a);
});
var lastMarked = null, count = 0;
function consider(e) {
    if (above.has(e) || !marked.has(e)) return;
    marked.delete(e);
    e.style.backgroundColor = '#FFFF00';
    ++count;
    if (!lastMarked || (lastMarked.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING))
        lastMarked = e;
}
for (var i = owners.length - 1; i >= 0 && !lastMarked; --i) consider(owners[i]);
owners.forEach(consider);
settled.forEach(consider);
if (lastMarked) lastMarked.scrollIntoView(true);
return count;
)JS";

QString HighlightScript::forQuery(const QString &query)
{
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{query}).toJson(QJsonDocument::Compact));
    return QStringLiteral("var q = ") + literal + QStringLiteral("[0];") + QString::fromUtf8(ScriptBody);
}
