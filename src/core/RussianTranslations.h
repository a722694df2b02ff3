#pragma once

// Qt's own texts in Russian: the file, print and preview dialogs, the standard
// buttons and the page view's menus, from the translations installed with Qt.
class RussianTranslations
{
public:
    // Installs them into the running application, once; a missing catalogue
    // leaves that part of Qt in English and is no error.
    static void install();
};
