/*
 * Manages which target is in force on each side, its height and offset, and its selection on the
 * instrument. The selection lives as an index in the list and is copied to and from the profile,
 * or the program settings for the demo instrument. push() turns the current target into the
 * commands of the instrument's family and sends them in order. For families that take no target,
 * correctedDistance() adds the offset instead, so a prism constant is applied either by the
 * instrument or here.
 */
#include "instrument/ts/TsTargets.h"

#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/texts.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"

namespace {

using Requests = std::vector<TsRequest>;

// Both ends belong to the range, so modes 2 and 3 are the reflectorless ones.
constexpr int kFirstFlintaReflectorlessMode = 2;
constexpr int kLastFlintaReflectorlessMode = 3;

bool isDemo()
{
    return ProgramSettings::instance().instrumentType == InstrumentType::TotalStationDemo;
}

/// These families have their constant added by the program.
bool takesNoTarget(TargetFamily family)
{
    return family == TargetFamily::Generic || family == TargetFamily::Gsi;
}

TargetSide sideOf(TargetSource source)
{
    // Every source but Backsight falls to the foresight side, so callers must deal with Temporary
    // and InstrumentHeight first.
    return source == TargetSource::Backsight ? TargetSide::Backsight : TargetSide::Foresight;
}

QByteArray quotedName(const CTarget& target)
{
    // Defining and selecting a named prism both use this form, so that the two names agree.
    return '"' + target.Name.toLatin1() + '"';
}

QByteArray prismDefinition(const CTarget& target, int decimals)
{
    // The constant is kept in millimetres and sent in metres: -34.4 becomes -0.034 with three
    // decimals and -0.0344 with four.
    return quotedName(target) + formatCommand(",%.*f,%d,\"Vantrel\"", decimals, target.PrismConstant / 1000,
                                              target.GetReflectorCode());
}

Requests geoComRequests(const CTarget& target, TargetFamily family)
{
    using namespace GeoCom;
    const QByteArray number = QByteArray::number(target.Define);
    const QByteArray select = geoComRequest(SetPrismType, number);
    // A numbered user prism must be defined under its number before that number can be selected.
    if (family == TargetFamily::Tps1100 && target.isNumberedUserPrism()) {
        return {{.command = geoComRequest(DefineNumberedPrism, number + ',' + prismDefinition(target, 3)),
                 .text = Text::TsDefiningUserTarget},
                {.command = select, .text = Text::TsSettingUserTarget}};
    }
    // A prism that needs no definition is selected by number alone. Outside Tps1100, the
    // manufacturer Generic marks a prism that the user defined.
    if (family == TargetFamily::Tps1100 || target.Manufacturer != TargetFamily::Generic)
        return {{.command = select, .text = Text::TsSettingDefaultTarget}};
    // Other families know a user's prism by name: it is defined first and then selected by that
    // same name.
    return {{.command = geoComRequest(DefineNamedPrism, prismDefinition(target, 4)),
             .text = Text::TsSettingUserTarget},
            {.command = geoComRequest(SelectNamedPrism,
                                      QByteArray::number(CTarget::kUserPrism) + ',' + quotedName(target)),
             .text = Text::TsSelectingTarget}};
}

Requests flintaRequests(const CTarget& target, int edmMode)
{
    // Without a reflector there is no prism to set; push() then has nothing to send and reports no
    // error.
    if (edmMode >= kFirstFlintaReflectorlessMode && edmMode <= kLastFlintaReflectorlessMode)
        return {};
    if (target.Manufacturer != TargetFamily::Generic)
        return {{.command = formatCommand("set/prism_type/%d\r\n", target.Define),
                 .text = Text::TsSettingDefaultTarget}};
    // Type 0 is selected before the constant is sent. The constant goes out in millimetres with
    // one decimal, not in metres as for GeoCOM.
    return {{.command = "set/prism_type/0\r\n", .text = Text::TsSelectingTarget},
            {.command = formatCommand("set/prism_cons/%.1f\r\n", target.PrismConstant),
             .text = Text::TsSettingUserTarget}};
}

Requests pellamRequests(const CTarget& target, const QByteArray& closing)
{
    // This command takes whole millimetres, so -34.4 is sent as -34.
    const QByteArray settings =
        formatCommand("/B 0,0,0,%ld,0,0,0,0,0,0,0,0\r\n", std::lround(target.PrismConstant));
    // Three commands travel as one request, and the reply to /B decides its result.
    return {
        {.command = "*ST0\r\n" + settings + closing, .text = Text::TsSettingDefaultTarget, .deciding = "/B"}};
}

} // namespace

CTarget& TsTargets::current(TargetSide which)
{
    CTarget& target = list.GetCurrentTarget(which);
    // The target's EDM mode is made to suit the connected model before anyone sees it. The
    // reference points into the list, so it must not be kept across replace().
    target.EnsureEdmMode(row());
    return target;
}

void TsTargets::takeFromProfile()
{
    list.setCurrentIndex(TargetSide::Foresight, profile().foresightIndex);
    list.setCurrentIndex(TargetSide::Backsight, profile().backsightIndex);
}

