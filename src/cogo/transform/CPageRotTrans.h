#pragma once

#include "cogo/transform/PointTransform.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CEditEx;
class ValueField;

/// Rotates a set of project points about a point, shifts them and scales them about a point, in that order,
/// in one run; the points are a typed range of names or those chosen in the point database. The last run can
/// be undone. Kept for the whole run of the program, so the values stay between showings.
class CPageRotTrans : public CZVDialog {
    Q_OBJECT

public:
    CPageRotTrans();

    /// Called before every showing: `selected` are the points chosen in the point database, or empty to ask
    /// for a range at OK. Every showing but the first offers to clear the values.
    void SetSource(const QStringList& selected);
    [[nodiscard]] bool HasPoints() const { return m_transform.HasPoints(); }
    /// Undoes the last run after asking. True when points were put back.
    bool ApplyAndStore();
    [[nodiscard]] PointTransform& engine() { return m_transform; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    enum class RotationMode { ByAngle, ByAzimuths };
    enum class Tab { Rotate, Translate, Scale };

    void addRotateRows();
    void addTranslateRows();
    void addScaleRows();
    void showTab(Tab tab);
    void ClearValues();
    /// Whether every reference point named is in the project; says which one is not.
    [[nodiscard]] bool referencesKnown();
    [[nodiscard]] RotTransScaleRun currentRun() const;
    [[nodiscard]] QStringList journalNotes() const;
    void afterRun(const TransformOutcome& outcome, const QString& done);

    PointTransform m_transform;
    QStringList m_selected;
    bool m_openedBefore = false;
    Tab m_tab = Tab::Rotate;
    QList<QWidget*> m_rows[3];
    std::array<CBtn*, 3> m_tabs{};

    QString m_rotationOrigin;
    QString m_shiftFrom;
    QString m_shiftTo;
    QString m_scaleOrigin;
    RotationMode m_rotationMode = RotationMode::ByAngle;
    double m_angle = 0.0;
    double m_azimuthBefore = 0.0;
    double m_azimuthAfter = 0.0;
    double m_dNorth = 0.0;
    double m_dEast = 0.0;
    double m_dElev = 0.0;
    double m_shiftAzimuth = 0.0;
    double m_shiftDistance = 0.0;
    double m_factor = 1.0;
    QString m_range;
    ValueField* m_angleField = nullptr;
    ValueField* m_beforeField = nullptr;
    ValueField* m_afterField = nullptr;
};
