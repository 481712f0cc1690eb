#pragma once

#include "platform/geometry/Shot.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CEditEx;
class CStaticEx;
class ValueField;

/// The elevation of the occupied station from a shot to a benchmark, whose elevation is typed or taken from
/// a project point. The target and instrument heights can be corrected here; accepting re-stores the station
/// with the new elevation, makes the instrument height the one in use, and journals the change.
class CDlgShootBm : public CZVDialog {
    Q_OBJECT

public:
    /// `shot`, `benchmark` and `instrumentHeight` are the caller's and are edited in place.
    CDlgShootBm(Shot& shot, Pnt& benchmark, double& instrumentHeight);

    /// The user left to pick the benchmark on the map.
    [[nodiscard]] bool pickRequested() const { return m_pick; }
    /// The station's elevation that the shot gives; undefined without a benchmark elevation.
    [[nodiscard]] double stationElevation() const;

protected:
    void OnOK() override;

private:
    enum Mode { FromPoint = 0, Typed = 1 };
    void Refresh();
    void lookUpBenchmark();
    void apply();

    Shot& m_shot;
    Pnt& m_benchmark;
    double& m_instrumentHeight;
    int m_mode = Typed;
    QString m_pointName;
    double m_typedElevation = kUndefined;
    bool m_pick = false;
    CEditEx* m_pointField;
    CBtn* m_pickButton;
    ValueField* m_elevationField;
    CStaticEx* m_station;
    CStaticEx* m_current;
    CStaticEx* m_difference;
};