void TsTargets::SyncCurrentTargets()
{
    // The demo keeps its selection in the program settings, leaving that of the profile untouched.
    if (!isDemo())
        return takeFromProfile();
    list.setCurrentIndex(TargetSide::Foresight, ProgramSettings::instance().currentForesightIndex);
    list.setCurrentIndex(TargetSide::Backsight, ProgramSettings::instance().currentBacksightIndex);
}

void TsTargets::StoreCurrentTargets()
{
    ProgramSettings& settings = ProgramSettings::instance();
    (isDemo() ? settings.currentForesightIndex : profile().foresightIndex) =
        list.currentIndex(TargetSide::Foresight);
    (isDemo() ? settings.currentBacksightIndex : profile().backsightIndex) =
        list.currentIndex(TargetSide::Backsight);
}

void TsTargets::replace(const CTargetCollection& edited)
{
    // The old list is kept until the end of the method, because the stored indices can only be
    // understood through it.
    const CTargetCollection earlier = std::exchange(list, edited.withDefaultsRestored());
    const auto follow = [&](int& foresight, int& backsight, ModelCode model) {
        const int first = list.GetFirstTargetIndex(TsModelTable::targetFamily(model));
        // Finds the new position of the target that the index meant. If index 4 meant a target
        // that now stands at 3, the index becomes 3; if the target is gone, the first one for the
        // model's family is taken.
        foresight = list.positionOf(earlier, foresight).value_or(first);
        backsight = list.positionOf(earlier, backsight).value_or(first);
    };
    for (CProfileT2& stored : parts().profiles.tsProfiles())
        follow(stored.foresightIndex, stored.backsightIndex, stored.Model);
    // The profile in force is followed separately from the stored ones.
    follow(profile().foresightIndex, profile().backsightIndex, profile().Model);
    ProgramSettings& settings = ProgramSettings::instance();
    follow(settings.currentForesightIndex, settings.currentBacksightIndex, TsModel::Manual);
    // Comes last, so the selection that the new list carries overrides the followed indices of the
    // profile in force, or of the demo.
    StoreCurrentTargets();
}

double TsTargets::height(TargetSource of) const
{
    if (of == TargetSource::InstrumentHeight)
        return m_instrumentHeight;
    // With auto-location on, the locator's height for its present mode replaces that of the
    // target, Temporary included.
    if (driver().IsAutoLocationOn()) {
        const CTH_Data& locator = driver().GetCurrentProfile().locator;
        return locator.GetHeight(locator.GetMode());
    }
    return of == TargetSource::Temporary ? profile().temporaryHeight
                                         : list.GetCurrentTarget(sideOf(of)).Height;
}

void TsTargets::setHeight(double metres, TargetSource of)
{
    CTH_Data& locator = driver().GetCurrentProfile().locator;
    // The order of the cases matches height(), so a height that was set is the one read back.
    if (of == TargetSource::InstrumentHeight)
        m_instrumentHeight = metres;
    else if (driver().IsAutoLocationOn())
        locator.SetHeight(locator.GetMode(), metres);
    else if (of == TargetSource::Temporary)
        profile().temporaryHeight = metres;
    else
        list.GetCurrentTarget(sideOf(of)).Height = metres;
}

double TsTargets::prismOffset() const
{
    if (isDemo())
        return 0;
    // Reflectorless modes have an offset of their own, whichever side is in force.
    if (driver().IsReflectorlessMode(driver().GetEdmModeIndex()))
        return profile().reflectorlessOffset;
    return side == TargetSide::Foresight ? profile().foresightPrismOffset : profile().backsightPrismOffset;
}

double TsTargets::correctedDistance(double metres) const
{
    // An undefined distance must stay so; adding an offset to it could make it look like a
    // reading.
    if (!defined(metres))
        return kUndefined;
    // The offset is added in metres, before the conversion: 25.000 with an offset of -0.034 gives
    // 24.966. Other families already apply the constant themselves.
    return GetUtility().fromMetres(metres + (takesNoTarget(driver().GetTargetFamily()) ? prismOffset() : 0));
}

TsOutcome TsTargets::push(CProgressWnd* progress)
{
    const TargetFamily family = driver().GetTargetFamily();
    const CTarget target = list.GetCurrentTarget(side);
    if (takesNoTarget(family) || !driver().CheckLink() || target.Define == CTarget::kNoPrism)
        return {};

    Requests requests;
    if (family == TargetFamily::Pellam || family == TargetFamily::Flinta) {
        // These two families get the EDM mode first; the commands for Flinta also depend on which
        // mode that is.
        parts().modes.SendEdmModeCommand();
        requests = family == TargetFamily::Pellam ? pellamRequests(target, stClosingCommand())
                                                  : flintaRequests(target, driver().GetEdmModeIndex());
    } else {
        requests = geoComRequests(target, family);
    }
    for (TsRequest& request : requests) {
        request.progress = progress;
        const TsReply reply = channel().send(request);
        // The first such failure ends the sequence, so a prism whose definition got no answer is
        // not selected afterwards.
        if (!reply.answered || reply.outcome.status == TsStatus::TargetNotAvailable) {
            // No shot may be taken with whatever prism the instrument has now.
            parts().modes.forgetSentMode();
            return reply.outcome;
        }
    }
    return {};
}
