#pragma once

#include "services/Service.h"
#include "ui/settings/CFileXML.h"

#include <QObject>

#include <map>

/// The sections of "Settings.xml", in the order in which they are written.
enum class SettingsSection {
    TargetCollection,
    BTDevices,
    AsciiOutputFormats,
    AsciiOutputSpec,
    GnssProfiles,
    GnssCorrectionServers,
    GroupCodeDefaults,
    Offsets,
    Instrument,
    Camera,
    TsProfiles,
    DistoProfiles,
};

/// The owner of one section of the settings file.
class CSettingsCollection {
public:
    virtual ~CSettingsCollection();

    /// False leaves the section out of the file.
    [[nodiscard]] virtual bool hasContents() const { return true; }
    /// Fills the section's element, which has been created already.
    virtual void Save(XmlHandle section) const = 0;
    /// Takes its contents from the section, which is null when the file has none. `version` is the file's,
    /// 0 when it states none.
    virtual void Load(XmlHandle section, double version) = 0;
};

/// "Settings.xml": the program-wide lists and records. It is read once, after which the owners of its
/// sections hold the truth and the file is rewritten after every change. UI thread only.
class CSettingsXML : public QObject, public Service<CSettingsXML> {
    Q_OBJECT

public:
    static QString defaultPath();

    /// Gives a section its owner, for as long as that lives; after Load the owner is loaded at once.
    /// A section without an owner is written back as it was read.
    void attach(SettingsSection section, CSettingsCollection& owner);
    void detach(const CSettingsCollection& owner);

    /// Hands every section to its owner. A missing file gives the defaults. So does one that cannot be read:
    /// it is set aside, and the failure says so.
    Status Load(const QString& path = defaultPath());
    Status SaveToFile(const QString& path) const;
    /// Rewrites the file. A failure reaches the user through saveFailed.
    bool Save();

signals:
    void saveFailed(const QString& message);

private:
    Status read(const QString& path);
    XmlHandle storedSection(SettingsSection section) const;
    void loadSection(SettingsSection section) const;

    std::map<SettingsSection, CSettingsCollection*> m_owners;
    CFileXML m_stored;
    bool m_loaded = false;
    bool m_loading = false;
    Status m_writable; ///< failed while an unreadable file is in the way
};
