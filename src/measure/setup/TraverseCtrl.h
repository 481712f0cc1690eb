#pragma once

#include "instrument/ts/COrientate.h"
#include "services/TraverseCtrlBase.h"

/// Knows how the total station is set up, and which id the next stored point gets.
class TraverseCtrl : public TraverseCtrlBase {
public:
    [[nodiscard]] static TraverseCtrl& instance()
    {
        return static_cast<TraverseCtrl&>(TraverseCtrlBase::instance());
    }

    [[nodiscard]] COrientate& GetSetup() override { return m_setup; }
    void ResetSetup() override;
    void dropSetup() override;
    [[nodiscard]] bool IsOccupiedPoint(const QString& name) const override
    {
        return m_setup.IsOccupiedPoint(name);
    }
    [[nodiscard]] bool IsBacksightPoint(const QString& name) const override
    {
        return m_setup.IsBacksightPoint(name);
    }
    void DrawSetup(const COrientate* setup = nullptr) override;
    void SetSearchRan(bool ran) override { m_searchRan = ran; }

    [[nodiscard]] QString GetNextPointId() const override { return m_nextPointId; }
    void SetNextPointId(const QString& proposed) override;
    void ResetNextPointId() override;

    [[nodiscard]] PointMarker GetPointMarker(const CgPoint* point) const override;

private:
    COrientate m_setup;
    QString m_nextPointId;
    bool m_searchRan = false;
};
