#pragma once

#include "services/G2DataStatistics.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CStaticEx;
class ValueField;

/// A known position, with its standard deviations, for the receiver to seed its precise solution with:
/// typed as latitude, longitude and ellipsoid height, as grid coordinates of the job's coordinate system, or
/// taken from a project point. The dialog only collects the position; the caller hands it to the receiver.
class CGPSDlgSeed : public CZVDialog {
    Q_OBJECT

public:
    /// `withDeviations` false leaves the standard deviations out.
    explicit CGPSDlgSeed(bool withDeviations = true);

    /// Degrees, metres above the ellipsoid, deviations in metres.
    [[nodiscard]] const G2DataPosGeod& GetPosition() const { return position; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    /// Takes a project point.
    void OnExtra() override;

private:
    void OnFormChanged();
    bool toGeodetic();
    void toGrid();
    void UpdateDisplay();

    const bool m_withDeviations;
    int form_ = 0; ///< 0 geodetic, 1 grid
    int m_shownForm = 0;
    G2DataPosGeod position;
    double north = 0; ///< project unit
    double east = 0;
    double elevation = 0;
    std::array<ValueField*, 3> m_geodetic{};
    CStaticEx* m_system = nullptr; ///< the coordinate system of the grid form
    std::array<ValueField*, 3> m_grid{};
    std::array<ValueField*, 3> m_deviations{};
    std::array<ValueField*, 3> m_gridDeviations{}; ///< north, east, elevation
};
