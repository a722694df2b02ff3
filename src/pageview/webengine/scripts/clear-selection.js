// Removes the page's text selection, which the engine leaves on the last
// match of a finished search.
window.getSelection().removeAllRanges();
