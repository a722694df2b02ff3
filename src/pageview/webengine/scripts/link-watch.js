// Keeps the address of the link the user last clicked, in a world of its own
// that the page's scripts can neither see nor change. Only the user's own
// click counts (Enter on a focused link is turned into one by the engine);
// a click elsewhere, and any press of a key or a mouse button, forgets it.
(function () {
    function linkAddress(event) {
        var path = event.composedPath();
        for (var i = 0; i < path.length; ++i) {
            var node = path[i];
            if (node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement)
                return node.hasAttribute('href') ? node.href : '';
            if (node instanceof SVGAElement) {
                var href = node.href.baseVal;
                return href ? new URL(href, document.baseURI).href : '';
            }
        }
        return '';
    }
    function forget(event) {
        if (event.isTrusted)
            window.textbookActivatedLink = null;
    }
    function remember(event) {
        if (event.isTrusted)
            window.textbookActivatedLink = { address: linkAddress(event), at: performance.now() };
    }
    window.addEventListener('keydown', forget, true);
    window.addEventListener('mousedown', forget, true);
    window.addEventListener('click', remember, true);
    window.addEventListener('auxclick', remember, true);
})();
