/*
 * Shows the receiver's L-band set-up as an option tree, in one of four layouts chosen from the
 * link kinds and the profile's model. On opening, the driver reads the set-up into its record, and
 * the tree is built from that record and the current profile. Edits flow back through ApplyTree,
 * which writes to both; OnOK then validates what was written and has the driver send it.
 * Committing certain items also runs ApplyTree, so that dependent rows can be filled or shown
 * again. The record belongs to the driver, so it is reached only after a check that there is one.
 */
#include "gnssui/lband/CGPSDlgLBand.h"

#include "gnss/G2.h"
#include "gnss/data/G2DataLBandConfig.h"
#include "gnssui/lband/texts.h"
#include "gnssui/profiles/texts.h"
#include "ui/controls/CEditEx.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/optiontree/OptionTreeItems.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"

#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace {

// Beam frequencies in the record are in hertz and are shown in megahertz: 1535137500 becomes
// 1535.1375.
constexpr double kHzPerMHz = 1000000.0;
/// The one model whose beam service also has its own id, VBS and HP switches and reference masks.
constexpr quint32 kFullOmniModel = 0x00800008;
// Both lists make familyOf prefer Artk to Omni when the link kinds hold both. Models in this one
// get the aRTK switch beside the service switch; those in the next get the service switch alone.
constexpr quint32 kArtkSwitchModels[] = {0x02000010, 0x02000040};
constexpr quint32 kServiceSwitchModels[] = {0x00040002, 0x80400040};
constexpr const char* kUserBeams[] = {"User1", "User2", "User3"};
// The profile stores the index into this list as SourceMP, so reordering or inserting entries
// would change what saved profiles select.
constexpr const char* kMountpoints[] = {"BWXGNSSCOMPACT.1", "BWXGNSS.1", "BWXGNSS.15", "BWXGNSS.30",
                                        "BWXGNSS.60"};
constexpr int kSatelliteIdMinimum = 320, kSatelliteIdMaximum = 680;
// In megahertz, as UserDefSatFreq is stored, whereas the record's beams and its user frequency are
// in hertz.
constexpr double kSatelliteFrequencyMinimum = 1525.0, kSatelliteFrequencyMaximum = 1560.0;

/// The built-in transformations of the service's positions, as shown: year, shifts (mm), rotations (mas),
/// scale (ppb), shift rates, rotation rates, scale rate. They are shown only, never stored.
struct DatumSet {
    // Equals the DatumTransMode that selects this set, which is also the data of its entry in the
    // datum box.
    int mode;
    int year;
    std::array<double, 14> values;
};
constexpr DatumSet kDatumSets[] = {
    {3,
     1997,
     {995.6, -1901.3, -521.4, 25.915, 9.426, 11.599, 0.615, 0.7, -0.7, 0.5, 0.067, -0.757, -0.051, -0.182}},
    {4,
     1994,
     {-45.91, -29.85, -20.37, -1.6705, 0.4594, 1.9356, 7.07, -4.66, 3.55, 11.24, 1.7454, 1.4868, 1.224,
      0.249}},
    {5, 2000, {52.1, 49.3, -58.5, -0.891, -5.39, 8.712, 1.34, 0.1, 0.1, -1.8, -0.081, -0.49, 0.792, 0.08}},
};

/// The fifteen datum rows in their order; the year is row 7.
constexpr TextId kDatumRows[] = {
    Text::LBandDlgShiftX,        Text::LBandDlgShiftY,        Text::LBandDlgShiftZ,
    Text::LBandDlgRotationX,     Text::LBandDlgRotationY,     Text::LBandDlgRotationZ,
    Text::LBandDlgScale,         Text::LBandDlgReferenceYear, Text::LBandDlgShiftRateX,
    Text::LBandDlgShiftRateY,    Text::LBandDlgShiftRateZ,    Text::LBandDlgRotationRateX,
    Text::LBandDlgRotationRateY, Text::LBandDlgRotationRateZ, Text::LBandDlgScaleRate};
// The year is an integer kept apart from the 14 doubles, so loops over the rows run a second
// counter that stands still here: row 6 uses value 6, row 8 uses value 7.
constexpr size_t kYearRow = 7;

