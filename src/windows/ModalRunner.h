#pragma once

class QWidget;

// Shows a window modally: every other window of the program is disabled
// (but keeps redrawing) until this one is hidden. The window is hidden, not
// destroyed, when it closes, and keeps its state for the next showing.
class ModalRunner
{
public:
    static void showModal(QWidget *window);
};
