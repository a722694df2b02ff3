// Shows the page in the reader's chosen view: a style sheet of the view's
// own, adopted by the document after the page's own sheets, its rules for the
// screen only. Called with the sheet's text when each document is created and
// again on the shown document when the choice changes; an empty text takes
// the sheet off. This world keeps the sheet, so a change replaces its rules
// in place, with no frame drawn in the page's own look between.
(function (css) {
    var sheet = window.readingStyleSheet;
    function adopted() {
        return document.adoptedStyleSheets.indexOf(sheet) >= 0;
    }
    function adopt() {
        if (!adopted())
            document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    }
    // Declarations of a page's own style attributes marked important outweigh
    // any sheet's; they keep their values, unmarked.
    var overruled = ['color', 'background', 'background-color', 'background-image', 'border-color',
                     'font-size', 'line-height', 'letter-spacing', 'word-spacing', 'max-width', 'white-space'];
    function unmarkImportant() {
        if (!window.readingStyleSheet || !adopted())
            return;
        document.querySelectorAll('[style*="important"]').forEach(function (element) {
            overruled.forEach(function (name) {
                if (element.style.getPropertyPriority(name) === 'important')
                    element.style.setProperty(name, element.style.getPropertyValue(name));
            });
        });
    }
    if (!css) {
        if (sheet && adopted())
            document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (other) {
                return other !== sheet;
            });
        return 0;
    }
    if (!sheet) {
        sheet = new CSSStyleSheet();
        window.readingStyleSheet = sheet;
        // A page's script that sets the document's adopted sheets drops the
        // view's: it is adopted again once the page is parsed and loaded.
        document.addEventListener('DOMContentLoaded', function () {
            adopt();
            unmarkImportant();
        });
        window.addEventListener('load', function () {
            adopt();
            unmarkImportant();
        });
    }
    sheet.replaceSync(css);
    adopt();
    if (document.readyState !== 'loading')
        unmarkImportant();
    return 0;
})
