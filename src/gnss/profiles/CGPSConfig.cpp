/*
 * Keeps one editable profile, `current`, apart from a list of stored copies, and pairs it with a
 * model row that says what the receiver can serve. SelectProfile is the main path: it copies a
 * stored profile into `current`, records it as its kind's selection and picks the model row;
 * adding a profile and filling a profile list go through it. StoreCurrentProfile carries edits
 * back. Validate and the format list read the model row, so a model must be selected first.
 * Selections are plain indices into one shared list, which is why deleting has to adjust them.
 */
#include "gnss/profiles/CGPSConfig.h"

#include "gnss/profiles/G2ModelTable.h"
#include "gnss/profiles/texts.h"
#include "platform/base/Strings.h"
#include "platform/base/ThreadHandover.h"
#include "services/ProgramSettings.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr quint32 kNmeaMake = 0x00400000;

bool viewDebug()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings && settings->viewDebug;
}

int instrumentType()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings ? static_cast<int>(settings->instrumentType) : 0;
}

bool isKind(int kind)
{
    return kind == ProfileKind::Rover || kind == ProfileKind::Reference || kind == ProfileKind::Demo;
}

/// Whether every bit of `value` is among `offered`.
bool offers(quint32 offered, int value)
{
    // With 6 offered, 4 passes and 5 fails on its lowest bit; 0 passes whatever is offered.
    return (static_cast<quint32>(value) & ~offered) == 0;
}

void setDefaultTolerance(structToleranceG2& mode, TextId name, int solution, double deviation)
{
    mode = {};
    mode.Description = CLoadStr(name);
    mode.Solution = solution;
    mode.StdDevHorz = mode.StdDevVert = deviation;
}

} // namespace

CGPSConfig::CGPSConfig()
{
    SetDefaultProfile();
}

CGPSConfig::~CGPSConfig() = default;

// The model table

bool CGPSConfig::IsMakeAvailable(int kind, quint32 make) const
{
    // A single row must cover every bit of `kind`; two rows that each cover a part do not count.
    return std::ranges::any_of(G2ModelTable::rows(), [&](const G2ModelRow& row) {
        return row.make() == make &&
               (G2ModelTable::kindsOf(row, m_nmeaForReference) & kind) == static_cast<quint32>(kind);
    });
}

std::vector<G2Choice> CGPSConfig::FillMakeList() const
{
    std::vector<G2Choice> list;
    for (const G2Make& make : G2ModelTable::makes()) {
        if (IsMakeAvailable(current.Mode, make.id))
            list.push_back({QString::fromUtf8(make.name), make.id});
    }
    return list;
}

std::vector<G2Choice> CGPSConfig::FillModelList(int kind, quint32 make)
{
    std::vector<G2Choice> list;
    for (const G2ModelRow& row : G2ModelTable::rows()) {
        if (row.make() == make &&
            (G2ModelTable::kindsOf(row, m_nmeaForReference) & kind) == static_cast<quint32>(kind))
            list.push_back({QString::fromUtf8(row.name), row.code});
    }
    // The make decides: a model of another make falls back to the first of this one.
    const int code = GetMake(current.Model) == make ? current.Model : static_cast<int>(make);
    // A bare make code has no low bits, so SelectModel goes straight to the make's first fitting
    // row. The result is written back even when it is -1.
    current.Model = SelectModel(code, kind);
    return list;
}

int CGPSConfig::SelectModel(int code, int kind)
{
    // Two passes: the exact code first, then the first fitting row of the same make in table
    // order. An exact row that does not serve `kind` is passed over too, so the result may be
    // another model than the one asked for.
    const quint32 wanted = static_cast<quint32>(code);
    const auto fits = [&](const G2ModelRow& row) {
        return kind == 0 ||
               (G2ModelTable::kindsOf(row, m_nmeaForReference) & kind) == static_cast<quint32>(kind);
    };
    const G2ModelRow* chosen = nullptr;
    if (wanted & 0xFFFFu) {
        for (const G2ModelRow& row : G2ModelTable::rows()) {
            if (row.code == wanted && fits(row)) {
                chosen = &row;
                break;
            }
        }
    }
    if (!chosen) {
        for (const G2ModelRow& row : G2ModelTable::rows()) {
            if (row.make() == GetMake(wanted) && fits(row)) {
                chosen = &row;
                break;
            }
        }
    }
    if (!chosen)
        return -1;
    // A copy, because RemoveLinkKinds and its neighbours narrow it for the connected receiver;
    // choosing again brings back the full table row.
    m_model = *chosen;
    if (viewDebug() && chosen->make() == kNmeaMake)
        m_nmeaForReference = true;
    return static_cast<int>(chosen->code);
}

