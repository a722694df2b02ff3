// Reading aloud on the shown page: hands the page's paragraphs to the program
// a batch at a time, from where reading starts, and marks the sentence being
// read. The file is one function expression, called with a command and its
// arguments:
//   ("begin", kind, x, y, maxChars)  kind "selection", "point" or "top"; x, y
//                                    the point in CSS pixels of the view
//   ("more", maxChars)               the paragraphs after those given
//   ("mark", block, from, to)        marks characters [from, to) of a paragraph
//   ("clear")                        removes the mark
// begin and more return {blocks: [text…], startOffset, complete}; mark returns
// whether the paragraph is known. Without a begin on this document (the page
// has changed) more and mark return null.
//
// A paragraph is the run of text nodes, in document order, whose nearest
// non-inline ancestor is the same element; its text is their data joined, so
// an offset in it leads back to a node and an offset there. The page's DOM is
// only read, never changed, apart from the mark: boxes drawn over the
// sentence's lines in a layer of their own, which leaves the page's text
// nodes (and so the paragraphs already given) as they were. Text is only
// ever read and set as text, never as markup.
(function (command, a, b, c, d) {
    "use strict";
    var skipped = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TEXTAREA: 1, SELECT: 1, OPTION: 1, TITLE: 1 };
    var layerId = "uchebnik-reading-mark";

    function blockOf(state, element) {
        var start = element;
        var found = null;
        while (element && !found) {
            if (state.blockCache.has(element)) {
                found = state.blockCache.get(element);
                break;
            }
            var display = getComputedStyle(element).display;
            if (display.indexOf("inline") !== 0 && display !== "contents")
                found = element;
            else
                element = element.parentElement;
        }
        found = found || document.documentElement;
        for (var e = start; e && e !== found; e = e.parentElement)
            state.blockCache.set(e, found);
        state.blockCache.set(found, found);
        return found;
    }

    function makeWalker(state) {
        var shown = new Map();
        var filter = function (node) {
            var parent = node.parentElement;
            if (!parent || skipped[parent.tagName])
                return NodeFilter.FILTER_REJECT;
            if (!shown.has(parent))
                shown.set(parent, parent.getClientRects().length > 0);
            return shown.get(parent) ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_REJECT;
        };
        state.accepts = function (node) {
            return filter(node) === NodeFilter.FILTER_ACCEPT;
        };
        return document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT, { acceptNode: filter });
    }

    // The first text node the walker accepts at or after a point of the DOM.
    function textAt(state, container, offset) {
        var node = container;
        if (node.nodeType !== Node.TEXT_NODE) {
            node = container.childNodes[offset] || container;
            offset = 0;
        }
        if (node.nodeType === Node.TEXT_NODE && state.accepts(node))
            return { node: node, offset: offset };
        state.walker.currentNode = node;
        var next = state.walker.nextNode();
        return next ? { node: next, offset: 0 } : null;
    }

    function caretAt(x, y) {
        var range = document.caretRangeFromPoint ? document.caretRangeFromPoint(x, y) : null;
        if (!range || range.startContainer.nodeType !== Node.TEXT_NODE)
            return null;
        if (!/\S/.test(range.startContainer.data))
            return null;
        return range;
    }

    // The first text under the top of the view: probed along a few columns,
    // line by line down to half the view's height.
    function topRange() {
        var columns = [0.1, 0.3, 0.5, 0.7];
        for (var y = 4; y < innerHeight / 2; y += 16) {
            for (var i = 0; i < columns.length; ++i) {
                var range = caretAt(innerWidth * columns[i], y);
                if (range)
                    return range;
            }
        }
        return null;
    }

    function startRange(kind, x, y) {
        if (kind === "selection") {
            var selection = getSelection();
            if (selection && selection.rangeCount > 0 && !selection.isCollapsed)
                return selection.getRangeAt(0);
        }
        if (kind === "point") {
            var range = caretAt(x, y);
            if (range)
                return range;
        }
        return topRange();
    }

    // Takes whole paragraphs from the walker until maxChars have been given
    // or the page ends.
    function take(state, maxChars) {
        var texts = [];
        var given = 0;
        while (state.pending && given < maxChars) {
            var block = blockOf(state, state.pending.parentElement);
            var nodes = [];
            var text = "";
            while (state.pending && blockOf(state, state.pending.parentElement) === block) {
                nodes.push({ node: state.pending, start: text.length });
                text += state.pending.data;
                state.pending = state.walker.nextNode();
            }
            state.blocks.push(nodes);
            texts.push(text);
            given += text.length;
        }
        return { blocks: texts, startOffset: 0, complete: !state.pending };
    }

    function begin(kind, x, y, maxChars) {
        var state = { blockCache: new Map(), blocks: [], pending: null };
        state.walker = makeWalker(state);
        window.__uchebnikReading = state;
        var range = startRange(kind, x, y);
        var start = range ? textAt(state, range.startContainer, range.startOffset) : null;
        if (!start) {
            state.walker.currentNode = state.walker.root;
            start = { node: state.walker.nextNode(), offset: 0 };
        }
        if (!start.node)
            return { blocks: [], startOffset: 0, complete: true };
        // Back to the first text node of the start's paragraph.
        var block = blockOf(state, start.node.parentElement);
        var first = start.node;
        var before = 0;
        state.walker.currentNode = first;
        for (var previous = state.walker.previousNode(); previous && blockOf(state, previous.parentElement) === block;
            previous = state.walker.previousNode()) {
            first = previous;
            before += previous.data.length;
        }
        state.walker.currentNode = first;
        state.pending = first;
        var result = take(state, maxChars);
        result.startOffset = before + start.offset;
        return result;
    }

    function clear() {
        var layer = document.getElementById(layerId);
        if (layer)
            layer.remove();
    }

    function point(nodes, offset) {
        for (var i = nodes.length - 1; i >= 0; --i) {
            if (nodes[i].start <= offset)
                return { node: nodes[i].node, offset: Math.min(offset - nodes[i].start, nodes[i].node.data.length) };
        }
        return { node: nodes[0].node, offset: 0 };
    }

    // The range's boxes joined line by line: a range reports a box for each
    // text piece and for each element it wholly holds, which would overlap.
    function lineBoxes(range) {
        var rects = Array.prototype.filter.call(range.getClientRects(), function (r) {
            return r.width >= 1 && r.height >= 1;
        });
        rects.sort(function (x, y) { return x.top - y.top || x.left - y.left; });
        var lines = [];
        rects.forEach(function (r) {
            var line = lines[lines.length - 1];
            var overlap = line ? Math.min(line.bottom, r.bottom) - Math.max(line.top, r.top) : 0;
            if (line && overlap > Math.min(r.height, line.bottom - line.top) / 2 && r.left <= line.right + 4) {
                line.left = Math.min(line.left, r.left);
                line.right = Math.max(line.right, r.right);
                line.top = Math.min(line.top, r.top);
                line.bottom = Math.max(line.bottom, r.bottom);
            } else {
                lines.push({ left: r.left, right: r.right, top: r.top, bottom: r.bottom });
            }
        });
        return lines;
    }

    function drawBoxes(range) {
        clear();
        var layer = document.createElement("div");
        layer.id = layerId;
        layer.setAttribute("aria-hidden", "true");
        layer.style.cssText = "position:absolute;left:0;top:0;width:0;height:0;overflow:visible;"
            + "pointer-events:none;z-index:2147483647;margin:0;padding:0;border:0";
        var lines = lineBoxes(range);
        for (var i = 0; i < lines.length; ++i) {
            var r = lines[i];
            var box = document.createElement("div");
            box.style.cssText = "position:absolute;box-sizing:border-box;pointer-events:none;"
                + "background:rgba(255,196,0,0.42);outline:2px solid rgba(214,64,0,0.95);border-radius:2px;"
                + "left:" + (r.left + scrollX - 1) + "px;top:" + (r.top + scrollY - 1) + "px;"
                + "width:" + (r.right - r.left + 2) + "px;height:" + (r.bottom - r.top + 2) + "px";
            layer.appendChild(box);
        }
        document.documentElement.appendChild(layer);
    }

    // Scrolls so that the sentence starts a third down the view when any of
    // it lies outside the view.
    function bringIntoView(range) {
        var r = range.getBoundingClientRect();
        if (r.top >= 0 && r.bottom <= innerHeight)
            return;
        scrollBy(0, r.top - innerHeight / 3);
    }

    function mark(state, block, from, to) {
        var nodes = state.blocks[block];
        if (!nodes || nodes.length === 0)
            return false;
        var start = point(nodes, from);
        var end = point(nodes, to);
        if (!start.node.isConnected || !end.node.isConnected)
            return false;
        var range = document.createRange();
        range.setStart(start.node, start.offset);
        range.setEnd(end.node, end.offset);
        bringIntoView(range);
        drawBoxes(range);
        return true;
    }

    var state = window.__uchebnikReading;
    if (command === "begin")
        return begin(a, b, c, d);
    if (command === "clear") {
        clear();
        return true;
    }
    if (!state)
        return null;
    if (command === "more")
        return take(state, a);
    if (command === "mark")
        return mark(state, a, b, c);
    return null;
})
