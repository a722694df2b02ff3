// Underlines with dots, in the text's own colour, every word group of the
// page that is a term the book defines, in any of its forms; pointing at one,
// or Shift+F1 with the caret on it, shows the term's definition in a tip over
// the page. With `defined` set (a term's name), also marks that term's
// definition on this page and scrolls to it. `terms` ([{words, stems, term,
// definition, position}]), `defined` and `startAfterMs` are set before this
// script runs. It runs in the view's isolated world: the definitions stay in
// this world's variables and reach the page only as text. Its value is
// {underlined: number, defined: bool}.
if (!document.body) return { underlined: 0, defined: false };
var letters = /[\p{L}\p{N}\p{M}\u00AD]+/gu;
var marks = /[\p{M}\u00AD]/u;
// Every word of the page is folded: the replacements run only where needed.
function fold(w) {
    var f = w.toLowerCase();
    if (f.indexOf('ё') >= 0) f = f.replace(/ё/g, 'е');
    return marks.test(f) ? f.replace(/[\p{M}\u00AD]/gu, '') : f;
}
// A page word is a form of a term's word when it is the word, or its stem
// with a short ending.
function formOf(pageWord, word, stem) {
    if (pageWord === word) return true;
    return stem.length >= 3 && pageWord.startsWith(stem) && pageWord.length - stem.length <= 4;
}
function keyOf(w) { return w.slice(0, 3); }

var byKey = new Map();
terms.forEach(function (t) {
    var key = keyOf(t.stems[0].length >= 3 ? t.stems[0] : t.words[0]);
    if (!byKey.has(key)) byKey.set(key, []);
    byKey.get(key).push(t);
});
byKey.forEach(function (list) { list.sort(function (a, b) { return b.words.length - a.words.length; }); });

// The defining places (a term's own heading, in bold or a <dt>), headings,
// links and navigation stay as they are.
var skipped = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TEXTAREA: 1, TITLE: 1, A: 1, NAV: 1, DT: 1,
                B: 1, STRONG: 1, H1: 1, H2: 1, H3: 1, H4: 1, H5: 1, H6: 1, BUTTON: 1, SELECT: 1, OPTION: 1 };
function accepted(node) {
    for (var e = node.parentElement; e && e !== document.body; e = e.parentElement) {
        if (skipped[e.tagName] || e.isContentEditable) return false;
    }
    return true;
}

// The matches of one text node: [{start, end, term}], left to right.
function matchesIn(text) {
    var words = [];
    var m;
    letters.lastIndex = 0;
    while ((m = letters.exec(text)) !== null) words.push({ start: m.index, end: m.index + m[0].length, folded: fold(m[0]) });
    var found = [];
    for (var i = 0; i < words.length; ++i) {
        var candidates = byKey.get(keyOf(words[i].folded));
        if (!candidates) continue;
        for (var c = 0; c < candidates.length; ++c) {
            var t = candidates[c];
            var n = t.words.length;
            if (i + n > words.length) continue;
            var all = true;
            for (var k = 0; k < n && all; ++k) {
                all = formOf(words[i + k].folded, t.words[k], t.stems[k])
                    && (k === 0 || /^[\s\u00A0-]*$/.test(text.slice(words[i + k - 1].end, words[i + k].start)));
            }
            if (!all) continue;
            found.push({ start: words[i].start, end: words[i + n - 1].end, term: t });
            i += n - 1;
            break;
        }
    }
    return found;
}

