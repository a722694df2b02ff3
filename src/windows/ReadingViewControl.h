#pragma once

#include "ReadingChoice.h"

#include <QObject>
#include <QPalette>

class HtmlView;
class QAction;

// The reader's choice of the reading view, kept for the run and changed by
// the «Вид» menu's items: it puts the chosen look on the page view and the
// chosen colours on the program's windows.
class ReadingViewControl : public QObject
{
    Q_OBJECT
public:
    // The menu's items, in the order of their choices.
    struct Actions
    {
        QList<QAction *> colours; // Book, Warm, Dark, Contrast, BlackOnYellow
        QAction *textLarger = nullptr;
        QAction *textSmaller = nullptr;
        QAction *textNormal = nullptr;
        QList<QAction *> spacing; // Normal, Wide
        QList<QAction *> lineLength; // Normal, Short
    };

    explicit ReadingViewControl(const Actions &actions, QObject *parent = nullptr);

    const ReadingChoice &choice() const { return m_choice; }
    // Puts the choice on a page view, for its shown page and those to come.
    void applyTo(HtmlView *view) const;

signals:
    // The choice has changed and the windows' palette follows it.
    void changed();
    // The text size has changed to the given per cent.
    void textSizeChanged(int percent);

private:
    void choose(const ReadingChoice &choice);
    void setTextSize(int percent);
    void applyPalettes() const;

    ReadingChoice m_choice;
    // The windows' palette before any colours were chosen, and that of the
    // check boxes and radio buttons.
    QPalette m_standardPalette;
    QPalette m_standardIndicators;
};
