// The student's marks on the shown page. The page's text, for this script,
// is the text of the body's text nodes in document order (script and style
// text left out): it does not change with zoom, text size, colours or a
// reload, and wrapping a passage in an element leaves it as it was. Page
// text is only ever read and set as text, never as markup.
//
// The file is one function expression, called with a command and its
// argument:
//   'anchor'    → the selection as {exact, prefix, suffix, position}, or null
//   'mark'      [{id, exact, prefix, suffix, position}] → the ids not found;
//               each passage found is wrapped in <mark> elements with
//               data-textbook-note = its id and the class textbook-note
//   'reveal'    id → scrolls its passage to the middle of the view; true if found
//   'position'  → where the reading is: {offset, fraction}
//   'restore'   {offset, fraction} → scrolls back there
//   'readToEnd' → true when the page's end is in view
(function (command, argument) {
    var ContextLength = 32;
    var body = document.body;
    if (!body) return null;

    function skipped(node) {
        for (var e = node.parentNode; e && e !== body; e = e.parentNode) {
            var name = e.nodeName;
            if (name === 'SCRIPT' || name === 'STYLE' || name === 'NOSCRIPT' || name === 'TEMPLATE')
                return true;
        }
        return false;
    }

    // The text nodes in order, with where each begins in the page's text.
    function textNodes() {
        var walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT, null);
        var nodes = [], starts = [], text = [], length = 0;
        for (var n = walker.nextNode(); n; n = walker.nextNode()) {
            if (skipped(n)) continue;
            nodes.push(n);
            starts.push(length);
            text.push(n.data);
            length += n.data.length;
        }
        return {nodes: nodes, starts: starts, text: text.join('')};
    }

    // The offset in the page's text of a boundary point of a range.
    function offsetOf(page, container, offset) {
        var point = document.createRange();
        point.setStart(container, offset);
        for (var i = 0; i < page.nodes.length; ++i) {
            var n = page.nodes[i];
            if (n === container) return page.starts[i] + offset;
            if (point.comparePoint(n, 0) >= 0) return page.starts[i];
        }
        return page.text.length;
    }

    function anchorSelection() {
        var selection = window.getSelection();
        if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return null;
        var range = selection.getRangeAt(0);
        var page = textNodes();
        var start = offsetOf(page, range.startContainer, range.startOffset);
        var end = offsetOf(page, range.endContainer, range.endOffset);
        var exact = page.text.substring(start, end);
        if (!exact.trim()) return null;
        return {exact: exact, prefix: page.text.substring(Math.max(0, start - ContextLength), start),
                suffix: page.text.substring(end, end + ContextLength), position: start};
    }

    // How many characters two texts share at their ends or beginnings.
    function commonEnd(a, b) {
        var n = 0;
        while (n < a.length && n < b.length && a.charAt(a.length - 1 - n) === b.charAt(b.length - 1 - n)) ++n;
        return n;
    }
    function commonStart(a, b) {
        var n = 0;
        while (n < a.length && n < b.length && a.charAt(n) === b.charAt(n)) ++n;
        return n;
    }

    // The start of the occurrence of the passage whose surroundings fit its
    // context best, the nearest to its old place among equals; -1 if none.
    function locate(text, anchor) {
        var best = -1, bestScore = -1, bestDistance = 0;
        for (var at = text.indexOf(anchor.exact); at >= 0; at = text.indexOf(anchor.exact, at + 1)) {
            var score = commonEnd(text.substring(Math.max(0, at - anchor.prefix.length), at), anchor.prefix)
                + commonStart(text.substr(at + anchor.exact.length, anchor.suffix.length), anchor.suffix);
            var distance = Math.abs(at - anchor.position);
            if (score > bestScore || (score === bestScore && distance < bestDistance)) {
                best = at; bestScore = score; bestDistance = distance;
            }
        }
        return best;
    }

    function unmarkAll() {
        var marks = body.querySelectorAll('mark[data-textbook-note]');
        for (var i = 0; i < marks.length; ++i) {
            var m = marks[i], parent = m.parentNode;
            while (m.firstChild) parent.insertBefore(m.firstChild, m);
            parent.removeChild(m);
            parent.normalize();
        }
    }

    // Text between a table's cells is not the table's content: wrapping it
    // would put an element where the table has no room for one.
    function insideTableFrame(node) {
        var name = node.parentNode ? node.parentNode.nodeName : '';
        return /^(TABLE|TBODY|THEAD|TFOOT|TR|COLGROUP|SELECT|UL|OL|DL)$/.test(name) && !node.data.trim();
    }

    function wrap(node, from, to, id) {
        if (from > 0) node = node.splitText(from);
        if (to - from < node.data.length) node.splitText(to - from);
        if (insideTableFrame(node)) return;
        var mark = document.createElement('mark');
        mark.className = 'textbook-note';
        mark.setAttribute('data-textbook-note', String(id));
        // Seen on light and dark colours alike: a half-clear amber ground
        // under the page's own text colour and an outline.
        mark.style.setProperty('background-color', 'rgba(255, 170, 0, 0.35)', 'important');
        mark.style.setProperty('color', 'inherit', 'important');
        mark.style.setProperty('outline', '1px solid #e08a00', 'important');
        mark.style.setProperty('text-decoration', 'underline #e08a00', 'important');
        node.parentNode.insertBefore(mark, node);
        mark.appendChild(node);
    }

    function markOne(anchor) {
        var page = textNodes();
        var start = locate(page.text, anchor);
        if (start < 0) return false;
        var end = start + anchor.exact.length;
        var pieces = [];
        for (var i = 0; i < page.nodes.length; ++i) {
            var s = page.starts[i], e = s + page.nodes[i].data.length;
            if (e > start && s < end) pieces.push([page.nodes[i], Math.max(start, s) - s, Math.min(end, e) - s]);
        }
        for (var k = 0; k < pieces.length; ++k) wrap(pieces[k][0], pieces[k][1], pieces[k][2], anchor.id);
        return true;
    }

    function markAll(anchors) {
        unmarkAll();
        var missing = [];
        for (var i = 0; i < anchors.length; ++i) {
            if (!markOne(anchors[i])) missing.push(anchors[i].id);
        }
        return missing;
    }

    function reveal(id) {
        var mark = body.querySelector('mark[data-textbook-note="' + String(Number(id)) + '"]');
        if (!mark) return false;
        mark.scrollIntoView({block: 'center'});
        return true;
    }

    function scrollRange() {
        var scroller = document.scrollingElement || document.documentElement;
        return Math.max(0, scroller.scrollHeight - window.innerHeight);
    }

    // The first text at the top of the view, found through the point just
    // below the view's top edge.
    function position() {
        var fraction = scrollRange() > 0 ? window.scrollY / scrollRange() : 0;
        var offset = -1;
        for (var y = 2; y < window.innerHeight && offset < 0; y += 16) {
            for (var x = 4; x < window.innerWidth && offset < 0; x += 40) {
                var caret = document.caretRangeFromPoint(x, y);
                if (caret && caret.startContainer.nodeType === Node.TEXT_NODE && !skipped(caret.startContainer))
                    offset = offsetOf(textNodes(), caret.startContainer, caret.startOffset);
            }
        }
        return {offset: offset, fraction: fraction};
    }

    function restore(where) {
        var page = textNodes();
        if (where.offset >= 0 && where.offset < page.text.length) {
            for (var i = page.nodes.length - 1; i >= 0; --i) {
                if (page.starts[i] <= where.offset) {
                    var range = document.createRange();
                    var inside = Math.min(where.offset - page.starts[i], page.nodes[i].data.length);
                    range.setStart(page.nodes[i], inside);
                    range.setEnd(page.nodes[i], Math.min(inside + 1, page.nodes[i].data.length));
                    var box = range.getBoundingClientRect();
                    if (box.height > 0 || box.top !== 0) {
                        window.scrollTo(window.scrollX, window.scrollY + box.top - 2);
                        return true;
                    }
                    break;
                }
            }
        }
        window.scrollTo(window.scrollX, where.fraction * scrollRange());
        return true;
    }

    function readToEnd() {
        return window.scrollY + window.innerHeight >= scrollRange() + window.innerHeight - 2;
    }

    switch (command) {
    case 'anchor': return anchorSelection();
    case 'mark': return markAll(argument);
    case 'reveal': return reveal(argument);
    case 'position': return position();
    case 'restore': return restore(argument);
    case 'readToEnd': return readToEnd();
    }
    return null;
})
