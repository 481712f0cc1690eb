#pragma once

#include "instrument/ts/TsPart.h"

#include <memory>
#include <vector>

class CSettingsCollection;

/// Ties the target list and the two profile lists to their sections of the settings file.
class TsSettingsSections : public TsPart {
public:
    explicit TsSettingsSections(TsParts& parts);
    ~TsSettingsSections();

    /// Loads them at once if the file has been read.
    void attach();

private:
    std::vector<std::unique_ptr<CSettingsCollection>> m_sections;
};
