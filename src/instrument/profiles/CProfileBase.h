#pragma once

#include "instrument/link/COMSetting.h"
#include "instrument/models/ModelCodes.h"

#include <QString>

#include <array>

/// The two links of a profile; only some robotic models use the second, for the radio on the pole.
enum class LinkIndex { Primary = 0, Secondary = 1 };

/// The three target heights of auto-location, in metres.
class CTH_Data {
public:
    /// 0 none, 1 to 3 height A, B or C. Other values are ignored.
    void SetMode(int mode);
    [[nodiscard]] int GetMode() const { return m_mode; }
    void SetAutoLoc(bool on) { m_autoLoc = on; }
    [[nodiscard]] bool GetAutoLoc() const { return m_autoLoc; }
    /// `index` 1 to 3; any other reads as 0 and is not written. An undefined height is ignored.
    [[nodiscard]] double GetHeight(int index) const;
    void SetHeight(int index, double height);
    /// The label and height of `index` 1 to 3; for any other the state of auto-location.
    [[nodiscard]] QString GetHeightText(int index) const;

    void ReadXml(XmlHandle element);
    void WriteXml(XmlHandle element) const;

    bool operator==(const CTH_Data&) const = default;

private:
    int m_mode = 0;
    bool m_autoLoc = true;
    std::array<double, 3> m_heights{0.1, 0.25, 0.5};
};

/// What every saved instrument profile holds: its name, its model and how it is reached.
struct CProfileBase {
    static constexpr int kLongestDescription = 149;

    QString Description;
    ModelCode Model = TsModel::Unset;
    std::array<COMSetting, 2> links;
    CTH_Data locator;

    [[nodiscard]] COMSetting& GetPortSetting(LinkIndex link) { return links.at(static_cast<size_t>(link)); }
    [[nodiscard]] const COMSetting& GetPortSetting(LinkIndex link) const
    {
        return links.at(static_cast<size_t>(link));
    }
    [[nodiscard]] bool IsValid() const { return Model != TsModel::None; }

    bool operator==(const CProfileBase&) const = default;

protected:
    void readCommon(XmlHandle profile);
    /// Appends the "Profile" element with what all profiles share, and returns it.
    XmlHandle writeCommon(XmlHandle parent, int index) const;
};