/// The profile's user parameters in row order, each with the factor by which it is shown: shifts, rotations
/// and rotation rates in thousandths, the scale, the shift rates and the scale rate as stored.
struct DatumField {
    double structProfileG2::LBandBlock::*field;
    // FillDatum multiplies by it and ApplyTree divides by it, so a stored shift of 0.9956 is shown
    // as 995.6000 and comes back as 0.9956.
    double shownFactor;
};
using LB = structProfileG2::LBandBlock;
constexpr DatumField kDatumFields[] = {
    {&LB::DatumTransX, 1000},      {&LB::DatumTransY, 1000},      {&LB::DatumTransZ, 1000},
    {&LB::DatumTransRx, 1000},     {&LB::DatumTransRy, 1000},     {&LB::DatumTransRz, 1000},
    {&LB::DatumTransScale, 1},     {&LB::DatumTransXRate, 1},     {&LB::DatumTransYRate, 1},
    {&LB::DatumTransZRate, 1},     {&LB::DatumTransRxRate, 1000}, {&LB::DatumTransRyRate, 1000},
    {&LB::DatumTransRzRate, 1000}, {&LB::DatumTransScaleRate, 1},
};

double leadingNumber(const QString& text)
{
    return std::atof(text.trimmed().toLatin1().constData());
}

int leadingInteger(const QString& text)
{
    return std::atoi(text.trimmed().toLatin1().constData());
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The code is added to a beam's frequency to make one combo value out of both, which keeps apart
// two beams that share a frequency but differ in rate. ApplyTree takes it off again, reading 1 as
// 600 and anything else as 1200.
int rateCode(int rate)
{
    return rate == 600 ? 1 : rate == 1200 ? 2 : 0;
}

// The second argument is the mask itself, not a bit position: 4 changes the third-lowest bit and
// leaves the others alone.
void setBit(int& word, int bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

} // namespace

CGPSDlgLBand::CGPSDlgLBand(G2& manager) : CGPSDlgLBand(manager, manager.config().model().linkKinds) {}

CGPSDlgLBand::CGPSDlgLBand(G2& manager, quint32 linkKinds)
    : CZVDialog(Text::LBandDlgTitle), m_manager(manager), m_linkKinds(linkKinds),
      m_tree(addContent<COptionTree>())
{
    connect(m_tree, &COptionTree::itemChanged, this, &CGPSDlgLBand::OnItemCommitted);
}

CGPSDlgLBand::~CGPSDlgLBand() = default;

// The first matching kind in the order of the loop wins, so a receiver with several link kinds
// gets just one layout. Omni is passed over when the Artk bit is set and the model is in one of
// the two switch lists: with both bits set, model 0x02000010 ends up as Artk, while a model
// outside the lists stays Omni. None means that no known bit was set.
CGPSDlgLBand::Family CGPSDlgLBand::familyOf(quint32 linkKinds, quint32 model)
{
    const auto among = [model](const auto& models) {
        return std::ranges::find(models, model) != std::end(models);
    };
    const bool artk =
        (linkKinds & quint32(Artk)) != 0 && (among(kArtkSwitchModels) || among(kServiceSwitchModels));
    for (const Family family : {Ppp, Omni, Brightwave, Artk})
        if ((linkKinds & quint32(family)) && !(family == Omni && artk))
            return family;
    return None;
}

// Dereferences the driver unchecked, so callers must first make sure that there is one. The
// reference leads into the driver's own data: writing through it changes what the next send uses.
G2DataLBandConfig& CGPSDlgLBand::record() const
{
    return m_manager.driver()->lbandConfig();
}

structProfileG2& CGPSDlgLBand::profile() const
{
    return m_manager.config().current;
}

void CGPSDlgLBand::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkCancel);
    // Settled before the receiver is asked: None closes the dialog without any reading, and the
    // title set here is also the one handed to the wait box.
    m_family = familyOf(m_linkKinds, quint32(profile().Model));
    switch (m_family) {
    case Ppp:
        SetTitle(Text::LBandDlgTitlePpp);
        SetHelpPage(u"gps_lband_configuration.htm"_s);
        break;
    case Omni:
        SetTitle(Text::LBandTitle);
        SetHelpPage(u"gps_lband_configuration.htm"_s);
        break;
    case Brightwave:
        SetTitle(Text::LBandDlgTitleBrightwave);
        SetHelpPage(u"GPS_TirvanBrightwaveSetup.htm"_s);
        break;
    case Artk: SetTitle(Text::LBandDlgTitleArtk); break;
    case None: return EndDialog(DialogResult::Cancel);
    }
    G2Base* driver = m_manager.driver();
    if (!driver) {
        showMessage(Text::NoReceiverConnected);
        return EndDialog(DialogResult::Cancel);
    }
    if (!driver->HasLBandConfig()) {
        showMessage(Text::LBandDlgNotSupported);
        return EndDialog(DialogResult::Cancel);
    }
    // The wait box has shown why the set-up could not be read.
    if (!driver->RunTask(G2Task::ReadLBandConfig, title()))
        return EndDialog(DialogResult::Cancel);
    BuildTree();
}

