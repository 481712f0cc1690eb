#pragma once

#include "platform/base/TextCatalogue.h"
#include "platform/geometry/DrawStroke.h"
#include "platform/geometry/Pnt.h"
#include "services/FigInfo.h"
#include "ui/controls/CZVToolbar.h"

#include <optional>
#include <vector>

class CBtn;
class CComboEx;
class CEditEx;
class CStaticEx;
class ValueField;

/// Draws new points and linework on the map by direction and distance, as a traverse is plotted on paper:
/// each stored point becomes the start of the next stroke, along the direction that the last one left in.
/// Existing points are joined by lines and arcs too. Every computed point is stored as an entered point,
/// every stroke journalled as an observation, and each stroke can be undone.
class CDrawToolbar : public CZVToolbar {
    Q_OBJECT

public:
    enum class Mode { Line, Arc, PointsAlongLine, PointsAlongArc, Connect };
    enum class Join { Straight, ArcRight, ArcLeft, ArcThrough, Spline };

    CDrawToolbar();

    /// Called on every opening, from a point of the project if the request names one.
    /// Starts at `startPoint`; a `figure` that ends there, or any figure when no point is given, is continued
    /// from its last node in the direction in which it arrives there.
    void InitToolbar(const QString& startPoint = {}, int figure = 0);
    /// Stores the previewed stroke; with `dialog` each new point is shown in the store dialog first.
    bool StorePoints(bool dialog);
    bool Undo();
    void OnCancel() override;

    [[nodiscard]] const std::optional<Stroke>& preview() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The map prompt for the control that takes the focus; nothing for a control that has none.
    [[nodiscard]] std::optional<TextId> fieldPrompt(const QObject* control) const;
    void startPointPick(QObject* target);
    void OnOrientationChanged(bool landscape) override;

private:
    /// What one stroke changed, so that Undo takes back exactly that.
    struct UndoEntry {
        double direction = 0.0;
        QString start;
        QStringList created;               ///< points the stroke stored
        std::optional<FigureNodeRef> from; ///< the node after which its linework was added
    };

    void continueFigure(int number);
    void UpdateGroups();
    void RedrawSegment(bool clearOnly = false);
    void ComputeNextPoint();
    std::optional<FigureNodeRef> AddToFigure(const Pnt& start, const Pnt& end,
                                             const std::optional<Pnt>& middle, Join join);
    /// A point of the project within a millimetre, taken when the user agrees (or at once without
    /// `question`).
    [[nodiscard]] std::optional<Pnt> UseExistingPoint(const Coord3& position, const TextId* question) const;
    /// Stores a new point of the stroke under the next point id; nothing when that failed. With
    /// `tookExisting`, the dialog first offers a project point lying there, and the flag says it was taken.
    std::optional<Pnt> storeNew(const Coord3& position, bool dialog, const TextId& title,
                                bool* tookExisting = nullptr);
    bool ConnectPoints();
    void setStart(const std::optional<Pnt>& point);
    /// The centre or the point on the arc of a join.
    void takeThird(const std::optional<Pnt>& point);
    /// In connect mode the focus, and with it the map pick, waits in the field of the point that the join
    /// needs next: the centre or the point on the arc, then the point joined to.
    void focusNextPoint();
    void focusPointField(CEditEx* field);
    void refreshFields();
    /// While the strip is open, a connected handheld laser's distance is stored at once along the
    /// direction, and its direction becomes the direction.
    void listenToLaser();
    void stopListeningToLaser();
    [[nodiscard]] bool isArcMode() const { return m_mode == Mode::Arc || m_mode == Mode::PointsAlongArc; }
    [[nodiscard]] bool needsThird() const
    {
        return m_join == Join::ArcRight || m_join == Join::ArcLeft || m_join == Join::ArcThrough;
    }
    [[nodiscard]] bool joinsLinework() const { return m_mode == Mode::Line || m_mode == Mode::Arc; }

    CComboEx* m_modeList;
    CEditEx* m_startField;
    ValueField* m_directionField;
    QWidget* m_directionLabel;
    /// The direction shares the first row on a wide screen and has a row of its own on a tall one.
    QHBoxLayout* m_firstRow;
    QHBoxLayout* m_directionRow;
    ValueField* m_distanceField;
    CComboEx* m_stepList;
    ValueField* m_radiusField;
    CComboEx* m_arcKindList;
    ValueField* m_deltaField;
    ValueField* m_arcLengthField;
    CBtn* m_clockwise;
    CBtn* m_counterClockwise;
    CComboEx* m_joinList;
    CEditEx* m_secondField;
    CEditEx* m_thirdField;
    CStaticEx* m_thirdLabel;
    QList<QWidget*> m_lineGroup;
    QList<QWidget*> m_arcGroup;
    QList<QWidget*> m_connectGroup;
    CBtn* m_store;
    CBtn* m_storeDialog;
    CBtn* m_undo;

    Mode m_mode = Mode::Connect;
    ArcValue m_arcKind = ArcValue::Delta;
    Turn m_turn = Turn::Clockwise;
    Join m_join = Join::Straight;
    std::optional<Pnt> m_start;
    std::optional<Pnt> m_second;
    std::optional<Pnt> m_third;
    double m_direction = 0.0;
    double m_distance = 0.0;
    double m_step = 90.0;
    double m_radius = 0.0;
    double m_arcValue = 90.0;
    std::optional<Stroke> m_preview;
    int m_figure = 0;
    std::vector<UndoEntry> m_undoList;
    QMetaObject::Connection m_laserDistance;
    QMetaObject::Connection m_laserDirection;
};
