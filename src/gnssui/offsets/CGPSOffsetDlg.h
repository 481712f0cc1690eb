#pragma once

#include "gnss/data/G2Data.h"
#include "platform/geometry/Pnt.h"
#include "services/JournalRecords.h"
#include "ui/dialogs/CZVDialog.h"

#include <optional>

class CBtn;
class CStaticEx;
class G2;

/// Stores a point that the antenna cannot occupy: the rover occupies a position nearby, and the point lies a
/// keyed-in horizontal distance away along a direction, with a height difference. The direction is keyed in
/// or measured as the line from a start to an end point, each occupied with the rover.
///
/// Several points may be stored from one occupation; each is offset from the occupied position with the
/// fields as they stand when it is stored. The dialog ends only through Close.
class CGPSOffsetDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CGPSOffsetDlg(G2& manager);

protected:
    void OnInitDialog() override;
    /// Stores the offset point; the dialog stays open.
    void OnOK() override;

private:
    /// One occupation of the rover; nothing when it was cancelled.
    struct Occupation {
        Pnt position; ///< project coordinates and unit
        GnssPointRecord record;
        double horizontalPrecision = 0; ///< metres
        double verticalPrecision = 0;
    };
    [[nodiscard]] std::optional<Occupation> occupy();
    void measureLinePoint();
    void measureBase();
    void showBase();

    G2& m_manager;
    double direction = 0; ///< azimuth, degrees
    double horzDist = 0;  ///< project unit
    double vertDist = 0;  ///< target minus occupied position
    std::optional<Occupation> basePoint;
    std::optional<Pnt> startPoint;
    std::optional<Pnt> endPoint;
    int next = 2;       ///< 0 start point, 1 end point, 2 the occupied position
    bool retry = false; ///< the last start or end point failed: it is measured again

    CBtn* m_linePoint;
    std::array<CStaticEx*, 3> m_coordinates{};
    CStaticEx* m_horizontal;
    CStaticEx* m_vertical;
};
