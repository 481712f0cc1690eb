#pragma once

#include <QString>

#include <vector>

/// A point on an antenna, or on the pole or tripod under it, to which the surveyor measures the height.
struct G2AntennaOffset {
    QString name;
    double vertical = 0.0; ///< mm, added to the height at the point to reach the reference point
    double radius = 0.0;   ///< mm from the antenna axis; slant heights are reduced with it
};

/// How an antenna's phase-centre offsets were calibrated.
enum class AntennaCalibration { NotStated = 0, Absolute = 1, Relative = 2 };

/// A GNSS antenna: its phase centres over the antenna reference point and its measure-to points.
struct G2Antenna {
    static constexpr int kUserDefinedId = 100;

    int id = 0; ///< 100 or more; unique
    QString name;
    double l1Offset = 0.0; ///< mm, L1 phase centre over the reference point
    double l2Offset = 0.0; ///< mm
    bool userDefined = false;
    AntennaCalibration calibration = AntennaCalibration::Absolute;
    /// The receiver applies the antenna model itself: it gets the NGS code and the height to the reference
    /// point instead of the height to the phase centre.
    bool receiverModel = false;
    QString ngsLine; ///< the calibration header line: type (16), radome (4), description...; blank when none
    QString secondText;
    std::vector<G2AntennaOffset> entries; ///< 1 to 4; the profile's `ModelOffset` indexes them

    /// The standard antenna and radome code: the first 20 characters of the NGS line.
    [[nodiscard]] QString ngsCode() const { return ngsLine.left(20); }
    /// Null past the last point.
    [[nodiscard]] const G2AntennaOffset* GetEntry(int index) const;
    void AddEntry(const QString& name, double vertical, double radius);
    /// No effect for an index past the last point.
    void SetEntry(int index, const QString& name, double vertical, double radius);
    void RemoveAllEntries() { entries.clear(); }
};

/// The built-in antenna table. Offsets come from the published NGS calibrations where one exists for the
/// antenna; the others stand at 0 with the bottom of the mount as their only point.
class G2AntennaList {
public:
    /// The built-in table.
    G2AntennaList();

    [[nodiscard]] const std::vector<G2Antenna>& antennas() const { return m_antennas; }
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_antennas.size()); }
    /// Null when there is none.
    [[nodiscard]] const G2Antenna* FindById(int id) const;
    [[nodiscard]] G2Antenna* FindById(int id);
    [[nodiscard]] const G2Antenna* GetAt(int index) const;

    /// Appends an antenna. Its first point is always added; each later one only when it and all before it
    /// have a name.
    void AddAntenna(int id, const QString& name, double l1, double l2, bool userDefined,
                    AntennaCalibration calibration, bool receiverModel, const QString& ngsLine,
                    const QString& secondText, const std::vector<G2AntennaOffset>& points);

private:
    std::vector<G2Antenna> m_antennas;
};
