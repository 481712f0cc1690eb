/*
 * Connects three sections of the settings file to the objects that own their data. attach() wraps
 * a save and a load function for each section in a small adapter, hands the adapter to the file
 * and keeps it in m_sections. The adapters hold plain pointers to the target list and the
 * profiles, so those must outlive them.
 */
#include "instrument/ts/TsSettingsSections.h"

#include "instrument/ts/TsParts.h"
#include "ui/settings/CSettingsXML.h"

namespace {

class Section : public CSettingsCollection {
public:
    using Saver = std::function<void(XmlHandle)>;
    using Loader = std::function<void(XmlHandle, double)>;

    Section(Saver save, Loader load) : m_save(std::move(save)), m_load(std::move(load)) {}

    void Save(XmlHandle section) const override { m_save(section); }
    void Load(XmlHandle section, double version) override { m_load(section, version); }

private:
    Saver m_save;
    Loader m_load;
};

} // namespace

TsSettingsSections::TsSettingsSections(TsParts& parts) : TsPart(parts) {}

// Defined here because the header only declares CSettingsCollection, and destroying m_sections
// needs the complete type.
TsSettingsSections::~TsSettingsSections() = default;

void TsSettingsSections::attach()
{
    auto* file = CSettingsXML::find();
    if (!file)
        return;
    // The file gets a reference to the heap object, which stays where it is when the vector grows.
    const auto add = [&](SettingsSection name, Section::Saver save, Section::Loader load) {
        file->attach(name,
                     *m_sections.emplace_back(std::make_unique<Section>(std::move(save), std::move(load))));
    };
    CTargetCollection* targets = &parts().targets.list;
    InstrumentProfiles* profiles = &parts().profiles;
    // Attached before the profiles, whose target indices are positions in this list.
    add(SettingsSection::TargetCollection, std::bind_front(&CTargetCollection::Save, targets),
        std::bind_front(&CTargetCollection::Load, targets));
    add(SettingsSection::DistoProfiles, std::bind_front(&InstrumentProfiles::SaveDistoProfiles, profiles),
        [profiles](XmlHandle section, double) { profiles->LoadDistoProfiles(section); });
    add(SettingsSection::TsProfiles, std::bind_front(&InstrumentProfiles::SaveTSProfiles, profiles),
        [this](XmlHandle section, double) {
            // The profiles come first: the two calls after this one read the target indices and
            // the model from the profile just loaded.
            parts().profiles.LoadTSProfiles(section);
            parts().targets.takeFromProfile();
            parts().connection.LoadModelRow(profile().Model);
        });
}
