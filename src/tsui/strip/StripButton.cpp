/*
 * Builds a button whose Ignored width policy lets the row's layout set its width, however long the
 * caption is.
 */
#include "tsui/strip/StripButton.h"

CBtn* stripButton(QWidget* parent, const Caption& caption, IconId icon, const Caption& tip)
{
    auto* button = new CBtn(caption, icon, parent);
    button->SetAlign(CBtn::Align::IconAbove);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (!tip.isEmpty())
        button->SetTooltipText(tip);
    return button;
}
