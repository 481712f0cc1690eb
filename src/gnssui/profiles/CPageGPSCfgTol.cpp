/*
 * Edits one tolerance mode of the current profile through an option tree tied to the mode's own
 * fields. Fill() builds the tree to suit the receiver model, leaves out rows the model does not
 * support, and remembers the rows that a failed check may point to. check() then tests the mode
 * itself, and OnOK() closes the page only when it reports nothing, otherwise moving the focus to
 * the row at fault.
 */
#include "gnssui/profiles/CPageGPSCfgTol.h"
#include "platform/base/Defined.h"
#include "platform/base/Strings.h"

#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "measure/averaging/texts.h"
#include "services/GnssBase.h"
#include "ui/form/Form.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/texts.h"

namespace {

using namespace GnssProfilePages;

// The order in which solutions are listed, deliberately not numeric: 64 comes before 32. Each
// number is one bit of the model's solutionClasses, so a value of 96 offers 64 and then 32.
constexpr int kSolutionOrder[] = {4,    8,    64,    32,    256,   512,    1024,  2048,
                                  4096, 8192, 16384, 32768, 65536, 131072, 262144};

QString solutionName(int solution)
{
    // The GNSS service supplies the names when it exists. The fixed texts below let the page work
    // without it, and a value they do not cover still gets a label, "Class" with its number.
    if (const GnssBase* gnss = GnssBase::find())
        return gnss->GetSolutionText(solution);
    switch (solution) {
    case Solution::Manual: return u"Manual"_s;
    case Solution::Autonomous: return u"Autonomous"_s;
    case Solution::Dgps: return u"DGPS"_s;
    case Solution::Sbas: return u"SBAS"_s;
    case Solution::RtkFloat: return u"RTK Float"_s;
    case Solution::RtkFixed: return u"RTK Fixed"_s;
    default: return u"Class %1"_s.arg(solution);
    }
}

} // namespace

// m_mode is a reference into the profile, so edits need no copying back. The index is clamped for
// the lookup, so a `mode` of 3 opens the third mode instead of reading past the array.
CPageGPSCfgTol::CPageGPSCfgTol(int mode)
    : CZVDialog(CLoadStr(Text::ToleranceModeTitle).arg(mode + 1), "Tolerance_Modes.htm"),
      m_mode(config().current.Tolerances.Modes[std::clamp(mode, 0, 2)])
{
    form().addText(Text::ModeName, m_mode.Description);
    m_tree = addContent<COptionTree>();
    SetButtonLayout(ButtonLayout::OkOnly);
    SetOkButton(Text::Ok, Icon::Accept);
    Fill();
}

