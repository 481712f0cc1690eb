#pragma once

#include "measure/averaging/CCoordAverager.h"
#include "services/PointAveragingBase.h"

#include <functional>
#include <optional>
#include <vector>

struct Pnt;

/// The open project's averaging sets, one for each point name, in the order of the names. The sets are
/// rebuilt from the journal's averaging records when the project opens. UI thread only.
class CCoordAv_CollectionManager : public PointAveragingBase {
public:
    /// Forgets every set, as when the project closes.
    void Clear() { m_sets.clear(); }

    [[nodiscard]] bool HasSet(const QString& pointName) const override;
    void RestoreObservation(const QString& pointName, const AveragedObservation& observation,
                            int index = -1) override;
    void RestoreGeodetic(const QString& pointName, const Coord3& measured,
                         const PointGeodetic& geodetic) override;
    void RestoreMovedObservation(const QString& pointName, int index, const Coord3& now) override;
    void RestoreWeighting(const QString& pointName, bool weighted) override;
    void RestoreIncluded(const QString& pointName, const QList<int>& included) override;
    QList<int> MoveObservations(const QString& pointName, const MovedPosition& moved) override;
    [[nodiscard]] std::optional<AveragedObservation> observation(const QString& pointName,
                                                                 int index) const override;
    [[nodiscard]] std::optional<Pnt> mean(const QString& pointName) const override;
    [[nodiscard]] std::optional<PointGeodetic> meanGeodetic(const QString& pointName) const override;
    [[nodiscard]] QStringList averagedPointNames() const override;
    [[nodiscard]] std::optional<Pnt> reviewAverage(const QString& pointName) override;
    void averagePoints(const QStringList& pointNames, const std::function<bool(Pnt&)>& store) override;

    /// The set of that name, compared exactly; null when there is none.
    [[nodiscard]] const CCoordAverager* FindByName(const QString& pointName) const;

    /// A stored point was measured again and the user chose to average it: shows its set with the new
    /// observation. Accepted, the set keeps it, the observation is journalled and `save` journals the shot;
    /// with Store Average the mean is stored on the point too. Cancelled, nothing is kept. True when
    /// accepted.
    bool AverageRemeasuredPoint(const QString& pointName, const AveragedObservation& observation,
                                const std::function<void()>& save);

    /// Opens the point chooser for the stored point that a measurement kept under a name of its own is of,
    /// proposing the project point nearest to it in plan. `done` gets the name, or nothing on Cancel. False
    /// when there is no main window to open it in.
    static bool PickPointToAverage(const Pnt& measured,
                                   std::function<void(const std::optional<QString>&)> done);

    /// Shows a point's set; Store Average then stores the mean on the point. Without a set it says so.
    /// True when the dialog was accepted.
    bool RunPointAveraging(const QString& pointName);

    /// Stores the mean of `set` on its point through the store dialog, and journals the averaging. False,
    /// after saying why, when no mean can be formed or the dialog is cancelled.
    static bool StoreAveragedPoint(const CCoordAverager& set, bool weighted);

private:
    CCoordAverager* find(const QString& pointName);
    /// The set of a stored point, made with the point as its observation 0 (journalled) when missing.
    CCoordAverager* GetOrCreateAverager(const QString& pointName);
    CCoordAverager& insert(CCoordAverager set);

    std::vector<CCoordAverager> m_sets;
};