COptionTreeItemComboBox* CGPSDlgLBand::addCombo(COptionTreeItem* parent, const Caption& label)
{
    return m_tree->InsertItem<COptionTreeItemComboBox>(parent, label);
}

COptionTreeItemComboBox* CGPSDlgLBand::addSwitch(COptionTreeItem* parent, const Caption& label, int value)
{
    COptionTreeItemComboBox* item = addCombo(parent, label);
    item->combo().AddItem(Text::LBandDlgOn, 1);
    item->combo().AddItem(Text::LBandDlgOff, 0);
    // Clears any selection made while the entries were added, so that a value other than 0 or 1
    // does not pass for the first entry. ApplyTree leaves the stored value alone when nothing is
    // selected.
    item->combo().setCurrentIndex(-1);
    item->combo().SelectItemData(value);
    return item;
}

COptionTreeItemEdit* CGPSDlgLBand::addEdit(COptionTreeItem* parent, const Caption& label, const QString& text)
{
    auto* item = m_tree->InsertItem<COptionTreeItemEdit>(parent, label);
    item->setEditText(text);
    return item;
}

void CGPSDlgLBand::BuildTree()
{
    m_tree->hide();
    m_tree->DeleteAllItems();
    // The pointers refer to items of the tree just emptied, so they are reset before building.
    // Items that a layout does not create stay null, and later code relies on that to tell which
    // rows exist.
    m_items = {};
    switch (m_family) {
    case Ppp: BuildPpp(); break;
    case Omni: BuildOmni(); break;
    case Brightwave: BuildBrightwave(); break;
    case Artk: BuildArtk(); break;
    case None: break;
    }
    m_tree->ExpandAllItems();
    m_tree->show();
}

void CGPSDlgLBand::BuildPpp()
{
    G2DataLBandConfig& r = record();
    COptionTreeItem* group = m_tree->addCategory(Text::LBandDlgService);
    m_items.service = addSwitch(group, Text::LBandDlgServiceSwitch, r.serviceSwitch);
    m_tree->addStatic(group, Text::LBandDlgServiceId, r.texts[0]);
    m_items.accessCode = addEdit(group, Text::LBandDlgAccessCode, r.texts[1]);
    CEditEx& code = m_items.accessCode->field();
    // Only typing emits textEdited, not setText, so replacing the text here does not call the
    // handler again. setText moves the cursor to the end, hence the cursor is put back for edits
    // in the middle of the code.
    connect(&code, &QLineEdit::textEdited, &code, [&code](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = code.cursorPosition();
            code.setText(text.toUpper());
            code.setCursorPosition(cursor);
        }
    });
    m_tree->addStatic(group, Text::LBandDlgInformation, r.texts[2]);
    m_items.beam = addCombo(group, Text::LBandDlgBeam);
    // The combo data is the position in r.beams, not the row in the list, because beams that are
    // neither predefined nor user beams are skipped. If beam 1 is skipped, the second row carries
    // 2. In this family currentBeam is that position; for Omni it is a frequency.
    for (size_t position = 0; position < r.beams.size(); ++position) {
        const G2DataLBandConfig::Beam& beam = r.beams[position];
        if (beam.id.contains(QLatin1String(G2DataLBandConfig::kPredefinedBeamTag)))
            m_items.beam->combo().AddItem(
                QStringLiteral("%1 MHz (%2)").arg(fixed(beam.frequency / kHzPerMHz, 4), beam.name),
                int(position));
        else if (beam.id.contains(u"User"_s))
            m_items.beam->combo().AddItem(beam.id, int(position));
    }
    m_items.beam->combo().setCurrentIndex(-1);
    m_items.beam->combo().SelectItemData(int(r.currentBeam));
    for (size_t index = 0; index < m_items.userBeams.size(); ++index)
        m_items.userBeams[index] = addEdit(group, u"Band - "_s + QLatin1String(kUserBeams[index]));

    COptionTreeItem* seed = m_tree->addCategory(Text::LBandDlgAutoSeed);
    m_items.autoSeed = addCombo(seed, Text::LBandDlgSeedMode);
    const std::pair<TextId, int> modes[] = {{Text::LBandDlgSeedNone, 0},
                                            {Text::LBandDlgSeedDgps, 1},
                                            {Text::LBandDlgSeedFixed, 2},
                                            {Text::LBandDlgSeedAll, 3}};
    for (const auto& [text, value] : modes)
        m_items.autoSeed->combo().AddItem(text, value);
    m_items.autoSeed->combo().setCurrentIndex(-1);
    m_items.autoSeed->combo().SelectItemData(r.autoSeed);

    COptionTreeItem* offset = m_tree->addCategory(Text::LBandDlgDatumOffset);
    const TextId offsets[] = {Text::LBandDlgOffsetX, Text::LBandDlgOffsetY, Text::LBandDlgOffsetZ};
    for (size_t axis = 0; axis < 3; ++axis)
        m_items.datumOffsets[axis] =
            m_tree->InsertItem<COptionTreeItemValue>(offset, offsets[axis], Quantity::Metres);
    RefreshValues();
}

