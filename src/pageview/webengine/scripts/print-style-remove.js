// Takes the print's own look (print-style-add.js) off the page again: the
// print's sheet goes, the screen's sheets come back, the marks are shown
// again (print-marks.js), and the page's own sheets stay as they are.
(function () {
    const sheet = window.printStyleSheet;
    if (!sheet)
        return 0;
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (other) {
        return other !== sheet;
    });
    window.screenOnlySheets.forEach(function (screenSheet) {
        screenSheet.disabled = false;
    });
    if (window.printMarkColours) {
        window.printMarkColours.forEach(function (colour, element) {
            element.style.backgroundColor = colour;
        });
    }
    delete window.printStyleSheet;
    delete window.screenOnlySheets;
    delete window.printMarkColours;
    return 0;
})();
