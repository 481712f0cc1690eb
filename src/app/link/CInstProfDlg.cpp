#include "app/link/CInstProfDlg.h"

#include "app/link/InstrumentLink.h"
#include "app/link/icons.h"
#include "app/link/texts.h"
#include "app/project/SetupAssistant.h"
#include "gnss/G2.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/texts.h"
#include "gnssui/profiles/GnssPages.h"
#include "instrument/profiles/texts.h"
#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/AdaptiveBox.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/texts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QScopedValueRollback>

namespace {

enum Kind { KindTotalStation, KindReference, KindRover, KindDisto, KindDemo, KindNone };

struct KindRow {
    TextId caption;
    InstrumentType type; ///< for the demo, the total-station demo
};

// In the order of their buttons on the screen.
constexpr KindRow kKindRows[] = {
    {Text::KindTotalStation, InstrumentType::TotalStation},
    {Text::KindGnssReference, InstrumentType::GnssReference},
    {Text::KindGnssRover, InstrumentType::GnssRover},
    {Text::KindDisto, InstrumentType::Disto},
    {Text::KindDemo, InstrumentType::TotalStationDemo},
    {Text::KindNone, InstrumentType::None},
};

InstrumentType& currentType()
{
    return ProgramSettings::instance().instrumentType;
}

/// The button of a kind of instrument; none while nothing is chosen.
std::optional<int> kindOf(InstrumentType type)
{
    switch (type) {
    case InstrumentType::TotalStation: return KindTotalStation;
    case InstrumentType::GnssReference: return KindReference;
    case InstrumentType::GnssRover: return KindRover;
    case InstrumentType::Disto: return KindDisto;
    case InstrumentType::TotalStationDemo:
    case InstrumentType::GnssRoverDemo: return KindDemo;
    case InstrumentType::None: return KindNone;
    default: return std::nullopt;
    }
}

bool hasProfiles(InstrumentType type)
{
    return type == InstrumentType::TotalStation || type == InstrumentType::Disto || IsGnss(type);
}

void disconnectAll()
{
    InstrumentLink::instance().disconnectAll();
}

} // namespace

CInstProfDlg::CInstProfDlg(bool totalStationWanted)
    : CZVDialog(Text::SelectInstrument, "Select_Instrument.htm"), m_totalStationWanted(totalStationWanted)
{
    SetButtonLayout(ButtonLayout::OkCancel);
    SetCancelButton(Text::Close);

    auto* panes = addContent<AdaptiveBox>();

    auto* kinds = new QWidget;
    m_kindGrid = new QGridLayout(kinds);
    m_kindGrid->setContentsMargins({});
    auto* group = new QButtonGroup(this);
    for (int kind = 0; kind < kKinds; ++kind) {
        m_kinds[kind] = new RadioButton(kKindRows[kind].caption);
        group->addButton(m_kinds[kind], kind);
    }
    group->setExclusive(true);
    connect(group, &QButtonGroup::idClicked, this, &CInstProfDlg::OnKindClicked);
    OnOrientationChanged(true);
    panes->add(kinds);

    auto* profile = new QWidget;
    auto* column = new QVBoxLayout(profile);
    column->setContentsMargins({});
    column->addWidget(new CStaticEx(Text::ProfileLabel));
    m_comboProfile = new CComboEx;
    connect(m_comboProfile, &CComboEx::chosen, this, &CInstProfDlg::OnProfileSelChange);
    column->addWidget(m_comboProfile);
    auto* buttons = new QHBoxLayout;
    m_btnNew = (new CBtn(Text::ProfileNew, Icon::ProfileNew))->onTap([this] { OnNewProfile(); });
    m_btnDelete = (new CBtn(Text::ProfileDelete, Icon::ProfileDelete))->onTap([this] { OnDeleteProfile(); });
    m_btnConfigure =
        (new CBtn(Text::ProfileConfigure, Icon::ProfileConfigure))->onTap([this] { OnConfigureProfile(); });
    for (CBtn* button : {m_btnNew, m_btnDelete, m_btnConfigure})
        buttons->addWidget(button);
    column->addLayout(buttons);
    m_autoReconnect = new CheckBox(Text::ReconnectAutomatically);
    column->addWidget(m_autoReconnect);
    column->addStretch();
    panes->add(profile, 2);
}

void CInstProfDlg::OnOrientationChanged(bool landscape)
{
    // Landscape: one column; portrait: two columns of three.
    for (int kind = 0; kind < kKinds; ++kind) {
        m_kindGrid->removeWidget(m_kinds[kind]);
        const int row = landscape ? kind : kind % 3;
        const int column = landscape ? 0 : kind / 3;
        m_kindGrid->addWidget(m_kinds[kind], row, column);
    }
}

