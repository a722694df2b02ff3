// Lets underlines in print run straight under the letters. An underline that
// skips the letters' descenders reaches the engine's PDF as a clip path for
// every gap, and drawing a sheet then costs one pass over the whole sheet per
// underlined line (a page of links took ten times longer to draw). The rule
// applies to print only, in a sheet of its own beside the page's sheets;
// this script's world keeps it for the removal.
(function () {
    if (window.printStyleSheet)
        return 0;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync('@media print { * { text-decoration-skip-ink: none !important; } }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    window.printStyleSheet = sheet;
    return 0;
})();
