#pragma once

#include "instrument/profiles/CProfileDisto.h"
#include "instrument/profiles/CProfileT2.h"
#include "services/InstrumentType.h"

#include <optional>
#include <vector>

/// One entry of a list from which the user chooses a profile.
struct ProfileChoice {
    QString name;
    int index = 0; ///< in the stored list of its kind
    bool selected = false;
};

/// The stored total-station and distance-meter profiles, and the working copy of each that the driver reads.
///
/// The lists always hold the built-in profiles: the demo, at least one total station and one distance meter.
/// Adding those never changes a selection. A working copy reaches its list only through `commit`.
class InstrumentProfiles {
public:
    InstrumentProfiles();

    CProfileT2 ts;
    CProfileDisto disto;

    [[nodiscard]] const std::vector<CProfileT2>& tsProfiles() const { return m_tsProfiles; }
    [[nodiscard]] std::vector<CProfileT2>& tsProfiles() { return m_tsProfiles; }
    [[nodiscard]] const std::vector<CProfileDisto>& distoProfiles() const { return m_distoProfiles; }
    /// The profiles that suit an instrument type; 3D distance meters are not offered.
    [[nodiscard]] std::vector<ProfileChoice> choices(InstrumentType type) const;

    /// Makes a stored profile the working copy. False, and no change, for an index outside the list.
    bool selectTs(int index);
    bool selectDisto(int index);
    /// Appends a profile with the defaults and gives its index; none when a total-station profile of that
    /// name exists.
    std::optional<int> addTs(const QString& name);
    int addDisto(const QString& name, ModelCode model = TsModel::DistoA6);
    /// Removes the profile and selects the first total station, whose index it gives, or the first distance
    /// meter. Nothing happens for an index outside the list.
    std::optional<int> removeTs(int index);
    bool removeDisto(int index);
    [[nodiscard]] int selectedDemo() const { return m_selectedDemo; }

    /// Gives the working copy a model and primary link that are for this run only: `commit` leaves them out
    /// until another profile is selected or `keepForcedLink` is called. A profile that has no model of its
    /// own gets them again whenever it is selected.
    void forceLink(ModelCode model, const COMSetting& link);
    void keepForcedLink() { m_forced = false; }

    /// Copies both working copies into their lists.
    void commit();

    // The sections "TS_Profiles" and "Disto_Profiles". A null section gives the built-in profiles.
    void LoadTSProfiles(XmlHandle section);
    void SaveTSProfiles(XmlHandle section) const;
    void LoadDistoProfiles(XmlHandle section);
    void SaveDistoProfiles(XmlHandle section) const;

private:
    void EnsureDemoProfile();
    void EnsureDistoProfiles();
    [[nodiscard]] int validTsIndex(int index, bool demo) const;

    std::vector<CProfileT2> m_tsProfiles;
    std::vector<CProfileDisto> m_distoProfiles;
    int m_selectedTs = 0;
    int m_selectedDemo = 0;
    int m_selectedDisto = 0;
    int m_workingTs = 0; ///< where `ts` came from: one of the first two
    bool m_forced = false;
    std::optional<CProfileBase> m_forcedLink; ///< the working copy as it was last forced
};
