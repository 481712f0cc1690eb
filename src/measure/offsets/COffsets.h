#pragma once

#include "platform/geometry/Pnt.h"
#include "services/OffsetsBase.h"
#include "services/Service.h"
#include "ui/settings/CSettingsXML.h"

/// When the offsets apply. The numbers are stored in "Settings.xml".
enum class OffsetState { Always = 0, NextOnly = 1, Off = 2 };

/// The offsets that the next measurements of the code-group modes are corrected by: for a total station
/// along, across and up from the line of sight to the prism, for GNSS a direction with a horizontal and a
/// vertical distance. Kept in "Settings.xml" under "Offsets". Lengths in the project unit, degrees.
class COffsets : public CSettingsCollection, public OffsetsBase, public Service<COffsets> {
public:
    using Service<COffsets>::find;
    using Service<COffsets>::instance;

    /// Attaches itself to the settings file, when there is one.
    COffsets();
    COffsets(const COffsets& other);
    COffsets& operator=(const COffsets& other);

    int RunningState = static_cast<int>(OffsetState::Always); ///< a value other than 2 counts as on
    bool FromInst = true; ///< entered as seen from the instrument; the values below always are
    double FwdBack = 0;   ///< positive beyond the target
    double RightLeft = 0; ///< positive to the right, as the instrument sees it
    double UpDown = 0;
    double Direction = 0; ///< GNSS: azimuth of the offset
    double HzDist = 0;
    double VtDist = 0;

    /// Whether any offset of that kind is set and they are on.
    [[nodiscard]] bool HasOffsets(OffsetKind kind) const override;
    /// A shot corrected by them has been stored: a one-shot setting is used up.
    void spendNextOnly();

    /// The value as the user sees it from the chosen side: its size, and whether it is forward (right, up).
    /// True when it is set.
    bool GetFwdBack(double& magnitude, bool& positive) const;
    bool GetRightLeft(double& magnitude, bool& positive) const;
    bool GetUpDown(double& magnitude, bool& positive) const;

    /// Takes typed sizes with their directions as seen from the chosen side. On a bad entry `failedField`
    /// (0 to 2) and `errorText` say which and why, and nothing changes.
    bool SetTsOffsetsFromText(const QString& forward, bool forwardPositive, const QString& right,
                              bool rightPositive, const QString& up, bool upPositive, int* failedField,
                              QString* errorText);
    bool SetGnssOffsetsFromText(const QString& direction, const QString& horizontal, const QString& vertical,
                                int* failedField, QString* errorText);

    void GetGnssOffsetPolar(double& direction, double& zenith, double& slopeDistance) const;
    /// Moves a GNSS position to the offset point.
    void ApplyGnssOffset(Pnt& point) const;

    /// One line of an offset listing: `which` 0 the viewpoint, 1 to 3 the three offsets with their sizes.
    [[nodiscard]] QString GetOffsetLabel(OffsetKind kind, int which, bool addColon, int padTo) const;
    /// Which offsets are set, for a button: "F R -" and the like.
    [[nodiscard]] QString GetSummaryText(OffsetKind kind) const override;
    bool EditOffsets(OffsetKind kind) override;

    void Save(XmlHandle section) const override;
    void Load(XmlHandle section, double version) override;
};
