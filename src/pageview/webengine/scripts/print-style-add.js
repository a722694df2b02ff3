// Gives the page its print-only look while the print preview is open.
//
// Lets underlines in print run straight under the letters. An underline that
// skips the letters' descenders reaches the engine's PDF as a clip path for
// every gap, and drawing a sheet then costs one pass over the whole sheet per
// underlined line (a page of links took ten times longer to draw).
//
// Prints the book's own look: what the program adds to a page for the screen
// alone (a reading view's colours, a cursor) is marked data-screen-only. Its
// style sheets (<style>, <link>) are switched off until the preview closes,
// and its other elements are left out of the print.
//
// The rules apply to print only, in a sheet of their own beside the page's
// sheets; this script's world keeps it and the switched-off sheets for the
// removal.
(function () {
    if (window.printStyleSheet)
        return 0;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync('@media print { * { text-decoration-skip-ink: none !important; }'
        + ' [data-screen-only]:not(style):not(link) { display: none !important; } }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    window.printStyleSheet = sheet;
    window.screenOnlySheets = [];
    document.querySelectorAll('style[data-screen-only], link[data-screen-only]').forEach(function (element) {
        if (element.sheet && !element.sheet.disabled) {
            element.sheet.disabled = true;
            window.screenOnlySheets.push(element.sheet);
        }
    });
    return 0;
})();
