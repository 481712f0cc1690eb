/*
 * Lists the streams of a caster's source table in a grid, then swaps the grid for a short form
 * that asks for the format and one further choice. Run fetches the table and shows the dialog;
 * OnOK serves both steps, a null m_chosen meaning that the grid is still showing.
 * ConnectToMountpoint stores the choice in the current profile and has the receiver connect, and
 * OK closes the dialog only if that succeeds. Row data and m_chosen refer into m_streams, which
 * must therefore not change while the dialog is open.
 */
#include "gnssui/profiles/CGPSDlgNTRIP.h"

#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "platform/base/Strings.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

namespace {

using namespace GnssProfilePages;

constexpr int kLongestMountpoint = 99; ///< bytes, as the profile keeps it

// Decides what m_second asks for: a kind of network where this is true, otherwise whether the
// position is sent. One make counts as a whole, the other two entries are compared as full model
// codes.
bool isNetworkCase(quint32 model)
{
    constexpr quint32 kLeicaMake = 0x00100000;
    return CGPSConfig::GetMake(model) == kLeicaMake || model == 0x80010002 || model == 0x80010008;
}

QString carrierText(int carrier)
{
    switch (carrier) {
    case 0: return u"DGPS"_s;
    case 1: return u"RTK L1"_s;
    case 2: return u"RTK L1&L2"_s;
    default: return {};
    }
}

QString coordinate(double degrees, UnitAngle style)
{
    const CSurveyUtility* utility = CSurveyUtility::find();
    // Exactly zero is taken as not given and leaves the cell blank.
    if (degrees == 0.0)
        return {};
    // Without the utility the angle appears as plain degrees with six decimals, 47.5 as
    // "47.500000".
    return utility ? utility->FormatAngle(degrees, {.from = UnitAngle::Degrees, .to = style})
                   : QString::number(degrees, 'f', 6);
}

std::vector<G2Choice> networkKinds()
{
    return {{CLoadStr(Text::NetworkNone), 0},
            {CLoadStr(Text::NetworkAuto), 1},
            {u"i-MAX"_s, 2},
            {u"MAX"_s, 3},
            {u"VRS"_s, 4},
            {u"FKP"_s, 5}};
}

} // namespace

CGPSDlgNTRIP::CGPSDlgNTRIP()
    : CZVDialog(Text::NtripTitle, "gps_ntrip_mountpoints.htm"),
      m_network(isNetworkCase(static_cast<quint32>(config().current.Model)))
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::ColumnMountpoint, Text::ColumnIdentifier, Text::ColumnFormat,
                        Text::ColumnFormatDetails, Text::ColumnCarrier, Text::ColumnNavigation,
                        Text::ColumnNetwork, Text::ColumnCountry, Text::ColumnLatitude, Text::ColumnLongitude,
                        Text::ColumnNmea, Text::SolutionLabel, Text::ColumnGenerator, Text::ColumnCompression,
                        Text::ColumnAuthentication, Text::ColumnFee, Text::ColumnBitrate, Text::ColumnMisc});
    m_heading = form().addNote({});
    m_format = form().addRow(Text::CorrectionFormat, new CComboEx);
    m_second = form().addRow(m_network ? Caption(u"Reference Network"_s) : Caption(Text::SendPosition),
                             new CComboEx);
    // Grid and form share the dialog; the form stays hidden until ShowDetails puts it in the
    // grid's place.
    form().hide();
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(Text::SelectMountpoint, Icon::Accept);
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        if (row >= 0)
            OnOK();
    });
}

bool CGPSDlgNTRIP::Run()
{
    G2ReceiverControl* control = receiverOrSay(CLoadStr(Text::NtripTitle));
    if (!control)
        return false;
    // Stands when the receiver has no such question to ask.
    bool choice = true;
    if (control->AsksSourceTableChoice())
        choice = Prompt::yesNo(Text::NtripTitle, Text::SourceTableChoice);
    std::optional<std::vector<G2DataNTRIPMountpoint>> table = control->GetSourceTable(choice);
    if (!table)
        return false;
    m_streams = std::move(*table);
    FillGrid();
    return confirmed();
}

void CGPSDlgNTRIP::FillGrid()
{
    m_grid->DeleteNonFixedRows();
    const QString stored = config().current.NTRIP.CasterMountpoint;
    // The first row is highlighted when the stored mount point is not in the table; if several
    // rows carry its name, the last one wins.
    int chosen = 0;
    for (int index = 0; index < std::ssize(m_streams); ++index) {
        // The reference is not const because the one-letter codes are replaced in m_streams
        // itself. Codes not listed here stay as they came.
        G2DataNTRIPMountpoint& s = m_streams[index];
        if (s.authentication == u"N"_s)
            s.authentication = u"None"_s;
        else if (s.authentication == u"B"_s)
            s.authentication = u"Basic"_s;
        else if (s.authentication == u"D"_s)
            s.authentication = u"Digest"_s;
        if (s.fee == u"Y"_s)
            s.fee = u"Yes"_s;
        else if (s.fee == u"N"_s)
            s.fee = u"No"_s;
        // Values other than 0 and 1 give an empty cell, and likewise for the solution below.
        const QString nmea = s.nmea == 0   ? CLoadStr(Text::NmeaNo)
                             : s.nmea == 1 ? CLoadStr(Text::NmeaYes)
                                           : QString();
        const QString solution = s.solution == 0   ? CLoadStr(Text::SingleBase)
                                 : s.solution == 1 ? CLoadStr(Text::ColumnNetwork)
                                                   : QString();
        m_grid->InsertRow({s.mountpoint, s.identifier, s.format, s.formatDetails, carrierText(s.carrier),
                           s.navigationSystem, s.network, s.country,
                           coordinate(s.latitude, UnitAngle::Latitude),
                           coordinate(s.longitude, UnitAngle::Longitude), nmea, solution, s.generator,
                           s.compression, s.authentication, s.fee, s.bitrate, s.misc},
                          index);
        if (s.mountpoint == stored)
            chosen = index;
    }
    if (!m_streams.empty()) {
        m_grid->setSelectedRow(chosen);
        m_grid->EnsureVisible(chosen);
    }
}