// Writes the stored user beams and datum offsets back into their edits, giving typed text its
// standard form: "1535.1" turns into "1535.1000 MHz". Other rows are not touched, so ApplyTree
// must have run first or fresh input in these edits would be lost.
void CGPSDlgLBand::RefreshValues()
{
    if (m_family != Ppp)
        return;
    const G2DataLBandConfig& r = record();
    for (size_t index = 0; index < m_items.userBeams.size(); ++index) {
        double frequency = 0.0;
        // A user beam that the record does not list keeps frequency 0 and is shown blank, just
        // like one stored as 0. ApplyTree reads a blank edit as 0 again.
        for (const G2DataLBandConfig::Beam& beam : r.beams)
            if (beam.id == QLatin1String(kUserBeams[index]))
                frequency = beam.frequency;
        if (m_items.userBeams[index])
            m_items.userBeams[index]->setEditText(
                frequency == 0.0 ? QString() : QStringLiteral("%1 MHz").arg(fixed(frequency / kHzPerMHz, 4)));
    }
    for (size_t axis = 0; axis < 3; ++axis)
        if (m_items.datumOffsets[axis])
            m_items.datumOffsets[axis]->field().setValue(r.datumOffset[axis]);
}

void CGPSDlgLBand::BuildOmni()
{
    // Every receiver of this family tunes its beam; one model also has the service's own switches.
    const bool full = quint32(profile().Model) == kFullOmniModel;
    G2DataLBandConfig& r = record();
    COptionTreeItem* group = m_tree->addCategory(Text::LBandDlgService);
    if (full) {
        m_items.service = addSwitch(group, Text::LBandDlgServiceSwitch, r.serviceSwitch);
        m_tree->addStatic(group, Text::LBandDlgOmniId, r.texts[0]);
    }
    m_items.beam = addCombo(group, Text::LBandDlgFrequency);
    CComboEx& beams = m_items.beam->combo();
    // Each value is the frequency in hertz plus the rate code, for example 1535137500 at 600 gives
    // 1535137501. It needs 64 bits once frequencies pass the int range, and the last decimal digit
    // must be free for the code.
    for (const G2DataLBandConfig::Beam& beam : r.beams)
        beams.AddItem(QStringLiteral("%1 (%2)").arg(fixed(beam.frequency / kHzPerMHz, 4), beam.name),
                      qint64(beam.frequency) + rateCode(beam.rate));
    // 0 and 1 are far below real frequencies, so they can share the value range: 0 selects
    // automatically and 1 uses the frequency and rate entered below.
    beams.AddItem(Text::LBandDlgAutoSelect, qint64(0));
    beams.AddItem(Text::LBandDlgUserDefined, qint64(1));
    beams.setCurrentIndex(-1);
    // Must be composed just as the list entries are, or the current beam would not be found. The
    // special values 0 and 1 carry no rate code.
    const qint64 current =
        r.currentBeam > 1.0 ? qint64(r.currentBeam) + rateCode(r.currentRate) : qint64(r.currentBeam);
    beams.SelectItemData(current);
    // A beam that is tuned but not in the list is shown as user defined, which also brings up the
    // frequency and rate rows.
    if (beams.currentIndex() < 0)
        beams.SelectItemData(qint64(1));
    m_items.userFrequency =
        addEdit(group, Text::LBandDlgUserFrequency, fixed(r.userFrequency / kHzPerMHz, 4));
    m_items.dataRate = addCombo(group, Text::LBandDlgDataRate);
    m_items.dataRate->combo().AddItem(u"1200"_s, 1200);
    m_items.dataRate->combo().AddItem(u"600"_s, 600);
    m_items.dataRate->combo().setCurrentIndex(-1);
    m_items.dataRate->combo().SelectItemData(r.userRate);
    // Leaving here keeps m_items.vbs null, the sign by which ApplyTree skips the profile's
    // switches and masks for this model.
    if (!full)
        return UpdateVisibility();
    m_items.vbs =
        m_tree->InsertItem<COptionTreeItemCheckBox>(group, u"VBS"_s, (profile().OmniSTAR.Mode & 2) != 0);
    m_items.hp =
        m_tree->InsertItem<COptionTreeItemCheckBox>(group, u"HP"_s, (profile().OmniSTAR.Mode & 4) != 0);
    COptionTreeItem* masks = m_tree->addCategory(Text::LBandDlgHpMasks);
    for (size_t station = 0; station < m_items.masks.size(); ++station) {
        const int mask = profile().OmniSTAR.HPReferenceMask[station];
        // A mask of 0 is shown as an empty edit, and an empty edit is read back as 0. The masks
        // are numbered from 1 on screen and from 0 in the profile.
        m_items.masks[station] = addEdit(masks, CLoadStr(Text::LBandDlgStation).arg(station + 1),
                                         mask == 0 ? QString() : QString::number(mask));
    }
    UpdateVisibility();
}

