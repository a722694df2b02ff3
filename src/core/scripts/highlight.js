// Marks the shown page's elements that contain a query: an element is marked
// when its text as shown contains the query exactly and no child element's
// text contains it by itself. Marked elements get a yellow background; the
// view ends scrolled to the last one. The file is one function expression,
// called with the query; it returns the number of marked elements.
//
// Reading an element's innerText walks its whole subtree, and a script that
// touches every node of a page pays about as much per node as the engine's
// own walk when it builds the page's text. So the script reads the page as a whole, in few calls: its
// text as shown (the root's innerText) first, then one of two ways to find
// where each occurrence of the query lies.
//
// Usually every occurrence in the shown text is written out in one text node.
// One query over the document (XPath) finds those text nodes. When they hold
// as many occurrences as the shown text, in the same order, with the same
// letters around each, and each node's parent is shown and holds the query in
// its real innerText, each occurrence belongs to its node's parent: the
// parent's text holds it, and no child element's does.
//
// Otherwise (an occurrence across elements, hidden text, a case change by a
// style) the script reads the page's markup (innerHTML), which gives every
// element's place in document order and its parent, and every text node's
// text and parent, without touching a node. The text nodes are laid over the
// shown text in order, so each gets the span of the shown text it accounts
// for. An occurrence inside one node's span belongs to the node's parent; one
// that crosses nodes belongs to their nearest common ancestor. Text that
// cannot be laid where it is expected leaves a gap; an occurrence touching a
// gap, or starting or ending on a line break or tab that belongs to no text
// node, is settled by reading the real innerText of the elements concerned.
// The elements found are checked in the same way as above; where one fails,
// or the markup cannot be followed, the elements are read from the root down.
//
// Either way the elements to mark are the owners with no other owner inside
// them, and the view ends scrolled to the last of them.
(function (q) {
    if (!q) return 0;
    var result = -1;
    var root = document.body || document.documentElement;
    var S = root ? root.innerText : null;   // read once: each read walks the whole page
    if (typeof S !== 'string') return 0;
    var SL = S.length;
    var at = S.indexOf(q);
    if (at < 0) return 0;
    var QL = q.length;

    // Every way of reading the page ends here: the elements marked, the view
    // scrolled to the last. The element's own background stays beside the
    // mark, for a print without marks.
    function markAll(found) {
        // The program's own spans (a defined term's dotted underline) are not
        // the page's: their text counts as their parent's.
        var elements = [];
        found.forEach(function (e) {
            while (e.parentElement && e.hasAttribute('data-textbook-term')) e = e.parentElement;
            if (elements.indexOf(e) < 0) elements.push(e);
        });
        elements.forEach(function (e) {
            if (!e.hasAttribute('data-print-mark')) e.setAttribute('data-print-mark', e.style.backgroundColor);
            e.style.backgroundColor = '#FFFF00';
        });
        elements[elements.length - 1].scrollIntoView(true);
        return elements.length;
    }
    function shownWithQuery(e) { return (e.offsetParent || e.getClientRects().length > 0) && e.innerText.indexOf(q) >= 0; }

    // The text nodes that hold the query as written.
    function literal(s) {
        if (s.indexOf("'") < 0) return "'" + s + "'";
        if (s.indexOf('"') < 0) return '"' + s + '"';
        return 'concat(' + s.split("'").map(function (p) { return "'" + p + "'"; }).join(", \"'\", ") + ')';
    }
    function blank(c) { return c === 32 || c === 9 || c === 10 || c === 13 || c === 12; }
    // How many letters (blanks aside) of the text d within 8 characters on
    // either side of its occurrence at o are those around the occurrence at s in
    // the shown text, or -1 when one differs.
    function alike(d, o, s) {
        var same = 0;
        for (var i = o - 1, j = s - 1; i >= 0 && i >= o - 8; --i) {
            var c = d.charCodeAt(i);
            if (blank(c)) continue;
            while (j >= 0 && blank(S.charCodeAt(j))) --j;
            if (j < 0 || S.charCodeAt(j) !== c) return -1;
            --j;
            ++same;
        }
        for (var i = o + QL, j = s + QL; i < d.length && i < o + QL + 8; ++i) {
            var c = d.charCodeAt(i);
            if (blank(c)) continue;
            while (j < SL && blank(S.charCodeAt(j))) ++j;
            if (j >= SL || S.charCodeAt(j) !== c) return -1;
            ++j;
            ++same;
        }
        return same;
    }
    var written = null;
    if (!/[\t\n\r\f]/.test(q)) try {
        written = document.evaluate('descendant::text()[contains(string(), ' + literal(q) + ')]', root, null,
                                    XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
    } catch (error) {
        // A document without XPath takes the other way.
    }
    if (written) (function () {
        // Each written occurrence must be the shown one of the same rank, with
        // the same letters (blanks aside) on either side within its text node.
        var nodes = written.snapshotLength, texts = [], owners = [];
        for (var i = 0; i < nodes; ++i) {
            var t = written.snapshotItem(i);
            texts.push(t.data);
            owners.push(t.parentNode);
        }
        // A written copy that is not shown (hidden, invisible, shown in other
        // letters, inside a text box) could stand in for a shown occurrence
        // written across elements. So each owner must be shown as written, and
        // one that is not, or whose node has too few letters around the query to
        // tell, must hold the query in its real innerText.
        var plain = new Set(), read = new Set();
        for (var i = 0, s = at; i < nodes; ++i) {
            var d = texts[i], e = owners[i];
            if (!plain.has(e) && !read.has(e)) {
                var style = (e.offsetParent || e.getClientRects().length > 0) && getComputedStyle(e);
                if (style && style.visibility === 'visible' && style.textTransform === 'none') plain.add(e);
                else if (shownWithQuery(e)) read.add(e);
                else return;
            }
            for (var o = d.indexOf(q); o >= 0; o = d.indexOf(q, o + 1)) {
                var same = s < 0 ? -1 : alike(d, o, s);
                if (same < 0) return;
                if (same < 4 && !read.has(e)) {
                    if (!shownWithQuery(e)) return;
                    read.add(e);
                }
                s = S.indexOf(q, s + 1);
            }
        }
        if (s >= 0) return;
        // An owner is not marked when another owner lies inside it; the text
        // nodes of one element's subtree come in a row, so it is enough to
        // compare the owners of neighbouring nodes.
        var inner = new Set();
        for (var i = 0; i + 1 < nodes; ++i) {
            var a = owners[i], b = owners[i + 1];
            if (a === b) continue;
            if (a.contains(b)) inner.add(a); else if (b.contains(a)) inner.add(b);
        }
        var done = new Set();
        for (var i = 0; i < nodes; ++i) {
            if (!inner.has(owners[i])) done.add(owners[i]);
        }
        result = markAll(Array.from(done));
    })();
    if (result >= 0) return result;

    var H = root.innerHTML, HL = H.length;

    // Elements are known by their id: 0 for the root, then 1, 2, ... in document
    // order, the order of root.getElementsByTagName('*').
    var all = root.getElementsByTagName('*');
    function element(id) { return id === 0 ? root : all[id - 1]; }
    function shown(e) { return e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible'; }
    function contains(id) { return element(id).innerText.indexOf(q) >= 0; }

    var parent = [-1], depth = [0];
    var owners = [], starts = [], ends = [];   // per laid text node: its parent's id and its span in S
    var gaps = [];                             // per gap: start, end, index of the next laid text node

    // Lays the text node serialised as H[a, b) over S from position p. Returns
    // the end of its span, with its start in spanStart (-1 when it shows
    // nothing), or -1 when it does not show there.
    var spanStart = -1;
    function lay(a, b, p) {
        spanStart = -1;
        for (var i = a; i < b; ++i) {
            var c = H.charCodeAt(i);
            if (c === 38) {
                var semi = H.indexOf(';', i), name = H.slice(i + 1, semi);
                c = name === 'amp' ? 38 : name === 'nbsp' ? 160 : name === 'lt' ? 60 : name === 'gt' ? 62 : 34;
                i = semi;
            }
            var s = S.charCodeAt(p);
            if (c === 32 || c === 10 || c === 9 || c === 13 || c === 12) {
                // A run of blanks shows as at most as many spaces, usually one.
                // A line break or tab in the shown text is taken as belonging to
                // no node: it may stand between blocks or cells, and an
                // occurrence ending on one is checked.
                if (s === 32) { if (spanStart < 0) spanStart = p; ++p; }
                continue;
            }
            // Line breaks and tabs between blocks and cells belong to no node.
            while (s === 10 || s === 9 || s === 32 || s === 13 || s === 12) s = S.charCodeAt(++p);
            if (s !== c) {
                // text-transform may show the letter in another case.
                var x = String.fromCharCode(c), y = S.charAt(p);
                if (x.toUpperCase() !== y && x.toLowerCase() !== y) return -1;
            }
            if (spanStart < 0) spanStart = p;
            ++p;
        }
        return p;
    }

    var pos = 0, gapFrom = -1;
    function text(a, b, owner) {
        var end = lay(a, b, pos);
        if (end >= 0 && gapFrom >= 0 && /^[ \t\n\r\f]*$/.test(S.slice(gapFrom, spanStart < 0 ? end : spanStart))) {
            // The node that could not be laid showed nothing where it should
            // have: the node laid before it may have taken its place.
            if (owners.length > 0) {
                gapFrom = starts[owners.length - 1];
                owners.pop(); starts.pop(); ends.pop();
            }
        }
        if (end < 0) {
            if (!shown(element(owner))) return;
            if (gapFrom < 0) gapFrom = pos;
            // Look further on for the node's first word.
            var word = /[^ \t\n\r\f]+/.exec(H.slice(a, b))[0]
                .replace(/&(amp|nbsp|lt|gt|quot);/g, function (e, n) { return { amp: '&', nbsp: '\u00a0', lt: '<', gt: '>', quot: '"' }[n]; });
            for (var from = pos, tries = 0; tries < 4 && end < 0; ++tries) {
                var found = S.indexOf(word, from);
                if (found < 0) break;
                end = lay(a, b, found);
                from = found + 1;
            }
            if (end < 0) return;
        }
        if (gapFrom >= 0) {
            gaps.push(gapFrom, spanStart < 0 ? end : spanStart, owners.length);
            gapFrom = -1;
        }
        if (spanStart >= 0) { owners.push(owner); starts.push(spanStart); ends.push(end); }
        pos = end;
    }

    // Start tags without content; elements whose serialised content is raw text
    // or not their children (a template's); elements whose content is not shown.
    var kinds = {
        area: 1, base: 1, br: 1, col: 1, embed: 1, hr: 1, img: 1, input: 1, link: 1, meta: 1, param: 1,
        source: 1, track: 1, wbr: 1, basefont: 1, bgsound: 1, frame: 1, keygen: 1,
        script: 2, style: 2, template: 2, textarea: 2, title: 2, iframe: 2, noscript: 2, noembed: 2, noframes: 2,
        head: 3, canvas: 3, video: 3, audio: 3, datalist: 3
    };

    function parse() {
        var stack = [0], hiding = [0], hidden = 0, quote = 0;   // quote: the next '"', -1 when none is left
        for (var i = 0; i < HL;) {
            var lt = H.indexOf('<', i);
            if (lt < 0) lt = HL;
            if (lt > i && hidden === 0) text(i, lt, stack[stack.length - 1]);
            if (lt >= HL) return true;
            var c = H.charCodeAt(lt + 1);
            if (c === 47) {                                       // </name>
                i = H.indexOf('>', lt) + 1;
                if (i === 0) return false;
                if (stack.length > 1) { stack.pop(); hidden -= hiding.pop(); }
                continue;
            }
            if (c === 33 || c === 63) {                           // <!--comment-->, <?pi>
                var close = H.startsWith('<!--', lt) ? H.indexOf('-->', lt + 4) + 3 : H.indexOf('>', lt) + 1;
                if (close <= 0) return false;
                i = close;
                continue;
            }
            var n = lt + 1;
            for (; n < HL; ++n) { c = H.charCodeAt(n); if (c === 62 || c === 47 || c === 32 || c === 10 || c === 9) break; }
            // Attribute values are quoted and may hold '>'.
            var gt = H.indexOf('>', n);
            if (quote >= 0 && quote < n) quote = H.indexOf('"', n);
            while (quote >= 0 && quote < gt) {
                var closing = H.indexOf('"', quote + 1);
                if (closing < 0) return false;
                if (closing > gt) gt = H.indexOf('>', closing);
                quote = H.indexOf('"', closing + 1);
            }
            if (gt < 0) return false;
            i = gt + 1;
            var id = parent.length, up = stack[stack.length - 1];
            parent.push(up);
            depth.push(depth[up] + 1);
            // Every element name of one letter, and all of two but br and hr,
            // are ordinary.
            var kind = 0;
            if (n - lt > 3 || (n - lt === 3 && H.charCodeAt(lt + 2) === 114))
                kind = kinds[H.slice(lt + 1, n).toLowerCase()] || 0;
            if (kind === 1 || H.charCodeAt(gt - 1) === 47)
                continue;
            if (kind === 2) {
                // Skip to the matching end tag; templates may nest.
                var name = H.slice(lt + 1, n).toLowerCase(), open = 1, scan = i;
                for (;;) {
                    var endTag = H.indexOf('</' + name, scan);
                    if (endTag < 0) return false;
                    var inner = name === 'template' ? H.indexOf('<template', scan) : -1;
                    if (inner >= 0 && inner < endTag) { ++open; scan = inner + 9; continue; }
                    if (--open === 0) { i = endTag; break; }
                    scan = endTag + 2;
                }
            }
            stack.push(id);
            hiding.push(kind === 3 ? 1 : 0);
            if (kind === 3) ++hidden;
        }
        return true;
    }
    // The elements found by reading every shown element's real innerText that
    // holds the query, from the root down, for pages this reading cannot follow.
    function readDown() {
        var marked = [];
        (function descend(e) {
            var inner = false;
            for (var c = e.firstElementChild; c; c = c.nextElementSibling) {
                if (c.getClientRects().length > 0 && c.innerText.indexOf(q) >= 0) { descend(c); inner = true; }
            }
            if (!inner) marked.push(e);
        })(root);
        return markAll(marked);
    }

    if (!parse() || parent.length !== all.length + 1)
        return readDown();
    if (gapFrom >= 0) gaps.push(gapFrom, SL, owners.length);
    var size = parent.length;

    function common(a, b) {
        while (a !== b) {
            var da = depth[a], db = depth[b];
            if (da >= db) a = parent[a];
            if (db >= da) b = parent[b];
        }
        return a;
    }
    // The lowest element at or above id whose text contains the query; the
    // root's text, S, does.
    function climb(id) {
        while (id > 0 && !contains(id)) id = parent[id];
        return id;
    }

    var found = [];
    // Every element in id's subtree that contains the query with no child
    // containing it whole, by reading their real innerText.
    function settle(id) {
        var inner = false;
        for (var c = id + 1; c < size && depth[c] > depth[id]; ++c) {
            if (parent[c] !== id) continue;
            var e = element(c);
            if (e.getClientRects().length > 0 && e.innerText.indexOf(q) >= 0) { settle(c); inner = true; }
        }
        if (!inner) found.push(id);
    }

    var N = owners.length, k = 0, g = 0, last = -1, lastSettled = -1;
    for (; at >= 0; at = S.indexOf(q, at + 1)) {
        var stop = at + QL;
        while (k < N && ends[k] <= at) ++k;
        if (k < N && starts[k] <= at && stop <= ends[k]) {
            if (owners[k] !== last) { found.push(owners[k]); last = owners[k]; }
            continue;
        }
        var k2 = k;
        while (k2 + 1 < N && starts[k2 + 1] < stop) ++k2;
        while (g < gaps.length && gaps[g + 1] <= at) g += 3;
        var owner;
        if (g < gaps.length && gaps[g] < stop) {
            // Somewhere between the laid nodes on either side of the gaps.
            var before = Math.min(k, gaps[g + 2]) - 1;
            var after = g;
            while (after + 3 < gaps.length && gaps[after + 3] < stop) after += 3;
            var next = Math.max(k2 + 1, gaps[after + 2]);
            owner = climb(before >= 0 && next < N ? common(owners[before], owners[next]) : 0);
            if (owner !== lastSettled) { settle(owner); lastSettled = owner; }
            continue;
        }
        if (k < N && starts[k] <= at && stop <= ends[k2]) {
            // Across nodes: their nearest common ancestor, whose text has the
            // breaks between them.
            owner = common(owners[k], owners[k2]);
            if (owner !== last) { found.push(owner); last = owner; }
            continue;
        }
        // Starting or ending on a line break or tab that belongs to no node. The
        // element that shows it may lie below the nodes' common ancestor (a table
        // row's section holds the break after the row), so the elements are read.
        owner = k >= N || starts[k] >= stop ? (k > 0 && k < N ? common(owners[k - 1], owners[k]) : 0)
                                            : common(owners[k], owners[k2]);
        owner = climb(owner);
        if (owner !== lastSettled) { settle(owner); lastSettled = owner; }
    }

    // Mark the owners with no other owner inside them, in document order. A
    // hidden text node laid over the same text shown after it leaves a hidden
    // element among them; then the page is read the slow way.
    var isOwner = new Uint8Array(size), above = new Uint8Array(size);
    for (var f = 0; f < found.length; ++f) {
        isOwner[found[f]] = 1;
        for (var a = parent[found[f]]; a >= 0 && !above[a]; a = parent[a]) above[a] = 1;
    }
    var marked = [];
    for (var id = 0; id < size; ++id) {
        if (!isOwner[id] || above[id]) continue;
        var e = element(id);
        if (id > 0 && !shownWithQuery(e)) return readDown();
        marked.push(e);
    }
    return markAll(marked);
})