std::vector<G2Choice> CGPSConfig::FillCorrectionFormats() const
{
    using namespace CorrectionFormat;
    const quint32 formats = m_model.formats;
    std::vector<G2Choice> list;
    const auto add = [&](bool when, const QString& text, int bit) {
        if (when)
            list.push_back({text, bit});
    };
    const auto has = [&](quint32 bits) { return (formats & bits) != 0; };
    // A rover gets one entry for a family: any of the RTCM 3 bits offers plain Rtcm3, and sCMRx
    // changes only the label beside Cmr. The other kinds have to pick the exact variant, so there
    // each bit has its own entry.
    if (current.Mode == ProfileKind::Rover) {
        add(has(Automatic), CLoadStr(Text::FormatAutomatic), Automatic);
        add(has(Rtcm2), u"RTCM 2"_s, Rtcm2);
        add(has(Rtcm3 | Rtcm3Msm | Rtcm3Msm4 | Rtcm3Msm5), u"RTCM 3"_s, Rtcm3);
        add(has(Cmr | CmrPlus) && !has(Scmrx), u"CMR/CMR+"_s, Cmr);
        add(has(Cmr | CmrPlus) && has(Scmrx), u"CMR/CMR+/sCMRx"_s, Cmr);
        add(has(Leica), u"Leica"_s, Leica);
        add(has(Leica4G), u"Leica 4G"_s, Leica4G);
        add(has(TirvanNct), u"Tirvan NCT"_s, TirvanNct);
    } else {
        add(has(Rtcm2), u"RTCM 2"_s, Rtcm2);
        add(has(Rtcm3), u"RTCM 3"_s, Rtcm3);
        add(has(Rtcm3Msm), u"RTCM 3 (MSM)"_s, Rtcm3Msm);
        add(has(Rtcm3Msm4), u"RTCM 3 (MSM4)"_s, Rtcm3Msm4);
        add(has(Rtcm3Msm5), u"RTCM 3 (MSM5)"_s, Rtcm3Msm5);
        add(has(Cmr), u"CMR"_s, Cmr);
        add(has(CmrPlus), u"CMR+"_s, CmrPlus);
        add(has(Scmrx), u"sCMRx"_s, Scmrx);
        add(has(Leica), u"Leica"_s, Leica);
        add(has(Leica4G), u"Leica 4G"_s, Leica4G);
        add(has(TirvanNct), u"Tirvan NCT"_s, TirvanNct);
        add(has(HemisphereRox), u"Hemisphere ROX"_s, HemisphereRox);
    }
    add(has(NovatelX), u"Novatel X"_s, NovatelX);
    add(has(Own), QString::fromUtf8(m_model.ownFormatName), Own);
    return list;
}

QString CGPSConfig::modelSolutionName(int solution) const
{
    // Three groups of three single bits: 8192 is group 1, index 1. The comparison is exact, so a
    // value with several bits set gets no name.
    constexpr std::array<std::array<int, 3>, 3> kOwnClasses{
        {{256, 512, 1024}, {4096, 8192, 16384}, {65536, 131072, 262144}}};
    for (int group = 0; group < 3; ++group) {
        for (int index = 0; index < 3; ++index) {
            const char* name = m_model.solutionNames[group].names[index];
            if (kOwnClasses[group][index] == solution && name && *name)
                return QString::fromUtf8(name);
        }
    }
    return {};
}

quint32 CGPSConfig::PortIndexToBit(int index)
{
    return index >= 0 && index <= 9 ? 2u << index : 1u;
}

// The stored profiles

int* CGPSConfig::selection(int kind)
{
    switch (kind) {
    case ProfileKind::Rover: return &m_selectedRover;
    case ProfileKind::Reference: return &m_selectedReference;
    case ProfileKind::Demo: return &m_selectedDemo;
    default: return nullptr;
    }
}

int CGPSConfig::selected(int kind) const
{
    switch (kind) {
    case ProfileKind::Rover: return m_selectedRover;
    case ProfileKind::Reference: return m_selectedReference;
    case ProfileKind::Demo: return m_selectedDemo;
    default: return -1;
    }
}

