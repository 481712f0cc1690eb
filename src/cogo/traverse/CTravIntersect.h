#pragma once

#include "platform/geometry/TravIntersect.h"
#include "ui/controls/CZVToolbar.h"

#include <array>

class SceneSegment;
class CBtn;
class CComboEx;
class CEditEx;
class CStaticEx;
class ValueField;

/// Computes one new point from project points and typed values, without measuring: a traverse leg by
/// direction or by angle turned from a backsight, or an intersection of directions and distances. The inputs
/// and the result are drawn on the map as they are typed; Store keeps the point, journals it and writes the
/// computation to the calculation history, and the strip is then ready for the next leg.
class CTravIntersect : public CZVToolbar {
    Q_OBJECT

public:
    CTravIntersect();

    /// Called on every opening: the mode, values and points of the last use are kept, but a point deleted
    /// since is emptied.
    void InitToolbar();
    void OnCancel() override;

    [[nodiscard]] const QString& reportText() const { return m_reportText; }
    [[nodiscard]] const std::vector<Pnt>& solutions() const { return m_solutions; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnOrientationChanged(bool landscape) override;

private:
    enum class Slot { DirectionA, DirectionB, DistanceA, DistanceB, Angle };

    void OnModeChange();
    void setTabOrder();
    void OnPointCommitted(bool isA);
    void OnPointFocus(bool isA);
    void StoreResults();
    void Reset(bool keep);
    void Update(bool closing = false);
    void Compute();
    void DrawRay(const SceneSegment& sketch, Coord3 start, double azimuth, double distance, bool arrowOff);
    void ShowValues();
    void showCaptions();
    [[nodiscard]] QString FillResults(bool history) const;
    /// Whether the result takes point A's elevation, which the screens then say.
    [[nodiscard]] bool elevationFromA() const;
    [[nodiscard]] QString storePrompt() const;
    [[nodiscard]] std::array<Slot, 2> slotsOfMode() const;
    [[nodiscard]] ValueField* fieldOf(Slot slot, int position) const;
    void takeValue(Slot slot, double value);

    CComboEx* m_modeList;
    CBtn* m_report;
    CBtn* m_store;
    CBtn* m_close;
    CStaticEx* m_labelA;
    CStaticEx* m_labelB;
    CEditEx* m_pointA;
    CEditEx* m_pointB;
    std::array<CStaticEx*, 2> m_valueLabels{};
    // For each of the two value positions: a direction, a distance and an angle field, of which one shows.
    std::array<std::array<ValueField*, 3>, 2> m_values{};

    TravIntersectMode m_mode = TravIntersectMode::TraverseDirDist;
    TravIntersectInput m_input;
    std::optional<Pnt> m_a;
    std::optional<Pnt> m_b;
    std::vector<Pnt> m_solutions;
    QString m_reportText;
    /// The mode's inputs are all there, so that an empty result means the values give no point.
    bool m_complete = false;
    /// The map prompt is the result's, not a request for a point.
    bool m_resultPrompt = false;
    bool m_storing = false;
    bool m_landscape = true;
};
