/*
 * Builds a one-button bar whose button and cancel path meet in OnCancel, which only emits
 * finished; closing the bar is left to other code.
 */
#include "view/strips/CMapViewBar.h"

#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

CMapViewBar::CMapViewBar()
{
    ButtonRow& buttons = addButtonRow();
    m_back = buttons.add(Text::MapViewBarBack, Icon::MapViewBarBack, [this] { OnCancel(); });
    m_back->SetTooltipText(Text::MapViewBarBackTip);
    m_back->setCommitsField(false);
}

void CMapViewBar::Show()
{
    m_back->setFocus();
}

void CMapViewBar::OnCancel()
{
    emit finished();
}
