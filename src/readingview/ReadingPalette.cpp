#include "ReadingPalette.h"

#include "ReadingColours.h"

QPalette ReadingPalette::of(ReadingChoice::Colours choice, const QPalette &standard)
{
    const ReadingColours colours = ReadingColours::of(choice);
    if (!colours.text.isValid())
        return standard;
    QPalette palette(colours.text, colours.background);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? colours.disabledText : colours.text;
        palette.setColor(group, QPalette::Window, colours.background);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, colours.background);
        palette.setColor(group, QPalette::AlternateBase, colours.button);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, colours.button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, colours.markText);
        palette.setColor(group, QPalette::PlaceholderText, colours.disabledText);
        palette.setColor(group, QPalette::ToolTipBase, colours.background);
        palette.setColor(group, QPalette::ToolTipText, colours.text);
        palette.setColor(group, QPalette::Highlight, colours.selection);
        palette.setColor(group, QPalette::HighlightedText, colours.selectionText);
        palette.setColor(group, QPalette::Link, colours.link);
        palette.setColor(group, QPalette::LinkVisited, colours.visited);
        // The frames' and bevels' shades: the border colour for the lines.
        palette.setColor(group, QPalette::Light, colours.button);
        palette.setColor(group, QPalette::Midlight, colours.button);
        palette.setColor(group, QPalette::Mid, colours.border);
        palette.setColor(group, QPalette::Dark, colours.border);
        palette.setColor(group, QPalette::Shadow, colours.border);
    }
    return palette;
}

// The style draws an indicator's frame a shade darker than the button's own
// Window colour, which on the dark backgrounds is all but the window's: the
// buttons' Window is a shade lighter than the border colour instead, so the
// frame comes out about the border colour. Buttons fill no background of
// their own, so the window behind keeps the chosen background.
QPalette ReadingPalette::ofIndicators(ReadingChoice::Colours choice, const QPalette &standard)
{
    QPalette palette = of(choice, standard);
    const ReadingColours colours = ReadingColours::of(choice);
    if (!colours.border.isValid())
        return palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, colours.border.lighter(140));
    return palette;
}
