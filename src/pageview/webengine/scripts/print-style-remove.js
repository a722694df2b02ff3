// Takes the print's own sheet (print-style-add.js) off the page again and
// leaves the page's sheets as they are.
(function () {
    const sheet = window.printStyleSheet;
    if (!sheet)
        return 0;
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (other) {
        return other !== sheet;
    });
    delete window.printStyleSheet;
    return 0;
})();
