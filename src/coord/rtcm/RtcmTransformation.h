#pragma once

#include "coord/rtcm/RtcmRecords.h"

#include <map>

/// What a reference network has broadcast for taking GNSS positions into its own coordinate system.
/// Of several datum or projection messages, the one with the lowest number counts.
class RtcmTransformation {
public:
    /// Keeps the record as the latest of its message. An invalid record counts only in that it takes the
    /// place of a valid one, so that outdated parameters are not used.
    void accept(const RtcmRecord& record);

    // These return false or nothing when a message they need is missing or invalid, or the position lies
    // outside its grid. Residuals that were not received shift nothing.
    [[nodiscard]] bool ApplyDatumTransformation(GeoPos& position) const;
    [[nodiscard]] bool ApplyEllipsoidalResiduals(GeoPos& position) const;
    [[nodiscard]] std::optional<Coord2> ApplyProjection(const GeoPos& position) const;
    [[nodiscard]] bool ApplyPlaneResiduals(Coord2& position) const;
    [[nodiscard]] std::optional<double> GetEllipsoidalUndulation(const GeoPos& position) const;
    [[nodiscard]] std::optional<double> GetPlaneUndulation(Coord2 position) const;

    /// Whether the datum message announces that message (1023 to 1027).
    [[nodiscard]] bool IsMessageUtilized(int number) const;

    // For the link status.
    [[nodiscard]] QString GetDatumMessageText() const;
    [[nodiscard]] QString GetHorizontalGridMessageText() const;
    [[nodiscard]] QString GetVerticalGridMessageText() const;
    [[nodiscard]] QString GetProjectionMessageText() const;
    [[nodiscard]] QString GetTargetSystemName() const;

private:
    std::optional<Coord3> residualsAt(int number, Coord2 position) const;
    std::optional<double> undulationAt(int number, Coord2 position) const;
    QString gridText(bool RtcmResiduals::*inUse) const;
    QString absentText(std::initializer_list<int> numbers) const;

    std::map<int, RtcmDatum> m_datums;
    std::map<int, RtcmResiduals> m_residuals;
    std::map<int, RtcmProjection> m_projections;
};
