#pragma once

#include "coord/Geodesy.h"
#include "services/Service.h"

#include <QString>

#include <memory>
#include <optional>

class CTransformControlDlg;

/// The user's ways of changing the localisation that CTransform holds. Each reports its own failures; a bool
/// result tells whether it was carried out.
class LocalisationTools : public Service<LocalisationTools> {
public:
    LocalisationTools();
    ~LocalisationTools();

    static bool ShowSettingsDlg();
    static bool Reset();
    static bool ImportLocFile();
    static bool AdjustGnssPoints();
    /// Says how many GNSS points an adjustment computed again, or that it failed.
    static void reportAdjustment(std::optional<int> adjusted);
    /// Whether the project holds a point that a receiver measured.
    [[nodiscard]] static bool hasGnssPoints();

    /// Opens the control-point dialog, which brings the menu back when it closes.
    void ShowControlDlg();
    /// Hands a position measured as control to that dialog, opening it if need be.
    void AddMeasuredControl(const GeoPos& position);
    /// Drops the dialog and its changes: for when the project closes.
    void CloseControlDlg();

    /// Asks for the local coordinates of a position just measured, and localises on that one point with
    /// ground distances and true north.
    static void PromptReferencePointLocalisation(const GeoPos& measured);

private:
    static void LocaliseOnReferencePoint(const QString& pointName, const GeoPos& measured);

    std::unique_ptr<CTransformControlDlg> m_controlDlg;
};
