// Tells whether an address is the one of the link the user has just clicked,
// and then forgets that link: one click opens its address once. The file is
// one function expression, called with the address.
(function (address) {
    var link = window.textbookActivatedLink;
    var wanted;
    try {
        wanted = new URL(address).href;
    } catch (e) {
        return false;
    }
    if (!link || link.address !== wanted || performance.now() - link.at > 3000)
        return false;
    window.textbookActivatedLink = null;
    return true;
})