var termOf = new WeakMap();
var underlined = 0;
function markNode(node) {
    var found = matchesIn(node.data);
    for (var f = found.length - 1; f >= 0; --f) {
        var range = document.createRange();
        range.setStart(node, found[f].start);
        range.setEnd(node, found[f].end);
        var span = document.createElement('span');
        span.setAttribute('data-textbook-term', '');
        span.style.textDecoration = 'underline dotted currentColor';
        span.style.textUnderlineOffset = '0.2em';
        range.surroundContents(span);
        termOf.set(span, found[f].term);
        ++underlined;
    }
}
// Asked for a definition, the page is marked at once, so that the value tells
// whether it was found. Otherwise it is marked in slices, with the page's
// own work (its first paint, a navigation away) between them, so that a long
// page is not held up by its underlines; the value then counts the first slice.
// With startAfterMs set, even the first slice (and the walk over the page's
// text that comes before it) waits that long, so that a page left at once
// costs nothing.
var SliceNodes = 200;
function markAll() {
    var nodes = [];
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
        acceptNode: function (node) { return accepted(node) ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_REJECT; }
    });
    for (var node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node);
    function markFrom(first) {
        var end = defined ? nodes.length : Math.min(nodes.length, first + SliceNodes);
        for (var i = first; i < end; ++i) markNode(nodes[i]);
        if (end < nodes.length) setTimeout(function () { markFrom(end); }, 0);
    }
    markFrom(0);
}
if (startAfterMs > 0 && !defined) setTimeout(markAll, startAfterMs); else markAll();

var tip = null;
function hideTip() { if (tip) { tip.remove(); tip = null; } }
function showTip(span) {
    hideTip();
    var t = termOf.get(span);
    if (!t) return;
    tip = document.createElement('div');
    tip.setAttribute('role', 'tooltip');
    // A tip the pointer left shown is not printed over the page.
    tip.setAttribute('data-screen-only', '');
    var s = tip.style;
    s.position = 'absolute'; s.zIndex = '2147483647'; s.maxWidth = '28em'; s.padding = '0.3em 0.5em';
    // A reading view's colours clear every element's background and recolour
    // its text, important over the page; the tip over the text keeps its own.
    s.setProperty('background', '#FFFFE1', 'important');
    s.setProperty('color', '#000000', 'important');
    s.setProperty('border', '1px solid #767676', 'important');
    s.font = '10pt sans-serif';
    s.textAlign = 'left'; s.textIndent = '0'; s.whiteSpace = 'normal'; s.boxShadow = '1px 1px 3px rgba(0,0,0,0.3)';
    var name = document.createElement('b');
    name.textContent = t.term;
    name.style.setProperty('color', 'inherit', 'important');
    tip.appendChild(name);
    tip.appendChild(document.createTextNode(' — ' + t.definition));
    var r = span.getBoundingClientRect();
    s.left = (window.scrollX + r.left) + 'px';
    s.top = (window.scrollY + r.bottom + 4) + 'px';
    document.body.appendChild(tip);
}
function termSpanAt(node) {
    for (var e = node && (node.nodeType === 1 ? node : node.parentElement); e; e = e.parentElement) {
        if (termOf.has(e)) return e;
    }
    return null;
}
document.addEventListener('mouseover', function (event) {
    var span = termSpanAt(event.target);
    if (span) showTip(span); else if (!tip || !tip.contains(event.target)) hideTip();
}, true);
document.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') { hideTip(); return; }
    if (event.key !== 'F1' || !event.shiftKey) return;
    var selection = window.getSelection();
    var span = selection && termSpanAt(selection.focusNode);
    if (!span) return;
    event.preventDefault();
    showTip(span);
}, true);

// The definition of the term asked for: its <dt> with the <dd>, or the
// paragraph that opens with it in bold.
var definedFound = false;
if (defined) {
    var wanted = fold(defined).replace(/\s+/g, ' ').trim();
    var heads = document.querySelectorAll('dt, p > b:first-child, p > strong:first-child, li > b:first-child, li > strong:first-child');
    for (var h = 0; h < heads.length && !definedFound; ++h) {
        if (fold(heads[h].textContent).replace(/\s+/g, ' ').trim() !== wanted) continue;
        var marked = heads[h].tagName === 'DT' ? [heads[h], heads[h].nextElementSibling] : [heads[h].parentElement];
        // Like the highlight, the mark keeps the element's own background
        // for a print that leaves the marks out.
        marked.forEach(function (e) {
            if (!e) return;
            if (!e.hasAttribute('data-print-mark')) e.setAttribute('data-print-mark', e.style.backgroundColor);
            e.style.backgroundColor = '#FFFF00';
        });
        marked[0].scrollIntoView(true);
        definedFound = true;
    }
}
return { underlined: underlined, defined: definedFound };