void CGPSConfig::setSelected(int kind, int index)
{
    if (int* chosen = selection(kind))
        *chosen = index;
}

void CGPSConfig::AddProfile(const QString& name, int kind)
{
    current.Description = name;
    current.Mode = kind;
    // The name is replaced in the stored copy; SelectProfile then copies it back, so `current`
    // shows it too.
    structProfileG2& added = m_profiles.emplace_back(current);
    if (static_cast<quint32>(added.Model) == kNmeaBasicModel && added.Description == u"Demo"_s)
        added.Description = CLoadStr(Text::DemoGnssRover);
    SelectProfile(static_cast<int>(m_profiles.size()) - 1);
}

int CGPSConfig::SelectProfile(int index)
{
    // An index outside the list leaves the current profile and the selections as they are, yet the
    // model row is still chosen afresh, which can undo its narrowing for the connected receiver.
    if (index >= 0 && index < std::ssize(m_profiles)) {
        // Edits not yet stored are overwritten here, so StoreCurrentProfile has to come first if
        // they are to last.
        current = m_profiles[index];
        setSelected(current.Mode, index);
    }
    return SelectModel(current.Model, 0);
}

int CGPSConfig::nearestOfKind(int kind, int index) const
{
    int nearest = -1;
    for (int candidate = 0; candidate < std::ssize(m_profiles); ++candidate) {
        // The strict comparison lets the lower index win a tie: from 3, candidates 1 and 5 give 1.
        // `index` may itself lie outside the list.
        if (m_profiles[candidate].Mode == kind &&
            (nearest < 0 || std::abs(candidate - index) < std::abs(nearest - index)))
            nearest = candidate;
    }
    return nearest;
}

void CGPSConfig::SelectProfileOfKind(int kind)
{
    // A selection of -1 means none, so unlike a stale index it is not replaced by a neighbour.
    const int chosen = selected(kind);
    if (!isKind(kind) || chosen == -1)
        return;
    // An index left over from an edited list must not connect a base with a rover profile.
    const bool ofKind = chosen >= 0 && chosen < std::ssize(m_profiles) && m_profiles[chosen].Mode == kind;
    const int index = ofKind ? chosen : nearestOfKind(kind, chosen);
    if (index >= 0)
        SelectProfile(index);
}

void CGPSConfig::StoreCurrentProfile()
{
    // Name and kind must both match, because the selection can have moved to another profile while
    // `current` stayed, as after DeleteProfile; the copy would then overwrite that other profile.
    const int chosen = selected(current.Mode);
    if (chosen >= 0 && chosen < std::ssize(m_profiles) &&
        m_profiles[chosen].Description == current.Description && m_profiles[chosen].Mode == current.Mode)
        m_profiles[chosen] = current;
}

void CGPSConfig::DeleteProfile(int index)
{
    if (index < 0 || index >= std::ssize(m_profiles))
        return;
    const int kind = m_profiles[index].Mode;
    m_profiles.erase(m_profiles.begin() + index);
    // The three selections index one shared list, so each may need shifting: after deleting 2, a
    // selection of 5 becomes 4. The search for a replacement runs on the shortened list, where
    // `index` is now the following profile, so that one is preferred if its kind fits. With none
    // left the selection becomes -1.
    for (const int each : {ProfileKind::Rover, ProfileKind::Reference, ProfileKind::Demo}) {
        int& chosen = *selection(each);
        if (chosen > index)
            --chosen;
        else if (chosen == index && each == kind)
            chosen = nearestOfKind(kind, index);
    }
}

void CGPSConfig::RemoveAllProfiles()
{
    m_profiles.clear();
}

G2ProfileChoices CGPSConfig::FillProfileList(int kind)
{
    G2ProfileChoices choices;
    for (int index = 0; index < std::ssize(m_profiles); ++index) {
        if (m_profiles[index].Mode == kind)
            choices.entries.push_back({m_profiles[index].Description, index});
    }
    if (!isKind(kind))
        return choices;
    const int wanted = selected(kind);
    const G2Choice* nearest = nullptr;
    for (const G2Choice& entry : choices.entries) {
        if (!nearest || std::abs(entry.value - wanted) < std::abs(nearest->value - wanted))
            nearest = &entry;
    }
    choices.chosen = nearest ? static_cast<int>(nearest->value) : -1;
    setSelected(kind, choices.chosen);
    // With nothing of this kind stored the index is -1: the current profile then stays and just
    // its model row is chosen again.
    SelectProfile(choices.chosen);
    return choices;
}

