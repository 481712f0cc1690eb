#pragma once

#include "platform/geometry/CurveSolver.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/CurveTY.h"
#include "ui/dialogs/CZVDialog.h"

#include <map>

class CComboEx;
class CEditEx;
class QWidget;

/// Solves a circular curve from the values that the chosen method names. On an alignment's curve it edits
/// that element, which OK sets to the solution; as the curve calculator it works on a curve of its own and
/// stores its end or centre as project points.
class CCurveEditor : public CZVDialog {
    Q_OBJECT

public:
    /// The calculator: a curve from a start point that the user gives.
    CCurveEditor();
    /// An alignment's curve. A curve without a shape yet starts at `start` along `direction`.
    CCurveEditor(CurveTY& curve, const AlignmentTY* alignment, Coord2 start, double direction);
    ~CCurveEditor() override;

    /// The curve as it stands: solved, or as typed.
    [[nodiscard]] const CircularCurve& values() const { return m_values; }
    [[nodiscard]] bool isSolved() const { return m_solved; }
    /// Direction change of the end since the editor opened.
    [[nodiscard]] double directionChange() const;

protected:
    void OnOK() override;
    void OnExtra() override;

private:
    void build();
    /// Solves when the method's values are all there; tells the user when they give no curve.
    void Recalculate();
    void updateRows();
    [[nodiscard]] bool inputsComplete() const;
    /// A button beside a point's name that takes the point from the map.
    void addPick(CEditEx* field, TextId prompt, Coord2& position, QString& name);
    void takePoint(const QString& name, Coord2& position, QString& field);
    void storePoint(Coord2 position);

    CurveTY* m_element = nullptr;
    const AlignmentTY* m_alignment = nullptr;
    CurveMethod m_method = CurveMethod::RadiusDelta;
    CircularCurve m_values;
    bool m_solved = false;
    double m_startStation = kUndefined;
    double m_endDirectionBefore = kUndefined;
    QString m_centreName;
    QString m_startName;
    QString m_endName;
    QString m_startStationText;
    QString m_endStationText;
    QString m_piStationText;
    std::map<CurveInputMask, std::vector<QWidget*>> m_rowsOf;
    std::vector<QWidget*> m_calculatorRows;
};
