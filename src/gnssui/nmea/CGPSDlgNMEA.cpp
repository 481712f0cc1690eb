#include "gnssui/nmea/CGPSDlgNMEA.h"

#include "gnss/G2.h"
#include "gnssui/nmea/texts.h"
#include "gnssui/profiles/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/optiontree/OptionTreeItems.h"
#include "ui/settings/CSettingsXML.h"

namespace {

struct BaudText {
    quint32 bit;
    const char* text;
};

/// In ascending speed.
constexpr BaudText kBauds[] = {{BaudBit::B1200, "1200"},   {BaudBit::B2400, "2400"},
                               {BaudBit::B4800, "4800"},   {BaudBit::B9600, "9600"},
                               {BaudBit::B19200, "19200"}, {BaudBit::B38400, "38400"},
                               {BaudBit::B57600, "57600"}, {BaudBit::B115200, "115200"}};
constexpr int kPortIndices = 7; ///< port bits 2 to 128
/// The order in which the tree lists the sentences.
constexpr NmeaOutput::Sentence kListed[] = {NmeaOutput::GGA, NmeaOutput::GLL, NmeaOutput::GNS,
                                            NmeaOutput::GSA, NmeaOutput::GST, NmeaOutput::GSV,
                                            NmeaOutput::RMC, NmeaOutput::VTG, NmeaOutput::ZDA};

} // namespace

CGPSDlgNMEA::CGPSDlgNMEA(G2& manager) : CGPSDlgNMEA(manager, manager.config().model()) {}

CGPSDlgNMEA::CGPSDlgNMEA(G2& manager, const G2ModelRow& model)
    : CZVDialog(Text::NmeaOutputTitle, "gps_nmea_output.htm"), m_manager(manager), m_model(model),
      m_tree(addContent<COptionTree>())
{
}

void CGPSDlgNMEA::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkCancel);
    G2Base* driver = m_manager.driver();
    if (!driver || !driver->GetNMEAOutput(m_output)) {
        showMessage(driver ? Text::NmeaOutputUnreadable : Text::NoReceiverConnected);
        EndDialog(DialogResult::Cancel);
        return;
    }
    FillTree();
}

void CGPSDlgNMEA::FillTree()
{
    m_tree->DeleteAllItems();
    COptionTreeItem* settings = m_tree->addCategory(Text::NmeaOutputSettings);
    if (m_model.nmeaVersions) {
        FormChoices<int> versions;
        if (m_model.nmeaVersions & 1)
            versions.push_back({QStringLiteral("4.0"), 1});
        if (m_model.nmeaVersions & 2)
            versions.push_back({QStringLiteral("4.1"), 2});
        m_tree->addChoice(settings, Text::NmeaOutputVersion, m_output.version, versions);
    }
    FormChoices<int> ports;
    for (int index = 0; index < kPortIndices; ++index)
        if (const int bit = 2 << index; m_model.nmeaPorts & PortBits(bit))
            ports.push_back({QString::fromUtf8(m_model.portName(index)), bit});
    m_tree->addChoice(settings, Text::PortLabel, m_output.port, ports);
    if (m_model.nmeaBauds) {
        FormChoices<int> bauds;
        // A receiver that does not tell its rate says so, instead of leaving the choice empty.
        if (m_output.baud == 0)
            bauds.push_back({Text::NmeaOutputBaudNotTold, 0});
        for (const BaudText& baud : kBauds)
            if (m_model.nmeaBauds & baud.bit)
                bauds.push_back({QString::fromLatin1(baud.text), int(baud.bit)});
        m_tree->addChoice(settings, Text::NmeaOutputBaud, m_output.baud, bauds);
    }
    if (m_model.nmeaSentences) {
        COptionTreeItem* messages = m_tree->addCategory(Text::NmeaOutputMessages);
        FormChoices<int> rates{{Text::NmeaOutputOff, 0}};
        for (const NmeaRate& rate : kNmeaRates)
            if (m_model.nmeaRates & quint32(rate.bit))
                rates.push_back({QString::fromLatin1(rate.text), rate.bit});
        for (const NmeaOutput::Sentence sentence : kListed)
            if (m_model.nmeaSentences & (1u << sentence))
                m_tree->addChoice(messages, QString::fromLatin1(NmeaOutput::kNames[sentence]),
                                  m_output.rates[size_t(sentence)], rates);
    }
    m_tree->ExpandAllItems();
    m_tree->RefreshItems();
}

CGPSDlgNMEA::Applied CGPSDlgNMEA::ApplyOutput()
{
    G2Base* driver = m_manager.driver();
    if (!driver)
        return Applied::Failed;
    const bool linkPort = (m_model.controllerLinkPorts & PortBits(m_output.port)) != 0;
    if (linkPort && !askYesNo(Text::NmeaOutputLinkPort))
        return Applied::NotSent;
    const bool sent = driver->SetNMEAOutput(m_output);
    // The receiver's link to the controller now carries the NMEA output instead.
    if (linkPort)
        m_manager.Disconnect();
    return sent ? Applied::Sent : Applied::Failed;
}

void CGPSDlgNMEA::OnOK()
{
    switch (ApplyOutput()) {
    case Applied::Failed: return showMessage(Text::NmeaOutputRefused);
    case Applied::NotSent: return;
    case Applied::Sent:
        if (CSettingsXML* settings = CSettingsXML::find())
            (void)settings->Save();
        CZVDialog::OnOK();
    }
}