void CGPSDlgLBand::BuildBrightwave()
{
    G2DataLBandConfig& r = record();
    const structProfileG2::LBandBlock& lband = profile().LBand;
    COptionTreeItem* general = m_tree->addCategory(Text::LBandDlgGeneral);
    m_items.service = addSwitch(general, Text::LBandDlgServiceSwitch, r.serviceSwitch);
    m_items.source = addCombo(general, Text::LBandDlgSource);
    m_items.source->combo().AddItem(Text::LBandDlgBrightwave, 0);
    m_items.source->combo().AddItem(Text::LBandDlgBrightwaveIp, 1);
    m_items.source->combo().setCurrentIndex(-1);
    m_items.source->combo().SelectItemData(r.source);
    m_items.autoConnect = m_tree->InsertItem<COptionTreeItemCheckBox>(general, Text::LBandDlgAutoConnect,
                                                                      lband.SourceAutoSwitch);
    m_items.extension = addSwitch(general, Text::LBandDlgRtkExtension, r.rtkExtension);
    m_items.secondExtension = addSwitch(general, Text::LBandDlgRtkExtensionPlus, r.secondExtension);
    m_items.recovery = addSwitch(general, Text::LBandDlgRecovery, r.recovery);
    m_items.recoveryMerit = addCombo(general, Text::LBandDlgRecoveryMerit);
    for (int merit = 1; merit <= 255; ++merit)
        m_items.recoveryMerit->combo().AddItem(QString::number(merit), merit);
    m_items.recoveryMerit->combo().setCurrentIndex(-1);
    m_items.recoveryMerit->combo().SelectItemData(r.recoveryMerit);

    COptionTreeItem* brightwave = m_tree->addCategory(Text::LBandDlgBrightwave);
    m_items.channelSelection = addCombo(brightwave, Text::Channel);
    CComboEx& channels = m_items.channelSelection->combo();
    channels.AddItem(Text::LBandDlgChannelAuto, 0);
    channels.AddItem(Text::LBandDlgChannelUser, 1);
    // Besides 0 for automatic and 1 for user defined, a selection is a satellite id. Only
    // satellites with a level above 0 are offered, and the index is bounded by the array as well
    // as by the reported count. Without data the two fixed entries remain.
    if (G2Data data; m_manager.GetData(data))
        for (int index = 0; index < data.lband.satelliteCount && index < int(data.lband.satellites.size());
             ++index)
            if (const G2DataLBandInfo::Satellite& satellite = data.lband.satellites[size_t(index)];
                satellite.level > 0)
                channels.AddItem(QString::number(satellite.id), satellite.id);
    // A stored satellite that is not being received now has no entry. The box then stays without a
    // selection, and ApplyTree keeps the stored id instead of replacing it.
    channels.setCurrentIndex(-1);
    channels.SelectItemData(lband.ChannelSelection);
    m_items.userSatellite =
        addEdit(brightwave, Text::LBandDlgUserSatellite, QString::number(lband.UserDefSatID));
    m_items.userSatellite->field().Init(EditKind::Digits);
    m_items.userFrequency =
        addEdit(brightwave, Text::LBandDlgUserSatelliteFrequency, fixed(lband.UserDefSatFreq, 4));

    COptionTreeItem* overIp = m_tree->addCategory(Text::LBandDlgBrightwaveIp);
    const auto availability = [](int flag) {
        return CLoadStr(flag == 1 ? Text::LBandDlgAvailable : Text::LBandDlgNotAvailable);
    };
    m_tree->addStatic(overIp, Text::LBandDlgPrimaryCaster, availability(r.primaryCaster));
    m_tree->addStatic(overIp, Text::LBandDlgBackupCaster, availability(r.backupCaster));
    m_items.mountpoint = addCombo(overIp, Text::LBandDlgMountpoint);
    for (int index = 0; index < int(std::size(kMountpoints)); ++index)
        m_items.mountpoint->combo().AddItem(QString::fromLatin1(kMountpoints[index]), index);
    m_items.mountpoint->combo().SelectItemDataOrFirst(lband.SourceMP);

    COptionTreeItem* transformation = m_tree->addCategory(Text::LBandDlgDatumTransformation);
    m_items.datum = addCombo(transformation, Text::LBandDlgDatum);
    m_items.datum->combo().AddItem(Text::LBandDlgDatumNone, 0);
    m_items.datum->combo().AddItem(Text::LBandDlgDatumUser, 2);
    m_items.datum->combo().AddItem(u"NAD83"_s, 3);
    m_items.datum->combo().AddItem(u"GDA94"_s, 4);
    m_items.datum->combo().AddItem(u"ETRS89"_s, 5);
    m_items.datum->combo().setCurrentIndex(-1);
    m_items.datum->combo().SelectItemData(lband.DatumTransMode);
    for (size_t row = 0; row < m_items.datumEdits.size(); ++row) {
        m_items.datumEdits[row] = addEdit(transformation, kDatumRows[row]);
        if (row == kYearRow)
            m_items.datumEdits[row]->field().Init(EditKind::Digits);
    }
    // Comes last because it fills the edits made just above and ends in UpdateVisibility, which
    // needs the finished rows.
    FillDatum();
}