QString CGPSConfig::GetInstrumentProfileName()
{
    const int type = instrumentType();
    if (isKind(type)) {
        SelectProfileOfKind(type);
        // Just the working copy is renamed. StoreCurrentProfile compares names, so it skips this
        // profile if the stored one is called something else.
        if (type == ProfileKind::Demo)
            current.Description = CLoadStr(Text::DemoGnssRover);
    }
    return current.Description;
}

// Defaults and samples

void CGPSConfig::SetDefaultProfile()
{
    // Whole blocks are taken from a default-built profile, with the names and switches to be kept
    // saved around the assignment. Fields not assigned here, such as the antenna height, keep
    // their value. The model row is not touched either: it needs SelectModel, which AddProfile
    // reaches.
    structProfileG2& p = current;
    const structProfileG2 built;
    p.Description.clear();
    p.Model = kNmeaBasicModel;
    p.Mode = ProfileKind::None;
    p.PortID = 0;
    p.Port = {.Port = 1, .Baud = 38400};
    p.Antenna.Model = 0;
    p.Antenna.ModelOffset = 0;
    p.Reference.Description.clear();
    p.Reference.ID = -1;
    p.Reference.Latitude = p.Reference.Longitude = p.Reference.Height = 0.0;
    p.Correction.Mode = CorrectionLink::None;
    p.Correction.Port = {.Port = 1, .Baud = 38400};
    p.Correction.Message = 4;
    p.Correction.MsgRTCM = 1;
    p.Correction.Network = 0;
    p.Radio = built.Radio;
    const bool umts = p.Mobile.GSM.UMTS;
    p.Mobile = built.Mobile;
    p.Mobile.GSM.UMTS = umts;
    p.Internet = built.Internet;
    p.PPP = built.PPP;
    const Chars<200> ntripName = p.NTRIP.Description;
    p.NTRIP = built.NTRIP;
    p.NTRIP.Description = ntripName;
    const Chars<200> networkName = p.Network.Description;
    p.Network = built.Network;
    p.Network.Description = networkName;
    p.NetServer = built.NetServer;
    const Chars<200> intRtkName = p.intRTK.Description;
    p.intRTK = built.intRTK;
    p.intRTK.Description = intRtkName;
    p.OmniSTAR = built.OmniSTAR;
    p.RawLogging = built.RawLogging;
    p.AutoRecord = built.AutoRecord;
    p.Tolerances.Selected_Tolerance = 0;
    setDefaultTolerance(p.Tolerances.Modes[0], Text::ToleranceAutonomous, Solution::Autonomous, 5.0);
    setDefaultTolerance(p.Tolerances.Modes[1], Text::ToleranceRtkFloat, Solution::RtkFloat, 0.1);
    setDefaultTolerance(p.Tolerances.Modes[2], Text::ToleranceRtkFixed, Solution::RtkFixed, 0.03);
    const bool autoSwitch = p.LBand.SourceAutoSwitch;
    const int source = p.LBand.SourceMP;
    p.LBand = built.LBand;
    p.LBand.SourceAutoSwitch = autoSwitch;
    p.LBand.SourceMP = source;
}

void CGPSConfig::Reset()
{
    RemoveAllProfiles();
    // With 0 rather than -1, SelectProfileOfKind can still find the nearest profile once the list
    // is filled again.
    m_selectedDemo = m_selectedRover = m_selectedReference = 0;
    SetDefaultProfile();
}

