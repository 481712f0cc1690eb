/*
 * Manages the stored profile lists, the selections into them and the working copies `ts` and
 * `disto`. Loading filters the stored profiles, adds the built-in ones where they are lacking and
 * then selects, so that a selection has something to name. Selecting copies from a list to a
 * working copy, and `commit` copies back. Total stations and demos share one list but have
 * separate selections, and `m_workingTs` tells which entry `ts` belongs to.
 */
#include "instrument/profiles/InstrumentProfiles.h"

#include "instrument/profiles/texts.h"
#include "platform/base/Strings.h"
#include "ui/settings/XmlHandle.h"

#include <algorithm>

namespace {

bool isIndexOf(const auto& list, int index)
{
    return index >= 0 && index < std::ssize(list);
}

bool isDemo(const CProfileT2& profile)
{
    return IsDemoModelCode(profile.Model);
}

/// Reads the profiles that `keep` accepts, and moves each selection to where its profile ends up.
template <typename Profile>
std::vector<Profile> readProfiles(XmlHandle section, auto keep, std::initializer_list<int*> selections)
{
    std::vector<Profile> profiles;
    for (const XmlHandle element : section.children(u"Profile"_s)) {
        Profile profile;
        profile.ReadXml(element);
        if (keep(profile)) {
            profiles.push_back(profile);
            continue;
        }
        // A selection beyond the rejected profile moves down by one: with selection 2 and the
        // first profile rejected, 2 > 0 gives 1, where that profile will end up. If the selected
        // profile itself is rejected, the number stays and names the next one kept or the end of
        // the list, so callers must check it afterwards.
        for (int* selection : selections)
            *selection -= *selection > std::ssize(profiles) ? 1 : 0;
    }
    return profiles;
}

void writeProfiles(XmlHandle section, const auto& profiles)
{
    for (int index = 0; index < std::ssize(profiles); ++index)
        profiles[index].WriteXml(section, index);
}

} // namespace

InstrumentProfiles::InstrumentProfiles()
{
    // From an empty list this gives the demo at 0 and "Sample" at 1, and selects "Sample".
    LoadTSProfiles({});
    LoadDistoProfiles({});
}

std::vector<ProfileChoice> InstrumentProfiles::choices(InstrumentType type) const
{
    std::vector<ProfileChoice> list;
    if (type == InstrumentType::Disto) {
        for (int index = 0; index < std::ssize(m_distoProfiles); ++index) {
            // Left-out profiles still count in `index`, so an entry's place in the returned list
            // must not be used to select it.
            if (!Is3DDistoModel(m_distoProfiles[index].Model))
                list.push_back({m_distoProfiles[index].Description, index, index == m_selectedDisto});
        }
        return list;
    }
    const bool demo = type == InstrumentType::TotalStationDemo;
    for (int index = 0; index < std::ssize(m_tsProfiles); ++index) {
        if (isDemo(m_tsProfiles[index]) == demo)
            list.push_back(
                {m_tsProfiles[index].Description, index, index == (demo ? m_selectedDemo : m_selectedTs)});
    }
    return list;
}

bool InstrumentProfiles::selectTs(int index)
{
    if (!isIndexOf(m_tsProfiles, index))
        return false;
    // Replaces the working copy, so edits that were not committed are lost.
    ts = m_tsProfiles[index];
    (isDemo(ts) ? m_selectedDemo : m_selectedTs) = m_workingTs = index;
    // The stored profile still has no model, since `commit` leaves a forced one out. The
    // description is what identifies it as the profile that was forced.
    m_forced = m_forcedLink && ts.Model == TsModel::Unset && ts.Description == m_forcedLink->Description;
    if (m_forced) {
        ts.Model = m_forcedLink->Model;
        ts.GetPortSetting(LinkIndex::Primary) = m_forcedLink->GetPortSetting(LinkIndex::Primary);
    }
    return true;
}

bool InstrumentProfiles::selectDisto(int index)
{
    if (!isIndexOf(m_distoProfiles, index))
        return false;
    disto = m_distoProfiles[index];
    m_selectedDisto = index;
    return true;
}

std::optional<int> InstrumentProfiles::addTs(const QString& name)
{
    CProfileT2 profile;
    // The name is cut before the comparison, so two names that differ only after 149 characters
    // count as the same.
    profile.Description = name.left(CProfileBase::kLongestDescription);
    if (std::ranges::count(m_tsProfiles, profile.Description, &CProfileT2::Description) > 0)
        return std::nullopt;
    m_tsProfiles.push_back(profile);
    return static_cast<int>(m_tsProfiles.size()) - 1;
}

int InstrumentProfiles::addDisto(const QString& name, ModelCode model)
{
    // Unlike `addTs`, this accepts a name that is already in the list.
    CProfileDisto& profile = m_distoProfiles.emplace_back();
    profile.Description = name.left(CProfileBase::kLongestDescription);
    profile.Model = model;
    return static_cast<int>(m_distoProfiles.size()) - 1;
}

