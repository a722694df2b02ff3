// Marks every word of the page whose folded form (lower case, «е» for «ё»)
// is one of the forms given, with the yellow background of the highlight
// command, on the innermost element that holds it, and scrolls to the first.
// `forms` is set before this script runs; its value is the number of marks.
var wanted = new Set(forms);
if (wanted.size === 0 || !document.body) return 0;
var word = /(?:[\p{L}\p{N}\p{M}\u00AD]|(?<=\p{N})[.,](?=\p{N}))+/gu;
function fold(w) { return w.toLowerCase().replace(/ё/g, 'е').replace(/[\p{M}\u00AD]/gu, ''); }
var hidden = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TEXTAREA: 1, TITLE: 1 };
var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
    acceptNode: function (node) {
        var parent = node.parentElement;
        return parent && !hidden[parent.tagName] ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_REJECT;
    }
});
var marked = [];
var seen = new Set();
for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    var owner = node.parentElement;
    if (seen.has(owner)) continue;
    var found = node.data.match(word);
    if (!found || !found.some(function (w) { return wanted.has(fold(w)); })) continue;
    if (owner.getClientRects().length === 0) continue;
    seen.add(owner);
    marked.push(owner);
}
// The element's own background stays beside the mark, for a print without marks.
marked.forEach(function (e) {
    if (!e.hasAttribute('data-print-mark')) e.setAttribute('data-print-mark', e.style.backgroundColor);
    e.style.backgroundColor = '#FFFF00';
});
if (marked.length > 0) marked[0].scrollIntoView(true);
return marked.length;
