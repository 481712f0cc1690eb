/*
 * Edits the receiver's GLONASS bias setting through a form bound to m_bias. Opening fills that
 * structure from the driver and refreshes the form, changes only decide which rows are visible,
 * and OK sends the structure back.
 */
#include "gnssui/glonass/CGPSDlgGlonassBias.h"

#include "gnss/G2.h"
#include "gnssui/glonass/texts.h"
#include "gnssui/profiles/texts.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"

namespace {

constexpr int kOff = 0;
// A value of the make list, not of the mode.
constexpr int kManual = 1;
constexpr int kValueDecimals = 4;

} // namespace

CGPSDlgGlonassBias::CGPSDlgGlonassBias(G2& manager)
    : CZVDialog(Text::GlonassBiasTitle, "gps_glonass_bias.htm"), m_manager(manager)
{
    Form& f = form();
    m_mode =
        f.addChoice(Text::GlonassBiasMode, m_bias.mode,
                    {{Text::GlonassBiasOn, 1}, {Text::GlonassBiasAuto, 2}, {Text::GlonassBiasOff, kOff}});
    m_make = f.addChoice(Text::GlonassBiasMake, m_bias.make,
                         {{Text::GlonassBiasUnknown, 0},
                          {Text::GlonassBiasManual, kManual},
                          {QStringLiteral("Tirvan"), 2},
                          {QStringLiteral("Novatel"), 3},
                          {QStringLiteral("Trimble"), 4},
                          {QStringLiteral("Javad"), 5},
                          {QStringLiteral("Varnet"), 6},
                          {QStringLiteral("Leica"), 7}});
    m_value = f.addNumber(Text::GlonassBiasValue, m_bias.value, kValueDecimals);
    f.onChange([this] { UpdateControls(); });
}

void CGPSDlgGlonassBias::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkOnly);
    G2Base* driver = m_manager.driver();
    // Without a driver or a readable setting there is nothing to edit, so the reason is told and
    // the dialog ends as cancelled.
    if (!driver || !driver->GetThirdPartyGlonass(m_bias)) {
        showMessage(driver ? Text::GlonassBiasUnreadable : Text::NoReceiverConnected);
        EndDialog(DialogResult::Cancel);
        return;
    }
    form().refresh();
}

// With mode 1 and make 1 both rows show; with mode 2 and make 3 only the make does; mode 0 hides
// both.
void CGPSDlgGlonassBias::UpdateControls()
{
    form().setRowVisible(m_make, m_bias.mode != kOff);
    form().setRowVisible(m_value, m_bias.mode != kOff && m_bias.make == kManual);
}

void CGPSDlgGlonassBias::OnOK()
{
    G2Base* driver = m_manager.driver();
    // A missing driver counts as a refusal, and the dialog closes after the message.
    if (!driver || !driver->SetThirdPartyGlonass(m_bias))
        showMessage(Text::GlonassBiasRefused);
    CZVDialog::OnOK();
}