void CPageGPSCfgTol::Fill()
{
    const G2ModelRow& row = config().model();
    COptionTree& tree = *m_tree;
    tree.DeleteAllItems();

    COptionTreeItem* realTime = tree.addCheck(nullptr, Text::RealTime, m_mode.RealTime);
    COptionTreeItemValue* epochs = tree.addInteger(realTime, Text::Epochs, m_mode.Observations);
    m_epochs = epochs;
    FormChoices<int> solutions;
    for (const int solution : kSolutionOrder) {
        if (row.solutionClasses & static_cast<quint32>(solution))
            solutions.push_back({solutionName(solution), solution});
    }
    tree.addChoice(realTime, Text::SolutionLabel, m_mode.Solution, solutions);
    // A model without an elevation mask gets no row. m_elevation then stays null, which makes
    // check() skip the range test for a value the user could not see or correct.
    COptionTreeItemValue* elevation =
        row.elevationMask == 1 ? tree.addInteger(realTime, Text::ElevationMask, m_mode.SVElevation) : nullptr;
    if (elevation)
        elevation->field().setUnit(u"°"_s);
    m_elevation = elevation;
    auto* pdop = tree.addValue(realTime, Text::Pdop, Quantity::Number, m_mode.PDOP);
    pdop->field().setDecimals(2);
    m_pdop = pdop;
    COptionTreeItemValue* satellites = tree.addInteger(realTime, Text::Satellites, m_mode.SVComputed);
    m_satellites = satellites;
    m_horizontal = tree.addValue(realTime, Text::StdDevHorizontal, Quantity::Metres, m_mode.StdDevHorz);
    m_vertical = tree.addValue(realTime, Text::StdDevVertical, Quantity::Metres, m_mode.StdDevVert);
    // The limit is kept in whole seconds: a typed fraction is dropped, not rounded away only on screen.
    m_correctionAge = defined(m_mode.CorrectionAge) ? static_cast<int>(m_mode.CorrectionAge) : 0;
    // The tree row edits an int, so m_correctionAge stands between it and the profile. Writing it
    // back here keeps the two equal even if nothing is edited: 5.7 becomes 5, and an undefined age
    // becomes 0.
    m_mode.CorrectionAge = m_correctionAge;
    auto* correctionAge = tree.addInteger(realTime, Text::CorrectionAge, m_correctionAge);
    correctionAge->field().setUnit(u"s"_s);
    // The numbers take what their text begins with; OK then tells what is out of range.
    for (COptionTreeItemValue* item : {epochs, elevation, pdop, satellites, correctionAge}) {
        if (item)
            item->field().setReadsLeadingNumber();
    }

    COptionTreeItem* postProcess = nullptr;
    // Cleared because Fill() has deleted the old rows. It stays null for a model that cannot
    // post-process, and check() then skips the start rule.
    m_use = nullptr;
    if (row.rawFormats != 0 && row.postProcessing == 1) {
        postProcess = tree.addCheck(nullptr, Text::PostProcess, m_mode.PostProcess);
        m_use = tree.addChoice(postProcess, Text::PPUse, m_mode.PPUsage,
                               {{Text::PPAlways, 0}, {Text::PPAutoStart, 1}, {Text::PPManualStart, 2}});
        const std::pair<TextId, int*> times[] = {{Text::PPTime4, &m_mode.PPTime4SV},
                                                 {Text::PPTime5, &m_mode.PPTime5SV},
                                                 {Text::PPTime6, &m_mode.PPTime6SV},
                                                 {Text::PPTime7, &m_mode.PPTime7SV},
                                                 {Text::PPTime8, &m_mode.PPTime8SV}};
        // Each time may run from 0 to 24 * 60 = 1440 minutes, which is one day.
        for (const auto& [label, minutes] : times)
            tree.addInteger(postProcess, CLoadStr(Text::PPMinutes).arg(CLoadStr(label)), *minutes, 0, 24 * 60)
                ->field()
                .setReadsLeadingNumber();
    }
    COptionTreeItem* options = tree.addCategory(Text::Options);
    tree.addCheck(options, Text::Override, m_mode.Override);
    tree.addCheck(options, Text::AutoStatistics, m_mode.AutoStatistics);
    tree.addCheck(options, Text::AutoStore, m_mode.AutoStore);
    tree.ExpandAllItems();
    // The handler captures the rows just built, so it has to be set again whenever the tree is
    // rebuilt. It carries the correction age back to the profile and hides the rows under a
    // switched-off heading; hiding a row leaves its value as it is.
    tree.onChange([this, realTime, postProcess] {
        m_mode.CorrectionAge = m_correctionAge;
        for (COptionTreeItem* child : realTime->childItems())
            child->setVisible(m_mode.RealTime);
        if (postProcess) {
            for (COptionTreeItem* child : postProcess->childItems())
                child->setVisible(m_mode.PostProcess);
        }
    });
}

std::pair<Caption, COptionTreeItem*> CPageGPSCfgTol::check() const
{
    const structToleranceG2& m = m_mode;
    std::pair<Caption, COptionTreeItem*> failure;
    // Each failure overwrites the one before, so the order of the calls sets the priority. With a
    // PDOP of 0.5 and 0 epochs, the user is told about the epochs.
    const auto fails = [&](bool failed, TextId message, COptionTreeItem* row) {
        if (failed)
            failure = {message, row};
    };
    fails(!m.RealTime && !m.PostProcess, Text::NeitherRealTimeNorPostProcess, nullptr);
    fails(m_elevation && (m.SVElevation < 0 || m.SVElevation > 89), Text::ElevationMaskRange, m_elevation);
    fails(m.PDOP < 1.0, Text::PdopTooSmall, m_pdop);
    fails(m.SVComputed < 3, Text::TooFewSatellites, m_satellites);
    // Written as "not greater than" so that NaN fails too; a test for <= 0 would let it through.
    fails(!(m.StdDevHorz > 0), Text::StdDevHorizontalZero, m_horizontal);
    fails(!(m.StdDevVert > 0), Text::StdDevVerticalZero, m_vertical);
    fails(m.Observations < 1, Text::TooFewEpochs, m_epochs);
    // Usage 0 works without real time, while 1 and 2 start post-processing from it and so need it
    // switched on.
    fails(m_use && m.PPUsage != 0 && !m.RealTime, Text::StartNeedsRealTime, m_use);
    return failure;
}

void CPageGPSCfgTol::OnOK()
{
    const auto [message, row] = check();
    // The message decides, not the row: having neither real time nor post-processing is a failure
    // without a row.
    if (message.isEmpty())
        return CZVDialog::OnOK();
    showMessage(message);
    if (row)
        m_tree->SetFocusedItem(row);
}