// Fills the rows for the mode in the profile, not the one in the box, so after a change of datum
// ApplyTree has to store the new mode first. Values are shown with four decimals.
void CGPSDlgLBand::FillDatum()
{
    const structProfileG2::LBandBlock& lband = profile().LBand;
    const auto show = [this](int year, const std::array<double, 14>& values) {
        size_t value = 0;
        for (size_t row = 0; row < m_items.datumEdits.size(); ++row)
            m_items.datumEdits[row]->setEditText(row == kYearRow ? QString::number(year)
                                                                 : fixed(values[value++], 4));
    };
    switch (lband.DatumTransMode) {
    // The edits keep their old text, since UpdateVisibility hides them in this mode. ApplyTree
    // does not store them either, as it takes them in mode 2 only.
    case 0: break;
    case 3:
    case 4:
    case 5:
        for (const DatumSet& set : kDatumSets)
            if (set.mode == lband.DatumTransMode)
                show(set.year, set.values);
        break;
    default: {
        std::array<double, 14> values{};
        for (size_t index = 0; index < values.size(); ++index)
            values[index] = lband.*kDatumFields[index].field * kDatumFields[index].shownFactor;
        show(lband.DatumRefYear, values);
    }
    }
    UpdateVisibility();
}

void CGPSDlgLBand::BuildArtk()
{
    const quint32 model = quint32(profile().Model);
    const bool withArtk = std::ranges::find(kArtkSwitchModels, model) != std::end(kArtkSwitchModels);
    // Any other model in this family gets an empty tree. The items stay null, and ApplyTree then
    // changes nothing.
    if (!withArtk && std::ranges::find(kServiceSwitchModels, model) == std::end(kServiceSwitchModels))
        return;
    COptionTreeItem* group = m_tree->addCategory(Text::LBandDlgService);
    m_items.service = addSwitch(group, Text::LBandDlgServiceSwitch, record().serviceSwitch);
    if (withArtk)
        m_items.artk = addSwitch(group, u"aRTK"_s, record().aRtk);
}

// Reads the choices in the boxes rather than the record or profile, so it can run before
// ApplyTree. It only shows, hides or locks rows: hidden edits keep their text, and ApplyTree still
// reads them.
void CGPSDlgLBand::UpdateVisibility()
{
    const auto chosen = [](const COptionTreeItemComboBox* item) { return item->combo().GetSelItemData(); };
    if (m_family == Omni && m_items.beam) {
        const bool user = chosen(m_items.beam) == 1;
        m_items.userFrequency->setVisible(user);
        m_items.dataRate->setVisible(user);
    }
    if (m_family != Brightwave)
        return;
    if (m_items.source && m_items.autoConnect)
        m_items.autoConnect->setVisible(chosen(m_items.source) == 0);
    if (m_items.channelSelection) {
        const bool user = chosen(m_items.channelSelection) == 1;
        m_items.userSatellite->setVisible(user);
        m_items.userFrequency->setVisible(user);
    }
    if (m_items.recovery && m_items.recoveryMerit)
        m_items.recoveryMerit->setVisible(chosen(m_items.recovery) != 0);
    if (m_items.datum) {
        const int mode = chosen(m_items.datum);
        for (COptionTreeItemEdit* edit : m_items.datumEdits) {
            edit->setVisible(mode != 0);
            // Modes 3 to 5 are the built-in sets, to be looked at but not edited; only the user
            // mode leaves the rows open.
            edit->setReadOnly(mode >= 3 && mode <= 5);
        }
    }
}

