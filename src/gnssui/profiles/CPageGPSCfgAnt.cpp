/*
 * Edits the antenna block of the current profile in place: controls write to the profile, and
 * Refresh rebuilds the lists, the visible rows and the offsets from it. A new antenna or measuring
 * point also goes to an active receiver through ApplyToReceiver, as does OK. A typed height or
 * offset changes only the profile until the next such call.
 */
#include "gnssui/profiles/CPageGPSCfgAnt.h"
#include "platform/base/Strings.h"

#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "platform/base/Defined.h"
#include "services/GnssBase.h"
#include "ui/form/Form.h"
#include "ui/texts.h"

namespace {

using namespace GnssProfilePages;

constexpr quint32 kHollinMake = 0x80010000;
constexpr quint32 kPrexisoMake = 0x80020000;

structProfileG2& profile()
{
    return config().current;
}

// The field is bound to no variable, since its value may come from the antenna's own data; the
// constructor connects it by hand.
ValueField* millimetres(Form& form, const Caption& label)
{
    auto* field = new ValueField(Quantity::Number);
    field->setDecimals(1);
    return form.addRow(label, field);
}

} // namespace

CPageGPSCfgAnt::CPageGPSCfgAnt() : CZVDialog(Text::AntennaTitle, "gps_antenna_configuration.htm")
{
    structProfileG2& p = profile();
    m_antenna = form().addRow(Text::AntennaModel, new CComboEx);
    m_point = form().addRow(Text::MeasuredTo, new CComboEx);
    m_pointName = form().addText(Text::PointName, p.Antenna.User0OffsetDesc);
    m_pointName->setMaxLength(99);
    m_height = form().addValue(Text::AntennaHeight, Quantity::Metres, p.Antenna.Height);
    m_l1 = millimetres(form(), Text::L1Offset);
    m_vertical = millimetres(form(), Text::VerticalOffset);
    m_radius = millimetres(form(), Text::Radius);
    SetButtonLayout(ButtonLayout::OkOnly);
    SetOkButton(Text::Ok, Icon::Accept);

    connect(m_antenna, &CComboEx::chosen, this, [this] {
        profile().Antenna.Model = m_antenna->GetSelItemData();
        // The offset is an index into the entries of one antenna and means nothing for another, so
        // a new antenna starts at its first point.
        profile().Antenna.ModelOffset = 0;
        ApplyToReceiver();
        // Refreshed after the receiver was told, so the page shows the state that follows from it.
        Refresh();
    });
    connect(m_point, &CComboEx::chosen, this, [this] {
        profile().Antenna.ModelOffset = m_point->GetSelItemData();
        ApplyToReceiver();
        Refresh();
    });
    // Pointers to members let one loop serve the three fields, and the profile is looked up only
    // when a value arrives.
    const std::pair<ValueField*, double structProfileG2::AntennaBlock::*> offsets[] = {
        {m_l1, &structProfileG2::AntennaBlock::User0APCL1},
        {m_vertical, &structProfileG2::AntennaBlock::User0OffsetVert},
        {m_radius, &structProfileG2::AntennaBlock::User0OffsetHorz}};
    for (const auto& [field, member] : offsets) {
        connect(field, &ValueField::valueEntered, this, [this, member](double value) {
            profile().Antenna.*member = value;
            Refresh();
        });
    }
    form().onChange([this] { Refresh(); });
}

void CPageGPSCfgAnt::OnInitDialog()
{
    Refresh();
}

void CPageGPSCfgAnt::Refresh()
{
    structProfileG2& p = profile();
    const CGPSConfig& gnss = config();
    // Refilling the list must not pass for a choice by the user, whose handler would reset the
    // measuring point and call Refresh again.
    const QSignalBlocker quiet(m_antenna);
    m_antenna->clear();
    for (const int id : gnss.model().antennas) {
        // Ids of the model that the antenna table does not know are left out.
        if (const G2Antenna* antenna = gnss.antennas().FindById(id))
            m_antenna->AddItem(antenna->name, id);
    }
    m_antenna->SelectItemDataOrFirst(p.Antenna.Model);

    const G2Antenna* antenna = gnss.GetProfileAntenna();
    const G2AntennaOffset* point = antenna ? antenna->GetEntry(p.Antenna.ModelOffset) : nullptr;
    const bool user = antenna && antenna->userDefined;
    m_point->clear();
    if (antenna && !user) {
        for (int index = 0; index < std::ssize(antenna->entries); ++index)
            m_point->AddItem(antenna->entries[index].name, index);
        m_point->SelectItemData(p.Antenna.ModelOffset);
    }
    form().setRowVisible(m_point, antenna && !user);
    form().setRowVisible(m_pointName, user);
    form().refresh();

    // A receiver that applies its own antenna model tells the offsets only once it is connected; without an
    // antenna there is nothing to tell.
    const bool known = antenna && (receiverActive() || !antenna->receiverModel);
    const bool toBeTold = antenna && !known;
    const quint32 make = CGPSConfig::GetMake(static_cast<quint32>(p.Model));
    const bool shown = make != kHollinMake && make != kPrexisoMake;
    m_l1->setValue(known ? antenna->l1Offset : kUndefined);
    m_vertical->setValue(known && point ? point->vertical : kUndefined);
    m_radius->setValue(known && point ? point->radius : kUndefined);
    for (ValueField* field : {m_l1, m_vertical, m_radius}) {
        form().setRowVisible(field, shown);
        // Only the user-defined antenna has offsets of the user's own; for others the fields just
        // display.
        field->setEnabled(user);
        field->setPlaceholderText(toBeTold ? u"TBD"_s : QString());
    }
}

void CPageGPSCfgAnt::ApplyToReceiver()
{
    // Positions are reduced with the antenna and height as they now stand, before the receiver is told them.
    if (GnssBase* gnss = GnssBase::find())
        gnss->setEnteredAntennaHeight(profile().Antenna.Height);
    G2ReceiverControl* control = receiver();
    // Without an active receiver this ends quietly, and the choice stands in the profile alone.
    if (!control || !control->IsReceiverActive())
        return;
    QString error;
    // A failed attempt is repeated once, and the user hears of it only when the second fails too.
    if (control->SetAntenna(error) || control->SetAntenna(error))
        return;
    showMessage(error.isEmpty() ? Caption(Text::AntennaRefused) : Caption(error));
}

void CPageGPSCfgAnt::OnOK()
{
    ApplyToReceiver();
    // The dialog closes even if the receiver refused the antenna; the message is all that follows.
    CZVDialog::OnOK();
}
