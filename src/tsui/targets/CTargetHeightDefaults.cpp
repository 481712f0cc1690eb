/*
 * Edits copies of the three default heights and the prism offset flag, and writes them back only
 * in OnOK, so leaving the dialog any other way changes no setting. The copies are loaded before
 * the fields are added, because the form works on those members directly.
 */
#include "tsui/targets/CTargetHeightDefaults.h"

#include "instrument/ts/T2.h"
#include "services/ProgramSettings.h"
#include "tsui/targets/texts.h"
#include "ui/form/Form.h"

namespace {

// Families numbered 1 to 4 get their own page. The constructor leaves out the offset box for the
// same range, so the two tests belong together.
const char* helpPage(TargetFamily family)
{
    const int number = static_cast<int>(family);
    return number >= 1 && number <= 4 ? "Screen-Default-Settings-LGS.htm" : "Screen-Default-Settings.htm";
}

} // namespace

CTargetHeightDefaults::CTargetHeightDefaults()
    : CZVDialog(Text::TargetHeightDefaults, helpPage(T2::instance().GetTargetFamily()))
{
    const ProgramSettings& settings = ProgramSettings::instance();
    T2& driver = T2::instance();
    const TargetFamily family = driver.GetTargetFamily();
    m_prism = settings.heightPrism;
    m_reflectorless = settings.heightRL;
    m_temporary = settings.heightTemp;
    // For the generic family this carries the profile's flag even when the box is hidden, as with
    // a 3D Disto, so OK then writes the flag back unchanged.
    m_applyOffsets = family == TargetFamily::Generic && driver.GetTsProfile().applyPrismOffsets;

    // A height that cannot be read is told under the one caption of the three.
    form()
        .addValue(Text::TargetPrismHeight, Quantity::Metres, m_prism)
        ->setRefusalCaption(Text::TargetHeightRefused)
        ->setEnabled(!driver.Is3DDistoSelected());
    form()
        .addValue(Text::TargetReflectorlessHeight, Quantity::Metres, m_reflectorless)
        ->setRefusalCaption(Text::TargetHeightRefused);
    form()
        .addValue(Text::TargetTemporaryHeight, Quantity::Metres, m_temporary)
        ->setRefusalCaption(Text::TargetHeightRefused);
    const int number = static_cast<int>(family);
    if (!(number >= 1 && number <= 4) && !driver.Is3DDistoSelected())
        form().addCheck(Text::TargetApplyPrismOffset, m_applyOffsets);
}

void CTargetHeightDefaults::OnOK()
{
    ProgramSettings& settings = ProgramSettings::instance();
    settings.heightPrism = m_prism;
    settings.heightRL = m_reflectorless;
    settings.heightTemp = m_temporary;
    // Another family than the generic one clears the flag unless the box, where shown, was checked.
    T2::instance().GetTsProfile().applyPrismOffsets = m_applyOffsets;
    CZVDialog::OnOK();
}
