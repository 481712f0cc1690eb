#pragma once

#include "cogo/inverse/InverseReport.h"
#include "services/Tool.h"
#include "ui/controls/CZVToolbar.h"

#include <array>

struct MapPick;
class CBtn;
class CComboEx;
class CEditEx;
class CStaticEx;

/// Reports direction, distances, grade and turned angle of the legs between project points, or the radius,
/// length and central angle of an arc leg, picked on the map or typed. Legs are chained (each from the point
/// just reached) or radial (each from the first point); a chain that comes back to its first point reports
/// the enclosed area. A field that opened the tool gets the last straight leg's direction or distance back.
class CInverseToolbar : public CZVToolbar {
    Q_OBJECT

public:
    enum class Mode { Radial = 0, Chained = 1 };

    CInverseToolbar();

    /// Starts afresh on each opening, from the request's point if it names one.
    void InitToolbar(const ToolRequest& request);
    /// A point tapped on the map goes into the field that waits for one.
    void InputCallback(const MapPick& pick);
    void OnCancel() override;

    [[nodiscard]] const QString& reportText() const { return m_reportText; }
    [[nodiscard]] const InverseResults& results() const { return m_results; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnOrientationChanged(bool landscape) override;

private:
    enum Field { First, Second, Third };

    void OnFieldFocus(Field field);
    void OnFieldCommitted(Field field);
    void OnModeChange();
    void OnKindChange();
    void OnReport();
    void UpdateLayout();
    /// Builds the legs from the fields; `committed` is the field just left or filled, if any.
    void Apply(std::optional<Field> committed = std::nullopt);
    void BuildResults();
    void DrawElements(bool closing);
    [[nodiscard]] std::optional<Pnt> resolve(Field field) const;
    void setName(Field field, const QString& name);
    void focusField(Field field);
    [[nodiscard]] bool isArc() const { return m_kind != InverseKind::Line; }

    CStaticEx* m_summary;
    CBtn* m_report;
    std::array<CStaticEx*, 3> m_labels{};
    std::array<CEditEx*, 3> m_fields{};
    CComboEx* m_modeList;
    CComboEx* m_kindList;
    /// Close ends the row of choices on a wide screen; on a tall one it joins Report, so that the choices
    /// have the width to show a whole arc kind.
    QWidget* m_closeRow;
    QHBoxLayout* m_topRow;
    QHBoxLayout* m_choicesRow;

    std::vector<InverseElement> m_chain;
    InverseResults m_results;
    QString m_reportText;
    /// A first point of a drawing or layer, which has no name in the project.
    std::optional<Pnt> m_freeFirst;
    /// Legs of this chain already written to the calculation history.
    int m_historyLegs = 0;
    Mode m_mode = Mode::Chained;
    InverseKind m_kind = InverseKind::Line;
    Field m_target = First;
    /// The field that opened the tool, and what it wants.
    ToolRequest m_request;
    // The last straight leg of any showing, which a field gets when nothing was computed in this one.
    double m_returnedDirection = 0.0;
    double m_returnedDistance = 0.0;
};
