/*
 * Wraps a single ColourGrid in a dialog and reads the choice from it on demand, so no second copy
 * can get out of step.
 */
#include "ui/colours/CDlgKeyPadColor.h"

#include "platform/scene/CadPalette.h"
#include "ui/colours/ColourGrid.h"
#include "ui/colours/ColourPalette.h"
#include "ui/colours/texts.h"
#include "ui/texts.h"

CDlgKeyPadColor::CDlgKeyPadColor() : CZVDialog(Text::KeypadColourTitle), m_grid(addContent<ColourGrid>())
{
    SetCancelButton(Text::CancelEdit);
    setHeaderIcon(HeaderIcon::Keypad, false);
    // Preselected, so colourIndex has a valid row even before the first tap.
    m_grid->setColourIndex(CadColour::Red);
}

int CDlgKeyPadColor::colourIndex() const
{
    return m_grid->colourIndex();
}

QColor CDlgKeyPadColor::colour() const
{
    return ColourPalette::colour(colourIndex());
}