void CInstProfDlg::OnInitDialog()
{
    // A dialog opened for a total station offers its demo before the rover's.
    const InstrumentType type = currentType();
    m_demo = type == InstrumentType::TotalStationDemo || type == InstrumentType::GnssRoverDemo ? type
             : m_totalStationWanted ? InstrumentType::TotalStationDemo
                                    : InstrumentType::GnssRoverDemo;
    m_autoReconnect->setChecked(ProgramSettings::instance().autoReconnect);
    m_btnNew->setEnabled(true);
    m_btnDelete->setEnabled(true);
    m_btnConfigure->setEnabled(true);
    UpdateControls(false);
    okButton().setFocus();
}

void CInstProfDlg::UpdateControls(bool disconnectOnSelChange)
{
    const QScopedValueRollback keep(m_disconnectOnSelChange, disconnectOnSelChange);
    const InstrumentType type = currentType();
    const std::optional<int> kind = kindOf(type);
    for (int other = 0; other < kKinds; ++other) {
        // An exclusive group cannot be emptied by unchecking its button.
        m_kinds[other]->setAutoExclusive(false);
        m_kinds[other]->setChecked(kind == other);
        m_kinds[other]->setAutoExclusive(true);
    }

    bool mayAdd = hasProfiles(type);
    m_comboProfile->clear();
    if (type == InstrumentType::TotalStation || type == InstrumentType::Disto) {
        for (const ProfileChoice& choice : T2::instance().profiles().choices(type)) {
            m_comboProfile->AddItem(choice.name, choice.index);
            if (choice.selected)
                m_comboProfile->setCurrentIndex(m_comboProfile->count() - 1);
        }
        OnProfileSelChange();
    } else if (IsGnss(type) && type != InstrumentType::GnssRoverDemo) {
        if (CGPSConfig* gnss = CGPSConfig::find()) {
            const G2ProfileChoices choices = gnss->FillProfileList(static_cast<int>(type));
            for (const G2Choice& entry : choices.entries)
                m_comboProfile->AddItem(entry.text, entry.value);
            m_comboProfile->SelectItemData(choices.chosen);
        }
    } else if (kind == KindDemo) {
        mayAdd = false;
        m_comboProfile->AddItem(Text::DemoGnssRover, InstrumentType::GnssRoverDemo);
        m_comboProfile->AddItem(Text::DemoProfileName, InstrumentType::TotalStationDemo);
        m_comboProfile->SelectItemData(type);
        OnProfileSelChange();
    }

    const bool listed = m_comboProfile->count() > 0;
    m_btnNew->setEnabled(mayAdd);
    m_btnDelete->setEnabled(mayAdd && listed);
    m_btnConfigure->setEnabled(listed);
    m_comboProfile->setEnabled(listed);
    UpdateConnectButton();
}

void CInstProfDlg::OnProfileSelChange()
{
    if (m_disconnectOnSelChange && IsInstrumentConnected())
        disconnectAll();
    const int data = m_comboProfile->GetSelItemData();
    if (data == CComboEx::kNoSelection)
        return UpdateConnectButton();
    switch (InstrumentType type = currentType()) {
    case InstrumentType::TotalStation: T2::instance().SelectTsProfile(data); break;
    case InstrumentType::Disto: T2::instance().SelectDistoProfile(data); break;
    case InstrumentType::TotalStationDemo:
    case InstrumentType::GnssRoverDemo:
        // The demo entries carry their kind: the total-station demo runs the demo model, which connecting
        // selects; the rover demo runs the stored demo profile.
        currentType() = m_demo = static_cast<InstrumentType>(data);
        break;
    default:
        if (CGPSConfig* gnss = CGPSConfig::find(); gnss && IsGnss(type))
            gnss->SelectProfile(data);
        break;
    }
    UpdateConnectButton();
}

void CInstProfDlg::UpdateConnectButton()
{
    if (IsInstrumentConnected())
        SetOkButton(Text::InstrumentDisconnect, Icon::InstrumentDisconnect);
    else
        SetOkButton(Text::InstrumentConnect, Icon::InstrumentConnect);
    const InstrumentType type = currentType();
    const bool needsProfile = type == InstrumentType::TotalStation || type == InstrumentType::Disto;
    okButton().setEnabled(type != InstrumentType::NotChosen &&
                          !(needsProfile && m_comboProfile->count() == 0));
}

bool CInstProfDlg::IsInstrumentConnected() const
{
    return IsInstrument(currentType()) && InstrumentLink::instance().isConnected();
}

