/*
 * Turns the menu's items into changes of one stored reading choice. A handler copies the current
 * choice, alters one field and passes the copy to choose(), which stores it, recolours the
 * application if the colours differ and emits changed(). Page views are not touched on that path:
 * applyTo() has to be called to put the stored choice on a view as CSS.
 */
#include "ReadingViewControl.h"

#include "HtmlView.h"
#include "ReadingPalette.h"
#include "ReadingStyle.h"
#include "TextSizeSteps.h"

#include <QAction>
#include <QApplication>

ReadingViewControl::ReadingViewControl(const Actions &actions, QObject *parent)
    : QObject(parent)
    , m_standardPalette(QApplication::palette())
    , m_standardIndicators(QApplication::palette("QCheckBox"))
{
    // An item's place in its list is cast straight to the enum, so item 2 selects the value 2. The
    // order of each of the three lists must match its enum.
    for (int i = 0; i < actions.colours.size(); ++i) {
        connect(actions.colours.at(i), &QAction::triggered, this, [this, i] {
            ReadingChoice next = m_choice;
            next.colours = static_cast<ReadingChoice::Colours>(i);
            choose(next);
        });
    }
    for (int i = 0; i < actions.spacing.size(); ++i) {
        connect(actions.spacing.at(i), &QAction::triggered, this, [this, i] {
            ReadingChoice next = m_choice;
            next.spacing = static_cast<ReadingChoice::Spacing>(i);
            choose(next);
        });
    }
    for (int i = 0; i < actions.lineLength.size(); ++i) {
        connect(actions.lineLength.at(i), &QAction::triggered, this, [this, i] {
            ReadingChoice next = m_choice;
            next.lineLength = static_cast<ReadingChoice::LineLength>(i);
            choose(next);
        });
    }
    connect(actions.textLarger, &QAction::triggered, this,
            [this] { setTextSize(TextSizeSteps::larger(m_choice.textPercent)); });
    connect(actions.textSmaller, &QAction::triggered, this,
            [this] { setTextSize(TextSizeSteps::smaller(m_choice.textPercent)); });
    connect(actions.textNormal, &QAction::triggered, this, [this] { setTextSize(TextSizeSteps::Normal); });
}

void ReadingViewControl::applyTo(HtmlView *view) const
{
    view->setReadingStyle(ReadingStyle::css(m_choice));
}

void ReadingViewControl::setTextSize(int percent)
{
    ReadingChoice next = m_choice;
    next.textPercent = percent;
    choose(next);
    // Sent after changed(), which choose() has emitted by now, and also when the size is the same
    // as before.
    emit textSizeChanged(percent);
}

void ReadingViewControl::choose(const ReadingChoice &choice)
{
    // Compared before m_choice is overwritten; a change of size or spacing alone then skips the
    // application-wide palette update.
    const bool coloursChange = choice.colours != m_choice.colours;
    m_choice = choice;
    if (coloursChange)
        applyPalettes();
    emit changed();
}

// The check boxes' and radio buttons' palettes are the application's for
// their classes, so those made later take them too.
void ReadingViewControl::applyPalettes() const
{
    // Derived from the palettes saved in the constructor, not the current ones, so successive
    // colour choices do not build on each other.
    QApplication::setPalette(ReadingPalette::of(m_choice.colours, m_standardPalette));
    const QPalette indicators = ReadingPalette::ofIndicators(m_choice.colours, m_standardIndicators);
    for (const char *buttonClass : {"QCheckBox", "QRadioButton"})
        QApplication::setPalette(indicators, buttonClass);
}
