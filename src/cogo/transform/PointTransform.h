#pragma once

#include "platform/base/TextCatalogue.h"
#include "platform/geometry/RotTransScale.h"

#include <QStringList>

#include <functional>

class CProgressWnd;

/// How a run of rotate, translate and scale ended.
struct TransformOutcome {
    int moved = 0; ///< points stored at their new place
    int total = 0; ///< points of the set
    bool cancelled = false;
    QString failedPoint;     ///< the point whose store failed, which ended the run
    bool setupMoved = false; ///< the occupied or backsight point is among the moved ones
};

/// The station or backsight has moved under the instrument: drops the setup and its marks and clears the
/// position arrow, so that the total station measures again only after a new setup. The job record and the
/// line being built stay.
void dropMovedSetup();

/// How many points a run moved, in the words of `one` for a single point and of `many`, given the count,
/// for any other number.
[[nodiscard]] QString countOfPoints(int count, TextId one, TextId many);

/// Moves project points and keeps where they were, so that the last run can be undone. Every point is
/// computed whole before any is stored, so a cancelled or failed run leaves no point moved in part.
class PointTransform {
public:
    /// The project points whose names lie in the list of names and ranges, in the order they were stored.
    [[nodiscard]] static QStringList namesInRange(const QString& range);

    /// Moves the named points by `run`, journalling `notes` and an AP record for each point. The undo list is
    /// cleared first and then holds the former places of the points that moved. `progress` may be null.
    TransformOutcome Apply(const QStringList& names, const RotTransScaleRun& run, const QStringList& notes,
                           CProgressWnd* progress);
    /// Moves each named point on its own by `move`, which gives nothing for a point it cannot move; such a
    /// point is counted in `failed` and left as it is.
    TransformOutcome ApplyEach(const QStringList& names,
                               const std::function<std::optional<Coord3>(Coord3)>& move,
                               const QStringList& notes, CProgressWnd* progress, int* failed = nullptr);
    /// Puts the kept points back: coordinates only, their codes, roles and attributes as they are now.
    TransformOutcome Undo(CProgressWnd* progress);

    [[nodiscard]] bool HasPoints() const { return !m_undo.empty(); }
    [[nodiscard]] int undoCount() const { return int(m_undo.size()); }
    void ClearPoints() { m_undo.clear(); }

private:
    /// Stores the points and journals them, stopping at a failure or a Cancel. Returns the outcome with the
    /// points that moved taken out of `points` front.
    TransformOutcome storeAll(const std::vector<Pnt>& points, std::vector<Pnt> before, CProgressWnd* progress,
                              std::vector<Pnt>* keep);

    std::vector<Pnt> m_undo;
};
