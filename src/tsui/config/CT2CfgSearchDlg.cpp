/*
 * Offers the search modes that the instrument supports and edits the window's ranges and centre
 * directly in the profile. After each change UpdateControls enables the rows that the mode uses.
 * Two buttons take the angles from the instrument instead: aim asks the user, measures and returns
 * the directions, from which the centre or the whole window is worked out.
 */
#include "tsui/config/CT2CfgSearchDlg.h"

#include "instrument/ts/T2.h"
#include "platform/geometry/Angles.h"
#include "tsui/config/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

namespace {

struct ModeText {
    SearchMode mode;
    TextId text;
};

// The order here is the order in the list; the constructor leaves out the modes that the
// instrument does not support.
constexpr ModeText kModes[] = {
    {SearchMode::Window, Text::SearchModeWindow},
    {SearchMode::PowerRight, Text::SearchModePowerRight},
    {SearchMode::PowerLeft, Text::SearchModePowerLeft},
    {SearchMode::PowerWindow, Text::SearchModePowerWindow},
    {SearchMode::RadioOnce, Text::SearchModeRadioOnce},
    {SearchMode::RadioPolled, Text::SearchModeRadioPolled},
    {SearchMode::Remote, Text::SearchModeRemote},
};

T2& driver()
{
    return T2::instance();
}

SearchWindow& record()
{
    return driver().GetTsProfile().search;
}

// Window has an extent but no centre of its own to edit; PowerWindow has both, so it is the one
// mode that enables all the angle rows.
bool hasRanges(SearchMode mode)
{
    return mode == SearchMode::Window || mode == SearchMode::PowerWindow;
}

bool hasCentre(SearchMode mode)
{
    return mode == SearchMode::PowerWindow;
}

} // namespace

CT2CfgSearchDlg::CT2CfgSearchDlg() : CZVDialog(Text::SearchWindowTitle, "search_settings.htm")
{
    useCloseButtonOnly();
    Form::Choices<int> modes;
    for (const ModeText& entry : kModes) {
        if (driver().HasSearchCapabilities(entry.mode))
            modes.push_back({entry.text, static_cast<int>(entry.mode)});
    }
    const bool anyMode = !modes.empty();
    // Without a supported mode the list holds one disabled entry. Storing None in the profile
    // makes UpdateControls disable the range, centre and automatic rows too.
    if (!anyMode) {
        modes.push_back({Text::SearchModeNone, 0});
        record().Mode = SearchMode::None;
    }
    m_mode = static_cast<int>(record().Mode);
    m_modeList = form().addChoice(Text::SearchMode, m_mode, modes);
    // A profile without a mode yet shows none chosen, and the model's modes are there to choose from.
    m_modeList->setEnabled(anyMode);

    SearchWindow& window = record();
    m_ranges << form().addAngle(Text::SearchRangeHorizontal, window.RangeHorz)
             << form().addAngle(Text::SearchRangeVertical, window.RangeVert);
    m_centre << form().addAngle(Text::SearchCentreHorizontal, window.CenterHorz)
             << form().addAngle(Text::SearchCentreZenith, window.CenterVert);
    m_auto = form().addCheck(Text::SearchAuto, window.Auto);
    ButtonRow* buttons = form().addButtons();
    // The buttons join the field lists, so that each is enabled and disabled together with the
    // angles it fills.
    m_centre << buttons->add(Text::SearchCentreFromInstrument, {}, [this] { centreFromInstrument(); });
    m_ranges << buttons->add(Text::SearchFromInstrument, {}, [this] { cornersFromInstrument(); });

    // The angles and the check box are bound to the profile's own fields. The mode is edited as an
    // int and has to be cast back before UpdateControls reads it from the profile.
    connect(&form(), &Form::changed, this, [this] {
        record().Mode = static_cast<SearchMode>(m_mode);
        UpdateControls();
    });
    UpdateControls();
}

void CT2CfgSearchDlg::UpdateControls()
{
    const SearchMode mode = record().Mode;
    for (QWidget* field : m_ranges)
        form().setRowEnabled(field, hasRanges(mode));
    for (QWidget* field : m_centre)
        form().setRowEnabled(field, hasCentre(mode));
    form().setRowEnabled(m_auto, mode != SearchMode::None);
    form().refresh();
}

// Returns nothing when the user declines or the measurement fails. The progress display is hidden
// in both outcomes of the measurement; after a failure the driver's last status is reset before
// the message appears.
std::optional<Shot> CT2CfgSearchDlg::aim(const Caption& question)
{
    if (!Prompt::yesNo(Text::SearchTitleBox, question))
        return std::nullopt;
    std::optional<Shot> shot = driver().Measure(MeasureKind::Angles);
    driver().HideProgress();
    if (!shot) {
        driver().SetLastStatus({});
        Prompt::message(Text::SearchTitleBox, Text::SearchNoAngles);
    }
    return shot;
}

void CT2CfgSearchDlg::centreFromInstrument()
{
    const std::optional<Shot> centre = aim(Text::SearchCentreQuestion);
    if (!centre)
        return;
    record().CenterHorz = centre->horizontal;
    record().CenterVert = centre->zenith;
    // The profile was changed behind the form's back, so the fields need this refresh to show the
    // new angles.
    UpdateControls();
}

// Both corners are measured before anything is stored, so declining or failing at the second
// leaves the old window whole.
void CT2CfgSearchDlg::cornersFromInstrument()
{
    std::optional<Shot> right = aim(Text::SearchFirstCorner);
    if (!right)
        return;
    const std::optional<Shot> left = aim(Text::SearchSecondCorner);
    if (!left)
        return;
    // The right-hand corner reads the larger direction, across north too.
    if (right->horizontal < left->horizontal)
        right->horizontal += kFullCircle;
    // In degrees, a right corner at 10 and a left one at 350 make the right 370: the range is 20
    // and the centre 360, which normang brings back to north. Without the added circle the range
    // would be -340 and the centre due south. Zenith angles need no such step, and the absolute
    // difference lets either corner be the upper one.
    SearchWindow& window = record();
    window.RangeHorz = right->horizontal - left->horizontal;
    window.CenterHorz = normang((right->horizontal + left->horizontal) * 0.5);
    window.RangeVert = std::abs(left->zenith - right->zenith);
    window.CenterVert = (right->zenith + left->zenith) * 0.5;
    UpdateControls();
}
