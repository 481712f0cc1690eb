#pragma once

#include "gnss/profiles/G2AntennaList.h"
#include "gnss/profiles/G2ModelRow.h"
#include "gnss/profiles/structProfileG2.h"
#include "services/G2DataStatistics.h"
#include "services/JournalRecords.h"
#include "services/Service.h"
#include "ui/settings/CSettingsXML.h"

#include <QString>

#include <functional>

#include <optional>
#include <vector>

class CBTDeviceCollection;
class G2CorrectionServerList;
class IniFile;
class JournalBase;

/// One entry of a list the user chooses from: what it shows and the value it stands for.
struct G2Choice {
    QString text;
    qint64 value = 0;
    bool operator==(const G2Choice&) const = default;
};

/// The entries of a profile list and which of them is chosen (-1 none).
struct G2ProfileChoices {
    std::vector<G2Choice> entries; ///< value: the index in the whole stored list
    int chosen = -1;
};

/// The GNSS side's configuration: the profile in use, the stored profiles of all kinds with one selection
/// per kind, the model row of the current profile's receiver and the antenna table. The GNSS manager owns
/// the one object; dialogs edit `current` in place, and `Validate` and a save of "Settings.xml" follow every
/// change. Its owner attaches it to the section "GNSS_Profiles" of "Settings.xml". UI thread only.
class CGPSConfig : public CSettingsCollection, public Service<CGPSConfig> {
public:
    CGPSConfig();
    ~CGPSConfig() override;
    CGPSConfig(const CGPSConfig&) = delete;
    CGPSConfig& operator=(const CGPSConfig&) = delete;

    /// The profile in use. Changing it changes no stored profile until StoreCurrentProfile.
    structProfileG2 current;

    // The model table
    [[nodiscard]] static quint32 GetMake(quint32 code) { return code & 0xFFFF0000u; }
    /// Whether some row of the make serves all kinds in `kind`.
    [[nodiscard]] bool IsMakeAvailable(int kind, quint32 make) const;
    /// The makes that serve the current profile's kind; value: the make id.
    [[nodiscard]] std::vector<G2Choice> FillMakeList() const;
    /// The models of a make that serve `kind`; value: the model code. Selects the current profile's model
    /// among them and writes the result to its `Model`, -1 when the make has none for the kind.
    std::vector<G2Choice> FillModelList(int kind, quint32 make);
    /// Chooses the row of `code` (or the first of its make) that serves `kind` (0: any), and copies it as the
    /// model row. Gives its code, or -1 with the model row unchanged.
    int SelectModel(int code, int kind);
    /// The row of the current model, as SelectModel last chose it.
    [[nodiscard]] const G2ModelRow& model() const { return m_model; }
    /// Takes correction link kinds that the connected receiver cannot serve out of the model row, until a
    /// model is chosen again.
    void RemoveLinkKinds(quint32 kinds) { m_model.linkKinds &= ~kinds; }
    /// Takes receiver ports that carry the controller's own link out of those the model row offers for
    /// corrections on a receiver port, until a model is chosen again.
    void RemoveExternalPorts(PortBits ports) { m_model.externalPorts &= ~ports; }
    /// Changes the model row's correction formats to what the connected receiver can serve, until a model is
    /// chosen again: `added` join them, `withdrawn` leave them, and when the row offers any of `narrowed`
    /// only those stay.
    void AdjustCorrectionFormats(quint32 added, quint32 withdrawn, quint32 narrowed)
    {
        m_model.formats = (m_model.formats | added) & ~withdrawn;
        if (m_model.formats & narrowed)
            m_model.formats &= narrowed;
    }
    /// The correction formats the model row offers for the current profile's kind; value: the format bit.
    [[nodiscard]] std::vector<G2Choice> FillCorrectionFormats() const;
    /// The name the model row gives one of the model's own solution classes (256 to 262144); empty when none.
    [[nodiscard]] QString modelSolutionName(int solution) const;
    /// Port index 0..9 gives 2^(index+1); any other gives 1.
    [[nodiscard]] static quint32 PortIndexToBit(int index);

    // The stored profiles
    [[nodiscard]] const std::vector<structProfileG2>& profiles() const { return m_profiles; }
    /// The list index of the kind's selection, -1 when none; kinds other than 4, 16 and 32 give -1.
    [[nodiscard]] int selected(int kind) const;
    /// Sets the kind's selection without copying anything; for the importer and the file reader.
    void setSelected(int kind, int index);

