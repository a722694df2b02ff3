#pragma once

#include <QString>

// The program's modal boxes, all captioned with the application title.
class MessageBoxes
{
public:
    // One fixed text, no icon, one OK button, centred on the screen; Enter,
    // Space and Esc close it.
    static void showMessage(const QString &text);
    // An error: error icon, one OK button, the error's text.
    static void showError(const QString &message);
    // A question with Yes (the default) and No (Esc); true for Yes.
    static bool confirm(const QString &text, const QString &caption);
};
