// Shows or hides the marks on the page for the print: one function
// expression, called with true to print them and false to leave them out.
// A mark is an element whose background the program coloured; its
// data-print-mark attribute holds the element's own background from before
// (empty when it had none of its own). This script's world keeps the marks'
// colours for showing them again and for print-style-remove.js.
(function (shown) {
    if (!window.printMarkColours)
        window.printMarkColours = new Map();
    const colours = window.printMarkColours;
    document.querySelectorAll('[data-print-mark]').forEach(function (element) {
        if (!colours.has(element))
            colours.set(element, element.style.backgroundColor);
        element.style.backgroundColor = shown ? colours.get(element) : element.getAttribute('data-print-mark');
    });
    return 0;
})