std::optional<int> InstrumentProfiles::removeTs(int index)
{
    if (!isIndexOf(m_tsProfiles, index))
        return std::nullopt;
    m_tsProfiles.erase(m_tsProfiles.begin() + index);
    // The removed profile may have been the last of its kind. The list must be refilled first, or
    // `validTsIndex` could find no total station.
    EnsureDemoProfile();
    selectTs(validTsIndex(0, false));
    return m_selectedTs;
}

bool InstrumentProfiles::removeDisto(int index)
{
    if (!isIndexOf(m_distoProfiles, index))
        return false;
    m_distoProfiles.erase(m_distoProfiles.begin() + index);
    // Refills an emptied list, so that index 0 exists for the selection.
    EnsureDistoProfiles();
    return selectDisto(0);
}

void InstrumentProfiles::forceLink(ModelCode model, const COMSetting& link)
{
    // With the demo as working copy, the total station is brought back first, so that the forced
    // model does not land on the demo.
    if (m_workingTs != m_selectedTs)
        selectTs(m_selectedTs);
    ts.Model = model;
    ts.GetPortSetting(LinkIndex::Primary) = link;
    m_forced = true;
    // Keeps only the base part of `ts`, and only after the new model and link are in it, because
    // `selectTs` takes them from here.
    m_forcedLink = ts;
}

void InstrumentProfiles::commit()
{
    CProfileT2& stored = m_tsProfiles[m_workingTs];
    // The whole working copy goes in, and `own` keeps the earlier entry so that a forced model and
    // primary link can be put back. Other edits made meanwhile are stored.
    const CProfileT2 own = std::exchange(stored, ts);
    if (m_forced) {
        stored.Model = own.Model;
        stored.GetPortSetting(LinkIndex::Primary) = own.GetPortSetting(LinkIndex::Primary);
    }
    m_distoProfiles[m_selectedDisto] = disto;
}

void InstrumentProfiles::LoadTSProfiles(XmlHandle section)
{
    // The selections must be read before the profiles, because `readProfiles` corrects them for
    // each one it drops.
    section.GetIntElement(u"Selected_TS"_s, m_selectedTs);
    section.GetIntElement(u"Selected_Demo"_s, m_selectedDemo);
    m_tsProfiles = readProfiles<CProfileT2>(section, std::mem_fn(&CProfileT2::IsValid),
                                            {&m_selectedTs, &m_selectedDemo});
    EnsureDemoProfile();
    selectTs(validTsIndex(m_selectedTs, false));
}

void InstrumentProfiles::SaveTSProfiles(XmlHandle section) const
{
    section.AddIntElement(u"Selected_TS"_s, m_selectedTs);
    section.AddIntElement(u"Selected_Demo"_s, m_selectedDemo);
    writeProfiles(section, m_tsProfiles);
}

void InstrumentProfiles::LoadDistoProfiles(XmlHandle section)
{
    m_selectedDisto = 0;
    section.GetIntElement(u"Selected_Disto"_s, m_selectedDisto);
    const auto isDisto = [](const CProfileDisto& profile) { return IsDistoClassCode(profile.Model); };
    m_distoProfiles = readProfiles<CProfileDisto>(section, isDisto, {&m_selectedDisto});
    // A section without a usable profile gets this single sample, and `EnsureDistoProfiles` then
    // adds nothing. A null section skips it and gets the two built-in ones.
    if (section && m_distoProfiles.empty())
        addDisto(u"Disto Sample"_s);
    EnsureDistoProfiles();
    // The saved number may lie outside the list, above all after profiles were dropped.
    if (!selectDisto(m_selectedDisto))
        selectDisto(0);
}

void InstrumentProfiles::SaveDistoProfiles(XmlHandle section) const
{
    section.AddIntElement(u"Selected_Disto"_s, m_selectedDisto);
    writeProfiles(section, m_distoProfiles);
}

void InstrumentProfiles::EnsureDemoProfile()
{
    // Missing profiles are appended at the end, so existing indexes stay valid.
    if (std::ranges::none_of(m_tsProfiles, isDemo)) {
        CProfileT2& demo = m_tsProfiles.emplace_back();
        demo.Description = CLoadStr(Text::DemoProfileName);
        demo.MarkDemo();
    }
    // The list cannot be empty at this point, so this is true only when it holds nothing but
    // demos.
    if (std::ranges::all_of(m_tsProfiles, isDemo))
        m_tsProfiles.emplace_back().Description = u"Sample"_s;
    m_selectedDemo = validTsIndex(m_selectedDemo, true);
}

void InstrumentProfiles::EnsureDistoProfiles()
{
    if (!m_distoProfiles.empty())
        return;
    addDisto(u"3D Disto"_s);
    addDisto(u"Disto S910"_s, TsModel::DistoS910);
}

/// `index` when it names a profile of that kind, else the first that is one.
int InstrumentProfiles::validTsIndex(int index, bool demo) const
{
    if (isIndexOf(m_tsProfiles, index) && isDemo(m_tsProfiles[index]) == demo)
        return index;
    // With no profile of that kind the result is the size of the list, so `EnsureDemoProfile` has
    // to run first.
    return static_cast<int>(std::ranges::find(m_tsProfiles, demo, isDemo) - m_tsProfiles.begin());
}
