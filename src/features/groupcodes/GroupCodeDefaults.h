#pragma once

#include "features/groupcodes/CGroupCodeCollect.h"
#include "services/Service.h"
#include "ui/settings/CSettingsXML.h"

/// The code groups that new projects start with: the section "GroupCodeDefaults" of "Settings.xml".
class GroupCodeDefaults : public CSettingsCollection, public Service<GroupCodeDefaults> {
public:
    /// Attaches itself to the settings file.
    GroupCodeDefaults();

    [[nodiscard]] const CGroupCodeCollect& collection() const { return m_collection; }
    /// Takes these groups and saves the settings file. A failure has been shown and has changed nothing.
    bool replace(const CGroupCodeCollect& collection);

    void Save(XmlHandle section) const override;
    /// A file without the section gives the built-in groups.
    void Load(XmlHandle section, double version) override;

private:
    CGroupCodeCollect m_collection = CGroupCodeCollect::BuildDefaultGroupCodes();
};