    /// Names the current profile, gives it the kind, appends a copy and selects that.
    void AddProfile(const QString& name, int kind);
    /// Copies a stored profile into the current one and makes it its kind's selection, then selects its model
    /// row. Gives the model code, or -1.
    int SelectProfile(int index);
    /// Selects the kind's selection; when that is not a profile of the kind, the first one that is.
    void SelectProfileOfKind(int kind);
    /// Copies the current profile over its kind's selection when both have the same name.
    void StoreCurrentProfile();
    /// Removes a stored profile; the selections keep pointing at their profiles, and the selection of a
    /// deleted profile moves to the nearest profile of its kind.
    void DeleteProfile(int index);
    void RemoveAllProfiles();
    /// The profiles of a kind, and for 4, 16 and 32 the one nearest to the kind's selection, which becomes
    /// the selection and the current profile.
    G2ProfileChoices FillProfileList(int kind);
    /// The current profile's name after taking the selection of the program's instrument type.
    QString GetInstrumentProfileName();

    /// Resets the current profile to the defaults. See structProfileG2 for what it keeps.
    void SetDefaultProfile();
    /// No stored profiles, the selections 0, the current profile at the defaults.
    void Reset();
    /// The demo, any built-in receiver of the controller, "Rover Sample" and "Reference Sample".
    /// `controllerModel` 0 means a controller without a built-in receiver.
    void CreateSampleProfiles(int controllerModel = 0);
    /// Makes the current profile fit its model row: replaces what the receiver cannot serve.
    void Validate();
    /// Takes a value the connected receiver reports about itself into the profile in use, such as its
    /// modem's own address or number. Any thread: `change` runs later on the UI thread on `current`, which
    /// is then validated and saved with "Settings.xml" when it changed. Nothing happens without a
    /// configuration.
    static void TakeFromReceiver(std::function<void(structProfileG2&)> change);
    [[nodiscard]] bool UseRTCMTransformation() const;

    // The antennas
    [[nodiscard]] const G2AntennaList& antennas() const { return m_antennas; }
    [[nodiscard]] G2AntennaList& antennas() { return m_antennas; }
    /// The current profile's antenna, the user-defined one refreshed from the profile; null when unknown.
    [[nodiscard]] const G2Antenna* GetProfileAntenna() const;
    /// The measure-to point of the current profile's antenna; null when there is none at `ModelOffset`.
    [[nodiscard]] const G2AntennaOffset* GetProfileEntry() const;
    /// The profile's antenna as a stored point's journal names it; nothing when the profile has none.
    [[nodiscard]] std::optional<AntennaRecord::Model> journalAntenna() const;
    /// True when the profile's antenna and its measure-to point are known, so that heights are reduced
    /// through the antenna's model.
    [[nodiscard]] bool appliesAntennaModel() const { return GetProfileEntry() != nullptr; }
    /// The current profile's antenna height in metres; 0 when a slant height is shorter than the point's
    /// radius. Without a known antenna and measure-to point no model applies: every kind is the height as
    /// entered, taken as vertical to the mark.
    [[nodiscard]] double GetAntennaHeight(AntennaHeightKind kind) const;

    // The raw journal's tolerance notes
    struct ToleranceSummary {
        QString realTime;
        QString postProcessing;
    };
    /// The notes for the active tolerance mode of the current profile.
    [[nodiscard]] ToleranceSummary toleranceSummary() const;
    /// Journals both notes when either differs from those last written, or the project changed since.
    /// The GNSS store calls it before each point's block.
    void WriteToleranceSummary(JournalBase& journal);

    // "Settings.xml"
    void Save(XmlHandle section) const override;
    void Load(XmlHandle section, double version) override;
    [[nodiscard]] bool hasContents() const override { return true; }

    /// Replaces the stored profiles by those of the older layout of the program INI file (the groups
    /// INSTRUMENT and GNSS01, GNSS02, ...) when it holds them, and takes its instrument type when it names a
    /// valid one. Rover profiles give `servers` their correction servers when the file lists none. Gives
    /// whether profiles were imported: the caller then saves "Settings.xml" and, once that succeeded,
    /// rewrites the INI file without those groups, so the import happens once.
    bool LoadFromINI(const IniFile& ini, G2CorrectionServerList* servers);

    QString lastRealTimeSummary;       ///< the real-time tolerance note last journalled
    QString lastPostProcessingSummary; ///< the post-processing tolerance note last journalled

private:
    void ReadProfileXml(XmlHandle element, const CBTDeviceCollection* devices);
    void ReadProfileINI(const IniFile& ini, const QString& group, const CBTDeviceCollection* devices);
    [[nodiscard]] int nearestOfKind(int kind, int index) const;
    int* selection(int kind);

    QString m_summaryProject; ///< the project folder whose journal got the last notes
    G2ModelRow m_model;
    /// Once the NMEA receiver was chosen with the view-debug setting on, it serves reference profiles too,
    /// for the rest of the run.
    bool m_nmeaForReference = false;
    // Writing the section stores the current profile first, as every save of the file does.
    mutable std::vector<structProfileG2> m_profiles;
    int m_selectedDemo = 0;
    int m_selectedRover = 0;
    int m_selectedReference = 0;
    G2AntennaList m_antennas;
};
