#pragma once

#include "services/MapPick.h"
#include "ui/controls/CZVToolbar.h"

#include <array>

class CBtn;
class CComboEx;
class CEditEx;
class CStaticEx;

/// The strip through which a tool asks for a line: a whole figure, one segment of a figure, a line or arc
/// through project points, or an alignment. The chosen line is highlighted with its direction and described;
/// OK hands it over. The strip holds figures by number and points by name and looks them up again when it
/// uses them, so a figure or point deleted meanwhile is never handed over.
class CSelectLineToolbar : public CZVToolbar {
    Q_OBJECT

public:
    /// What kind of line is chosen. The numbers are those of the kind list's entries.
    enum class Kind { Figure = 1, Segment = 2, ByPoints = 3, Alignment = 5 };
    /// How the points of Kind::ByPoints form the line.
    enum class Shape { Straight = 0, ArcClockwise = 1, ArcCounterClockwise = 2, ArcThroughPoint = 3 };

    CSelectLineToolbar();

    /// Starts a choice with an empty selection; kind and shape stay those of the last choice.
    void Show();
    /// The next choice leaves the project's current alignment as it is, where a figure or points are chosen,
    /// as the road settings need when they ask for their road's reference line. Holds until that choice ends.
    void keepCurrentAlignment() { m_keepAlignment = true; }
    /// A figure node, an alignment or a point tapped on the map.
    void InputCallback(const MapPick& pick);

    /// The line as the requester receives it after OK; nothing while no line is chosen.
    [[nodiscard]] std::optional<MapPick> selection() const;
    [[nodiscard]] bool isValid() const { return m_valid; }

    void OnCancel() override;

signals:
    /// OK with the chosen line, or Cancel with none.
    void finished(const std::optional<MapPick>& line);

protected:
    void OnOrientationChanged(bool landscape) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnKindChanged();
    void OnShapeChanged();
    void OnAlignmentChanged();
    void OnPointFieldFocus(int field);
    /// Resolves a point field after the user typed in it; false when it names no point.
    bool OnPointFieldDone(int field, bool prompt);
    void OnOK();
    void OnReverse();

    void clearSelection();
    /// Empties point ids that name no point, then redraws.
    void ResolvePoints();
    void DrawHighlight(bool clearOnly = false);
    void BuildDescription();
    void UpdateButtons();
    void startPointPicks(int field);
    void stopPointPicks();
    [[nodiscard]] Kind kind() const;
    [[nodiscard]] Shape shape() const;
    /// The nodes of the picked figure, looked up again; empty when it is gone.
    [[nodiscard]] FigureNodes pickedNodes() const;
    /// The segment of the picked figure that leaves the picked node: its first and last node.
    [[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> pickedSegment() const;
    /// The line made of the three points; empty when they do not make one.
    [[nodiscard]] FigureNodes lineFromPoints() const;

    // The selection
    MapPick m_picked; ///< the tapped figure node or line of a drawing; figure 0 and no nodes for none
    QString m_alignment;
    QString m_warning;
    bool m_valid = false;
    bool m_reverseAllowed = true;
    bool m_keepAlignment = false;
    int m_activeField = 0;

    CComboEx* m_kind;
    CComboEx* m_shape;
    CComboEx* m_alignments;
    CStaticEx* m_shapeLabel;
    CStaticEx* m_alignmentLabel;
    CStaticEx* m_description;
    std::array<CStaticEx*, 3> m_pointLabels{};
    std::array<CEditEx*, 3> m_points{};
    QWidget* m_pointRow;
    CBtn* m_reverse;
    CBtn* m_ok;
    CBtn* m_cancel;
};