void CGPSConfig::CreateSampleProfiles(int controllerModel)
{
    struct BuiltIn {
        int controller;
        quint32 model;
        int port;
        int baud;
        bool namedByModel;
    };
    static constexpr BuiltIn kBuiltIn[] = {
        {1, 0x00400001, 4, 0, false},       {2, 0x00400001, 8, 0, false},
        {11, 0x00200002, 2, 115200, false}, {16, 0x00400001, 3, 9600, false},
        {18, 0x00400001, 3, 9600, false},   {30, 0x00400001, 3, 9600, false},
        {17, 0x00030020, 5, 57600, true},   {20, 0x80000004, 3, 38400, true},
        {21, 0x80000002, 3, 38400, true},   {26, 0x00400001, 2, 9600, false},
    };
    // Profiles already stored stay, as this only appends. The defaults are set again before the
    // built-in receiver and the samples because AddProfile leaves `current` as the profile just
    // added.
    SetDefaultProfile();
    AddProfile(CLoadStr(Text::DemoGnssRover), ProfileKind::Demo);

    const auto builtIn = std::ranges::find(kBuiltIn, controllerModel, &BuiltIn::controller);
    if (builtIn != std::end(kBuiltIn)) {
        SetDefaultProfile();
        current.Model = static_cast<int>(builtIn->model);
        current.Port.Port = builtIn->port;
        current.Port.Baud = builtIn->baud;
        // For this controller the float and fixed slots both become DGPS modes with a limit of
        // 2.0; slot 0 keeps the autonomous mode.
        if (controllerModel == 1) {
            for (const int mode : {1, 2}) {
                structToleranceG2& tolerance = current.Tolerances.Modes[mode];
                tolerance = {};
                tolerance.Description = CLoadStr(Text::ToleranceDgps);
                tolerance.Solution = Solution::Dgps;
                tolerance.StdDevHorz = tolerance.StdDevVert = 2.0;
            }
        }
        QString name = u"Internal GNSS"_s;
        if (builtIn->namedByModel) {
            // An entry marked as named by its model must have its code in the model table, because
            // the found row is read directly.
            const auto row = std::ranges::find(G2ModelTable::rows(), builtIn->model, &G2ModelRow::code);
            name = QString::fromUtf8(row->name);
        }
        AddProfile(name, ProfileKind::Rover);
    }
    // These two get the demo and their built-in receiver, without the samples.
    if (controllerModel == 20 || controllerModel == 21)
        return;
    SetDefaultProfile();
    AddProfile(u"Rover Sample"_s, ProfileKind::Rover);
    AddProfile(u"Reference Sample"_s, ProfileKind::Reference);
}

// Validation

void CGPSConfig::TakeFromReceiver(std::function<void(structProfileG2&)> change)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // The task owns `change`, since it runs after this function has returned, and looks the
    // configuration up again because it may be gone by then.
    postTask(application, [change = std::move(change)] {
        CGPSConfig* config = CGPSConfig::find();
        if (!config)
            return;
        // Comparing with a snapshot keeps a repeated report of the same value from writing the
        // file each time.
        const structProfileG2 before = config->current;
        change(config->current);
        if (config->current == before)
            return;
        config->Validate();
        if (CSettingsXML* settings = CSettingsXML::find())
            settings->Save();
    });
}

void CGPSConfig::Validate()
{
    // Checks against the model row as it stands, including what was taken out for the connected
    // receiver, and does not look at `current.Model`; SelectModel must have run for that model
    // before.
    structProfileG2& p = current;
    const G2ModelRow& row = m_model;
    if (row.fixedPort == 1) {
        p.Port.Port = row.defaultPort.port;
        p.Port.Baud = row.defaultPort.baud;
        p.Port.DataBits = row.defaultPort.dataBits;
        p.Port.StopBits = row.defaultPort.stopBits;
        p.Port.Parity = row.defaultPort.parity;
    }
    if (row.roverStationId == 0 && instrumentType() == ProfileKind::Rover)
        p.Reference.ID = -1;
    if (row.rawFormats == 0 && !viewDebug()) {
        for (structToleranceG2& mode : p.Tolerances.Modes)
            mode.PostProcess = false;
    }
    for (structToleranceG2& mode : p.Tolerances.Modes) {
        // A reference profile gets autonomous in every slot. Otherwise a class the row does not
        // fully offer is replaced by the best it has, tried from fixed through float to DGPS, with
        // autonomous as the last resort.
        if (p.Mode == ProfileKind::Reference) {
            mode.Solution = Solution::Autonomous;
        } else if (!offers(row.solutionClasses, mode.Solution)) {
            mode.Solution = Solution::Autonomous;
            for (const int best : {Solution::RtkFixed, Solution::RtkFloat, Solution::Dgps}) {
                if (row.solutionClasses & best) {
                    mode.Solution = best;
                    break;
                }
            }
        }
    }
    const bool antennaOffered = p.Antenna.Model >= G2Antenna::kUserDefinedId &&
                                std::ranges::find(row.antennas, p.Antenna.Model) != row.antennas.end();
    // The measure-to index counts within one antenna's own entries, so it goes back to 0 together
    // with the antenna.
    if (!antennaOffered) {
        p.Antenna.Model = row.antennas[0];
        p.Antenna.ModelOffset = 0;
    }
    if (!offers(row.linkKinds, p.Correction.Mode))
        p.Correction.Mode = CorrectionLink::None;
    // Coming after the link check, this drops a radio link whose kind is offered but whose radio
    // model is not.
    if (p.Correction.Mode == CorrectionLink::Radio && !offers(row.radioModels, p.Radio.Model))
        p.Correction.Mode = CorrectionLink::None;
    // If the row offers 2 and 4 but the profile holds 8, the mode becomes 4; 1 is used when none
    // of the higher bits is offered.
    if (!offers(row.modemModes, p.Mobile.Mode)) {
        p.Mobile.Mode = 1;
        for (const int highest : {8, 4, 2}) {
            if (row.modemModes & highest) {
                p.Mobile.Mode = highest;
                break;
            }
        }
    }
}

