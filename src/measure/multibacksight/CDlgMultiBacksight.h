#pragma once

#include "measure/multibacksight/MultiBacksightSet.h"
#include "platform/geometry/Shot.h"
#include "ui/dialogs/CZVDialog.h"

class ButtonRow;
class CBtn;
class CEditEx;
class CGridCtrl;
class CStaticEx;
class ValueField;

/// Orients a station on several backsights. Collecting: the occupied point, the instrument height and the
/// backsight points, one of them the reference. Results: each backsight's correction, residual, reading and
/// distance check, the distance-weighted mean and its deviation; backsights can be switched off or measured
/// again. Modeless: it hides while the backsights are measured.
class CDlgMultiBacksight : public CZVDialog {
    Q_OBJECT

public:
    enum class Mode { Collecting, Results };

    CDlgMultiBacksight();

    void present(Mode mode);
    [[nodiscard]] Mode mode() const { return m_mode; }

    [[nodiscard]] const QString& occupiedName() const { return m_occupied; }
    [[nodiscard]] double instrumentHeight() const { return m_height; }
    [[nodiscard]] int backsightCount() const { return static_cast<int>(m_set.backsights.size()); }
    [[nodiscard]] const Pnt& backsight(int index) const { return m_set.backsights[index]; }
    /// The shot of a backsight, as measured; `index` past the last appends.
    void setShot(int index, const Shot& shot);
    [[nodiscard]] int shotCount() const { return static_cast<int>(m_shots.size()); }

    /// The reference backsight's shot with its reading turned so that the setup takes the mean orientation;
    /// none while no orientation can be computed.
    [[nodiscard]] std::optional<Shot> adjustedReferenceShot();
    [[nodiscard]] QString referenceName() const;

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void FillGrid();
    void OnAdd();
    void OnPicked(const std::optional<QString>& name);
    void OnRemove();
    void OnRemeasure();
    void OnCheck(int row, bool checked);
    [[nodiscard]] bool CheckCollection();
    MultiBacksightSet::Result compute();

    Mode m_mode = Mode::Collecting;
    QString m_occupied;
    double m_height = kUndefined;
    MultiBacksightSet m_set;
    std::vector<Shot> m_shots;
    int m_reference = -1;
    CEditEx* m_occupiedField;
    ValueField* m_heightField;
    CGridCtrl* m_grid;
    CStaticEx* m_mean;
    CStaticEx* m_sigma;
    CBtn* m_add;
    CBtn* m_remove;
    CBtn* m_remeasure;
};