void CInstProfDlg::OnKindClicked(int kind)
{
    disconnectAll();
    const bool demo = kind == KindDemo;
    if (demo)
        currentType() = m_demo;
    else
        currentType() = kind >= 0 && kind < kKinds ? kKindRows[kind].type : InstrumentType::None;
    UpdateControls(true);
}

void CInstProfDlg::OnNewProfile()
{
    for (;;) {
        CPrompt prompt(Text::NewProfileTitle);
        prompt.SetOkButton(Text::Store);
        if (!prompt.ShowInput(Text::NewProfileQuestion, CLoadStr(Text::NewProfileDefaultName), 100))
            return;
        const QString name = prompt.inputText().trimmed();
        const bool taken = m_comboProfile->findText(name, Qt::MatchStartsWith) >= 0;
        if (!name.isEmpty() && taken) {
            showMessage(Text::ProfileNameTaken);
            continue;
        }
        return AddNamedProfile(name);
    }
}

void CInstProfDlg::AddNamedProfile(const QString& name)
{
    if (name.isEmpty())
        return showMessage(Text::ProfileNameMissing);
    switch (InstrumentType type = currentType()) {
    case InstrumentType::TotalStation:
        if (!T2::instance().AddTsProfile(name))
            return showMessage(Text::ProfileNameTaken);
        break;
    case InstrumentType::Disto: T2::instance().AddDistoProfile(name); break;
    default:
        if (!IsGnss(type))
            return;
        if (CGPSConfig* gnss = CGPSConfig::find()) {
            gnss->AddProfile(name, static_cast<int>(type));
            CSettingsXML::instance().Save();
            return UpdateControls(false);
        }
        return showMessage(Text::NoGnssProfiles);
    }
    T2::instance().CommitProfiles();
    UpdateControls(false);
}

void CInstProfDlg::OnDeleteProfile()
{
    if (m_comboProfile->count() == 1)
        return showMessage(Text::OnlyProfileKept);
    const int index = m_comboProfile->GetSelItemData();
    if (index == CComboEx::kNoSelection ||
        !askYesNo(CLoadStr(Text::DeleteProfileQuestion).arg(m_comboProfile->GetSelText())))
        return;
    switch (InstrumentType type = currentType()) {
    case InstrumentType::TotalStation: T2::instance().DeleteTsProfile(index); break;
    case InstrumentType::Disto: T2::instance().DeleteDistoProfile(index); break;
    default:
        if (CGPSConfig* gnss = CGPSConfig::find(); gnss && IsGnss(type)) {
            gnss->DeleteProfile(index);
            CSettingsXML::instance().Save();
            UpdateControls(true);
        }
        return;
    }
    T2::instance().CommitProfiles();
    UpdateControls(true);
}

void CInstProfDlg::OnConfigureProfile()
{
    const InstrumentType type = currentType();
    bool linked = false;
    if (IsTotalStation(type)) {
        T2::instance().ShowConfiguration();
        linked = T2::instance().CheckLink();
    } else if (IsGnss(type) && CGPSConfig::find()) {
        G2::instance().Disconnect();
        GnssProfilePages::EditProfile();
        linked = G2::instance().IsReceiverActive();
    }
    if (linked)
        return AcceptAndClose();
    UpdateControls(false);
}

void CInstProfDlg::OnOK()
{
    ProgramSettings::instance().autoReconnect = m_autoReconnect->isChecked();
    if (m_busy)
        return;
    const QScopedValueRollback busy(m_busy, true);
    CTYBaseApp::instance().SaveIniSettings();
    InstrumentLink& link = InstrumentLink::instance();
    bool connected = false;
    if (IsInstrumentConnected()) {
        link.disconnectAll();
        UpdateControls(true);
    } else {
        connected = link.connectChosen();
        if (connected)
            link.LogInstrumentSelected();
    }
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->DrawSetup();
    if (connected) {
        SetupAssistant::instance().noteInstrumentChoice(SetupAssistant::InstrumentChoice::Connected);
        CZVDialog::OnOK();
    } else {
        UpdateConnectButton();
    }
}

void CInstProfDlg::OnCancel()
{
    ProgramSettings::instance().autoReconnect = m_autoReconnect->isChecked();
    AcceptAndClose();
    SetupAssistant::instance().noteInstrumentChoice(SetupAssistant::InstrumentChoice::Declined);
}

void CInstProfDlg::AcceptAndClose()
{
    CTYBaseApp::instance().SaveIniSettings();
    InstrumentLink::instance().RefreshInstrumentBar();
    InstrumentLink::instance().LogInstrumentSelected();
    CZVDialog::OnCancel();
}