// Copies the tree into the driver's record and the current profile without checking ranges;
// Validate looks at the result afterwards. Nothing is sent to the receiver here. It also runs
// while the dialog stays open, so it has to cope with half-finished input.
void CGPSDlgLBand::ApplyTree()
{
    G2DataLBandConfig& r = record();
    structProfileG2& p = profile();
    const auto chosen = [](const COptionTreeItemComboBox* item) { return item->combo().GetSelItemData(); };
    // Skips rows that this layout lacks and boxes without a selection, so a stored value that
    // matches no entry survives opening and confirming the dialog.
    const auto take = [&chosen](const COptionTreeItemComboBox* item, int& value) {
        if (item && chosen(item) != CComboEx::kNoSelection)
            value = chosen(item);
    };
    take(m_items.service, r.serviceSwitch);
    switch (m_family) {
    case Ppp:
        take(m_items.autoSeed, r.autoSeed);
        r.texts[1] = m_items.accessCode->GetEditText().toUpper();
        if (chosen(m_items.beam) != CComboEx::kNoSelection)
            r.currentBeam = chosen(m_items.beam);
        for (size_t axis = 0; axis < 3; ++axis)
            r.datumOffset[axis] = m_items.datumOffsets[axis]->field().value();
        for (size_t index = 0; index < m_items.userBeams.size(); ++index) {
            // The unit shown in the edit is ignored by leadingNumber, so "1535.1375 MHz" is stored
            // as 1535137500 hertz. The beam is found by its id, and a user beam missing from the
            // record is not added.
            const double hz = leadingNumber(m_items.userBeams[index]->GetEditText()) * kHzPerMHz;
            for (G2DataLBandConfig::Beam& beam : r.beams)
                if (beam.id == QLatin1String(kUserBeams[index]))
                    beam.frequency = hz;
        }
        break;
    case Omni: {
        if (!m_items.beam)
            break;
        const qint64 value = m_items.beam->combo().GetSelItemData<qint64>();
        // Splits the combined value made in BuildOmni. 1535137501 divided by 10 and multiplied by
        // 10 gives 1535137500, and the remainder 1 means 600; a remainder of 2 means 1200. This
        // works only for frequencies in whole tens of hertz. The special values 0 and 1 go to the
        // second branch and leave currentRate as it was, and a negative value changes nothing.
        if (value > 1) {
            const qint64 frequency = value / 10 * 10;
            r.currentBeam = double(frequency);
            r.currentRate = value - frequency == 1 ? 600 : 1200;
        } else if (value >= 0) {
            r.currentBeam = double(value);
        }
        r.userFrequency = leadingNumber(m_items.userFrequency->GetEditText()) * kHzPerMHz;
        take(m_items.dataRate, r.userRate);
        // Only the full model has these rows, so for the others the profile is left alone and the
        // settings are not saved.
        if (!m_items.vbs)
            break;
        setBit(p.OmniSTAR.Mode, 2, m_items.vbs->isChecked());
        setBit(p.OmniSTAR.Mode, 4, m_items.hp->isChecked());
        for (size_t station = 0; station < m_items.masks.size(); ++station)
            p.OmniSTAR.HPReferenceMask[station] = leadingInteger(m_items.masks[station]->GetEditText());
        if (CSettingsXML* settings = CSettingsXML::find())
            (void)settings->Save();
        break;
    }
    case Brightwave: {
        take(m_items.source, r.source);
        take(m_items.extension, r.rtkExtension);
        take(m_items.secondExtension, r.secondExtension);
        take(m_items.recovery, r.recovery);
        take(m_items.recoveryMerit, r.recoveryMerit);
        structProfileG2::LBandBlock& lband = p.LBand;
        lband.SourceAutoSwitch = m_items.autoConnect->isChecked();
        take(m_items.channelSelection, lband.ChannelSelection);
        lband.UserDefSatID = leadingInteger(m_items.userSatellite->GetEditText());
        lband.UserDefSatFreq = leadingNumber(m_items.userFrequency->GetEditText());
        take(m_items.mountpoint, lband.SourceMP);
        // Only user parameters are stored; a built-in set is shown, never copied.
        if (lband.DatumTransMode == 2) {
            size_t value = 0;
            for (size_t row = 0; row < m_items.datumEdits.size(); ++row) {
                const QString text = m_items.datumEdits[row]->GetEditText();
                if (row == kYearRow) {
                    lband.DatumRefYear = leadingInteger(text);
                    continue;
                }
                const DatumField& field = kDatumFields[value++];
                lband.*field.field = leadingNumber(text) / field.shownFactor;
            }
        }
        // Must follow the block above, which tests the mode the edits were filled for. Going from
        // user (2) to NAD83 (3), the user values are stored while the mode is still 2. Going back,
        // the mode is still 3, so the NAD83 numbers on screen do not overwrite the user values,
        // and FillDatum brings those back. Storing the new mode first would reverse both cases.
        take(m_items.datum, lband.DatumTransMode);
        break;
    }
    case Artk: take(m_items.artk, r.aRtk); break;
    case None: break;
    }
}

