/*
 * Reads the settings file into a document and hands each section to its owner; saving builds a new
 * document from the owners. The document read stays in memory, so that owners attached later can
 * still load from it and sections that nobody owns are written back. m_loading bars Save while
 * owners fill themselves, and m_writable bars writing while an unreadable file could not be moved
 * away.
 */
#include "ui/settings/CSettingsXML.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "ui/settings/texts.h"

#include <QScopedValueRollback>

namespace {

using enum SettingsSection;

const QString kRoot = u"VSettings"_s;
const QString kVersionAttribute = u"Version"_s;
constexpr double kVersion = 2.2;

// Saving walks this map, so the file follows the order of the enum, not that of loading. Each
// section needs an entry, since storedSection looks it up with at(), which throws for a missing
// key.
const std::map<SettingsSection, QString> kSectionNames = {
    {TargetCollection, u"TargetCollection"_s},
    {BTDevices, u"BTDevices"_s},
    {AsciiOutputFormats, u"AsciiOutputFormats"_s},
    {AsciiOutputSpec, u"AsciiOutputSpec"_s},
    {GnssProfiles, u"GNSS_Profiles"_s},
    {GnssCorrectionServers, u"GNSS_Correction_Servers"_s},
    {GroupCodeDefaults, u"GroupCodeDefaults"_s},
    {Offsets, u"Offsets"_s},
    {Instrument, u"INSTRUMENT"_s},
    {Camera, u"Camera"_s},
    {TsProfiles, u"TS_Profiles"_s},
    {DistoProfiles, u"Disto_Profiles"_s},
};

/// Profiles refer to Bluetooth devices, and are selected by the instrument type.
constexpr SettingsSection kReadingOrder[] = {TargetCollection, BTDevices,         AsciiOutputFormats,
                                             AsciiOutputSpec,  GnssProfiles,      GnssCorrectionServers,
                                             Camera,           Instrument,        DistoProfiles,
                                             TsProfiles,       GroupCodeDefaults, Offsets};

void WriteInstrument(XmlHandle section, const ProgramSettings& settings)
{
    section.AddIntElement(u"Type"_s, static_cast<int>(settings.instrumentType));
}

void ReadInstrument(XmlHandle section, ProgramSettings& settings)
{
    // A missing section means None; one that is there starts as NotChosen before its Type is read.
    settings.instrumentType = section ? InstrumentType::NotChosen : InstrumentType::None;
    section.GetIntElement(u"Type"_s, settings.instrumentType);
}

} // namespace

CSettingsCollection::~CSettingsCollection()
{
    // The service may be gone before an owner is.
    if (CSettingsXML* file = CSettingsXML::find())
        file->detach(*this);
}

QString CSettingsXML::defaultPath()
{
    return Paths::settingsFile(u"Settings.xml"_s);
}

void CSettingsXML::attach(SettingsSection section, CSettingsCollection& owner)
{
    m_owners[section] = &owner;
    // Before Load there is nothing to read yet; Load will serve this owner with the others.
    if (m_loaded)
        loadSection(section);
}

void CSettingsXML::detach(const CSettingsCollection& owner)
{
    std::erase_if(m_owners, [&](const auto& entry) { return entry.second == &owner; });
}

Status CSettingsXML::Load(const QString& path)
{
    const QScopedValueRollback loading(m_loading, true);
    const Status status = read(path);
    // Runs after a failed read as well: the document then has no sections, and each owner gets a
    // null one.
    for (const SettingsSection section : kReadingOrder)
        loadSection(section);
    m_loaded = true;
    return status;
}

Status CSettingsXML::SaveToFile(const QString& path) const
{
    if (!m_writable)
        return m_writable;

    const CFileXML file;
    const XmlHandle root = file.document().AddElement(kRoot);
    root.SetDoubleAttribute(kVersionAttribute, kVersion, 1);
    // An owner comes first, and one without contents leaves no element. Next come the program
    // settings for Instrument, then the section as read, and last an element without stored
    // contents.
    for (const auto& [section, name] : kSectionNames) {
        const auto owner = m_owners.find(section);
        if (owner != m_owners.end() && !owner->second->hasContents())
            continue;
        if (owner != m_owners.end())
            owner->second->Save(root.AddElement(name));
        else if (section == Instrument && ProgramSettings::find())
            WriteInstrument(root.AddElement(name), ProgramSettings::instance());
        else if (const XmlHandle stored = storedSection(section))
            root.addCopyOf(stored);
        else if (section == Camera)
            root.AddElement(name).AddTextElement(u"Name"_s, {});
        else
            root.AddElement(name);
    }
    return file.Save(path);
}

bool CSettingsXML::Save()
{
    // Owners that are not loaded yet would write their defaults over the user's lists.
    if (m_loading)
        return false;
    const Status status = SaveToFile(defaultPath());
    if (!status)
        emit saveFailed(status.message());
    return bool(status);
}

Status CSettingsXML::read(const QString& path)
{
    m_stored = {};
    m_writable = {};
    if (!fileExists(path))
        return Status::ok();
    Result<CFileXML> file = CFileXML::Open(path);
    if (file) {
        m_stored = std::move(*file);
        return Status::ok();
    }
    // Once the bad file is set aside, the call still fails but saving is allowed. If it cannot be
    // moved, m_writable holds the error and SaveToFile returns it before writing anything.
    const Result<QString> aside = setAside(path);
    if (!aside)
        return m_writable = file.status();
    return Status::failure(CLoadStr(Text::SettingsSetAside).arg(file.message(), fileNameOf(*aside)));
}

XmlHandle CSettingsXML::storedSection(SettingsSection section) const
{
    // The oldest files hold only the targets, without a root around them.
    const XmlHandle root = m_stored.document().GetChildElement(kRoot);
    // Without a root, the targets are sought at the top level; for other sections the null root
    // yields a null handle.
    const XmlHandle parent = !root && section == TargetCollection ? m_stored.document() : root;
    return parent.GetChildElement(kSectionNames.at(section));
}

void CSettingsXML::loadSection(SettingsSection section) const
{
    double version = 0;
    m_stored.document().GetChildElement(kRoot).GetDoubleAttribute(kVersionAttribute, version);
    if (const auto owner = m_owners.find(section); owner != m_owners.end())
        owner->second->Load(storedSection(section), version);
    else if (section == Instrument && ProgramSettings::find())
        ReadInstrument(storedSection(section), ProgramSettings::instance());
}
