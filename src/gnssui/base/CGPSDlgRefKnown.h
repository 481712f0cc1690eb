#pragma once

#include "coord/Geodesy.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>
#include <optional>

class CStaticEx;
class G2;
class ValueField;

/// Starts a reference receiver on a position the surveyor knows: typed as latitude, longitude and ellipsoid
/// height, as grid coordinates of the job's coordinate system, or taken from a project point. Each form is
/// converted into the other at once. Accepting checks the position against the receiver's own, writes it
/// into the profile, offers to store it as a point, confirms the antenna, journals the set-up and opens the
/// correction link page.
class CGPSDlgRefKnown : public CZVDialog {
    Q_OBJECT

public:
    explicit CGPSDlgRefKnown(G2& manager);

    /// Back to the profile's base position, typed as latitude and longitude.
    void Initialize();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateCoordinates();
    /// Opens the point chooser over the map; the chosen point's position is taken when it closes.
    void pickPoint();
    void takePoint(const QString& name);
    [[nodiscard]] GeoPos entered() const { return {latitude, longitude, height}; }

    G2& m_manager;
    int entryMode = 0; ///< 0 latitude and longitude, 1 grid coordinates
    double latitude = 0;
    double longitude = 0;
    double height = 0; ///< metres above the ellipsoid
    double north = 0;  ///< the project's unit
    double east = 0;
    double elevation = 0;
    std::optional<QString> pickedPoint; ///< the project point the position came from
    bool m_failed = false;

    std::array<ValueField*, 3> m_geodetic{};
    std::array<ValueField*, 3> m_grid{};
    CStaticEx* m_conversion;
};
