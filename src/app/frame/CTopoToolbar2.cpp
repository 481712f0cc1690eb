/*
 * Builds a single row of buttons, two of which act as switches. Tapping a switch makes the main
 * frame work out its strips again through ShowToolbarMode(), and the two getters report the check
 * marks that were set.
 */
#include "app/frame/CTopoToolbar2.h"

#include "app/frame/icons.h"
#include "app/frame/texts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/Product.h"
#include "ui/controls/ButtonRow.h"

#include <QBoxLayout>

CTopoToolbar2::CTopoToolbar2()
{
    auto* buttons = new ButtonRow;
    rows().addWidget(buttons);
    buttons->add(Text::MiniFullStrip, Icon::MiniFullStrip, [this] { OnCancel(); });
    buttons
        ->add(GetProductName() + CLoadStr(Text::MiniMenuSuffix), {},
              [] { CTYBaseApp::instance().RunTool(Tool::MainMenu); })
        ->setLook(CBtn::Look::Primary);

    const auto rearrange = [] { CTYBaseMainFrame::instance().ShowToolbarMode(); };
    m_viewControl = buttons->add(Text::MiniViewControls, {}, rearrange);
    m_instrument = buttons->add(Text::MiniInstrument, {}, rearrange);
    // Both switches start checked, so the getters return true from the start, in line with the
    // defaults in StripConditions.
    m_viewControl->SetCheck(true);
    m_instrument->SetCheck(true);
}

bool CTopoToolbar2::wantsViewControl() const
{
    return m_viewControl->GetCheck();
}

bool CTopoToolbar2::wantsInstrumentStrip() const
{
    return m_instrument->GetCheck();
}