// Checks the profile and not the edits, so it is meaningful only after ApplyTree. It stops at the
// first value out of range, shows the limits and moves the focus to that row.
bool CGPSDlgLBand::Validate()
{
    // The user satellite counts only when it is chosen; a default profile can be confirmed otherwise.
    if (m_family != Brightwave || !m_items.channelSelection || profile().LBand.ChannelSelection != 1)
        return true;
    const structProfileG2::LBandBlock& lband = profile().LBand;
    const auto select = [this](COptionTreeItemEdit* edit) {
        m_tree->EnsureVisible(edit);
        m_tree->SetFocusedItem(edit);
    };
    // Both limits are allowed: 320 and 680 pass, 319 and 681 do not. Text that is no number was
    // stored as 0 and is refused here too.
    if (lband.UserDefSatID < kSatelliteIdMinimum || lband.UserDefSatID > kSatelliteIdMaximum) {
        showMessage(CLoadStr(Text::LBandDlgSatelliteRange).arg(kSatelliteIdMinimum).arg(kSatelliteIdMaximum));
        select(m_items.userSatellite);
        return false;
    }
    if (lband.UserDefSatFreq < kSatelliteFrequencyMinimum ||
        lband.UserDefSatFreq > kSatelliteFrequencyMaximum) {
        showMessage(CLoadStr(Text::LBandDlgFrequencyRange)
                        .arg(fixed(kSatelliteFrequencyMinimum, 1), fixed(kSatelliteFrequencyMaximum, 1)) +
                    QLatin1Char('\n') + CLoadStr(Text::LBandDlgConfirmFrequency));
        select(m_items.userFrequency);
        return false;
    }
    return true;
}

// The order matters: ApplyTree stores the edits, Validate judges the stored values, and only then
// are they sent. If a check or the sending fails, the dialog stays open with the entries as they
// are.
void CGPSDlgLBand::OnOK()
{
    G2Base* driver = m_manager.driver();
    // Asked again because the driver found on opening may be gone by now, and ApplyTree would
    // reach the record through it.
    if (!driver)
        return showMessage(Text::NoReceiverConnected);
    ApplyTree();
    if (!Validate())
        return;
    // A receiver that refused keeps the dialog open; the wait box said why.
    if (driver->RunTask(G2Task::SendLBandConfig, title()))
        CZVDialog::OnOK();
}

// Reacts to the items on which other rows depend; the rest wait for OnOK. Without a driver it does
// nothing, since ApplyTree needs the record.
void CGPSDlgLBand::OnItemCommitted(COptionTreeItem* item)
{
    if (!item || !m_manager.driver())
        return;
    const auto is = [item](const auto& items) { return std::ranges::find(items, item) != std::end(items); };
    switch (m_family) {
    case Ppp:
        // Formatted again once the edit has taken the value.
        if (is(m_items.userBeams) || is(m_items.datumOffsets))
            QTimer::singleShot(0, this, &CGPSDlgLBand::OnLBandMessage);
        break;
    case Omni:
        if (item == m_items.beam)
            UpdateVisibility();
        break;
    case Brightwave:
        // ApplyTree first saves user values still in the edits and takes over the new mode, then
        // FillDatum shows the rows belonging to that mode. Swapped, the rows of the old mode would
        // be shown.
        if (item == m_items.datum) {
            ApplyTree();
            FillDatum();
        } else if (item == m_items.channelSelection) {
            ApplyTree();
            UpdateVisibility();
        } else if (item == m_items.source || item == m_items.recovery) {
            UpdateVisibility();
        }
        break;
    default: break;
    }
}

// Stores the tree before redrawing, so that input not yet confirmed is not replaced by older
// values from the record. Ppp and Omni keep their items and go through RefreshValues; the other
// families get a new tree, which makes all earlier item pointers invalid.
void CGPSDlgLBand::OnLBandMessage()
{
    // For user beams and offsets this runs from a timer, after control has returned to the event
    // loop, so the driver is checked again here.
    if (!m_manager.driver())
        return;
    ApplyTree();
    if (m_family == Ppp || m_family == Omni)
        RefreshValues();
    else
        BuildTree();
}