int CGPSDlgNTRIP::ListedFormat(const std::vector<G2Choice>& formats, int bit)
{
    using namespace CorrectionFormat;
    const auto listed = [&formats](int value) {
        return std::ranges::any_of(formats, [value](const G2Choice& entry) { return entry.value == value; });
    };
    // An exact match goes first, so a list that names the members of a family singly keeps the
    // precise format. If the list has only Rtcm3, a stream of Rtcm3Msm4 gives Rtcm3; if it has
    // neither, the result is 0.
    if (listed(bit))
        return bit;
    // A rover's list folds each family into one entry.
    const int family = (bit & (Cmr | CmrPlus | Scmrx))                      ? Cmr
                       : (bit & (Rtcm3 | Rtcm3Msm | Rtcm3Msm4 | Rtcm3Msm5)) ? Rtcm3
                                                                            : 0;
    return family && listed(family) ? family : 0;
}

void CGPSDlgNTRIP::ShowDetails(const G2DataNTRIPMountpoint& stream)
{
    // Points into m_streams and at the same time moves OnOK on to its second step.
    m_chosen = &stream;
    m_grid->hide();
    form().show();
    m_heading->setText(CLoadStr(Text::MountpointHeading).arg(stream.mountpoint));
    const std::vector<G2Choice> formats = config().FillCorrectionFormats();
    m_format->clear();
    for (const G2Choice& entry : formats)
        m_format->AddItem(entry.text, entry.value);
    m_format->SelectItemDataOrFirst(ListedFormat(formats, stream.formatCode));
    m_second->clear();
    if (m_network) {
        for (const G2Choice& entry : networkKinds())
            m_second->AddItem(entry.text, entry.value);
        m_second->SelectItemData(config().current.Correction.Network);
    } else {
        m_second->AddItem(Text::NmeaYes, 1);
        m_second->AddItem(Text::NmeaNo, 0);
        const bool transformation = config().UseRTCMTransformation();
        // Transformation messages come only to a rover that reports its position.
        m_second->SelectItemDataOrFirst(transformation ? 1 : stream.nmea);
        // With transformation in use the position must be sent, so the choice is fixed.
        m_second->setEnabled(!transformation);
    }
}

void CGPSDlgNTRIP::OnOK()
{
    // The first OK only opens the details of the selected row; the next one connects.
    if (!m_chosen) {
        const int row = m_grid->selectedRow();
        if (row >= 0 && row < std::ssize(m_streams))
            ShowDetails(m_streams[m_grid->GetItemData(row).toInt()]);
        return;
    }
    structProfileG2& p = config().current;
    bool gga = m_second->GetSelItemData() == 1;
    if (m_network) {
        p.Correction.Network = qMax(0, m_second->GetSelItemData());
        // With networks any kind but none calls for the position. VRS has the value 4, for which
        // the test above gave false, and becomes true here.
        gga = p.Correction.Network != 0;
    }
    // A negative value, as without a selection, becomes 0, which ConnectToMountpoint reads as
    // keeping the profile's format.
    const int format = qMax(0, m_format->GetSelItemData());
    // A refused position check or a failed connection leaves the choice open.
    if (ConnectToMountpoint(m_chosen->mountpoint, format, gga))
        CZVDialog::OnOK();
}

bool CGPSDlgNTRIP::IsSafeMountpoint(const QString& mountpoint)
{
    // The limit counts UTF-8 bytes, not characters: fifty "ü" make 100 bytes and are refused.
    const QByteArray bytes = mountpoint.toUtf8();
    return !bytes.isEmpty() && bytes.size() <= kLongestMountpoint && std::ranges::none_of(bytes, [](char c) {
        // Control characters, line breaks among them, are refused. Without the cast a signed char
        // would make the bytes of non-ASCII letters negative, and they would count as below 0x20.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

bool CGPSDlgNTRIP::ConnectToMountpoint(const QString& mountpoint, int format, bool gga)
{
    if (!IsSafeMountpoint(mountpoint)) {
        showMessage(Text::MountpointRefused);
        return false;
    }
    G2ReceiverControl* control = receiverOrSay(title());
    // Checked before anything is written, so a refusal leaves the profile as it was.
    if (!control || !control->CheckPositionForGGA(gga))
        return false;
    structProfileG2& p = config().current;
    p.NTRIP.CasterMountpoint = mountpoint;
    p.NTRIP.CasterFormat = format == 0 ? p.Correction.Message : format;
    p.NTRIP.CasterNMEA = gga;
    // Keeps the profile's general correction format equal to the caster's.
    p.Correction.Message = p.NTRIP.CasterFormat;
    // Saved before the attempt to connect, so the new mount point stays in the profile even if the
    // connection fails.
    validateAndSave();
    return control->ConnectMountpoint();
}
