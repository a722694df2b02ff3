#pragma once

class QWidget;

// Applies what a window's .ui file declares beyond Qt's own properties: its
// screen position (the dynamic property "formPosition") and, for a window
// with a fixed border, its fixed size and the dialog frame without minimise
// and maximise boxes.
class FormPlacement
{
public:
    enum Border { Sizeable, FixedDialog };
    static void apply(QWidget *form, Border border);
};