bool CGPSConfig::UseRTCMTransformation() const
{
    const auto& use = current.RTCMTransformation;
    return use.Enable && (use.UseProjection || use.UseGeoid || use.UseTransformation);
}

// The antennas

const G2Antenna* CGPSConfig::GetProfileAntenna() const
{
    // The user-defined antenna has its dimensions in the profile, so its table record is rewritten
    // on each look-up, with one value for both L1 and L2. The returned pointer refers to that
    // shared record: a later call after a profile change alters what it shows.
    G2Antenna* antenna = const_cast<G2AntennaList&>(m_antennas).FindById(current.Antenna.Model);
    if (antenna && antenna->userDefined) {
        antenna->l1Offset = antenna->l2Offset = current.Antenna.User0APCL1;
        if (antenna->entries.empty())
            antenna->AddEntry({}, 0.0, 0.0);
        antenna->SetEntry(0, current.Antenna.User0OffsetDesc, current.Antenna.User0OffsetVert,
                          current.Antenna.User0OffsetHorz);
    }
    return antenna;
}

const G2AntennaOffset* CGPSConfig::GetProfileEntry() const
{
    const G2Antenna* antenna = GetProfileAntenna();
    return antenna ? antenna->GetEntry(current.Antenna.ModelOffset) : nullptr;
}

std::optional<AntennaRecord::Model> CGPSConfig::journalAntenna() const
{
    const G2Antenna* antenna = GetProfileAntenna();
    if (!antenna)
        return std::nullopt;
    AntennaRecord::Model model{.description = antenna->name,
                               .ngsId = antenna->ngsCode(),
                               .l1Offset = antenna->l1Offset,
                               .l2Offset = antenna->l2Offset};
    // An antenna without a valid measure-to point is still journalled, just without a mark.
    if (const G2AntennaOffset* point = GetProfileEntry())
        model.mark = AntennaRecord::Mark{.vertical = point->vertical, .horizontal = point->radius};
    return model;
}

double CGPSConfig::GetAntennaHeight(AntennaHeightKind kind) const
{
    const G2Antenna* antenna = GetProfileAntenna();
    const G2AntennaOffset* point = GetProfileEntry();
    const double h = current.Antenna.Height;
    if (!point) {
        // Leaving the height out would put every point as far above its mark as the antenna stands.
        const bool known = kind == AntennaHeightKind::Entered || kind == AntennaHeightKind::PhaseCentre ||
                           kind == AntennaHeightKind::ReferencePoint;
        return known ? h : 0.0;
    }
    // A negative height is reduced by its size and gets its sign back at the end, so the offsets
    // count away from zero in both cases.
    const double sign = h < 0 ? -1.0 : 1.0;
    // The entered height is the slant side of a right triangle whose base is the point's radius;
    // heights are in metres, the antenna's values in millimetres. A slant of 2 m with radius 100
    // mm gives sqrt(3.99) = 1.9975 m upright, and a vertical offset of 50 mm then puts the
    // reference point at 2.0475 m.
    const double x = h * h - std::pow(point->radius * 0.001, 2);
    switch (kind) {
    case AntennaHeightKind::Entered: return h;
    case AntennaHeightKind::PhaseCentre:
        return x < 0 ? 0.0 : sign * (std::sqrt(x) + (point->vertical + antenna->l1Offset) * 0.001);
    case AntennaHeightKind::ReferencePoint:
        return x < 0 ? 0.0 : sign * (std::sqrt(x) + point->vertical * 0.001);
    }
    return 0.0;
}
