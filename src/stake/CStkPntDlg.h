#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>
#include <optional>

class CBtn;
class CEditEx;
class CStaticEx;
class StkManager;
class ValueField;

/// The stake points dialog: the surveyor chooses the design point (by its name, the next or previous one, or
/// the one nearest the instrument) and may move it by a direction and a distance and give it another
/// elevation. It shows the point that will be staked, and its OK starts the stake strip on that point. It
/// lasts for the run, and keeps its offsets from one point to the next.
class CStkPntDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CStkPntDlg(StkManager& manager);

    /// Shows the point, or with none the last one.
    void InitForPoint(const std::optional<Pnt>& point);
    /// Whether a direction or a distance moves the design point.
    [[nodiscard]] bool HasOffsets() const;
    /// The point that OK stakes.
    [[nodiscard]] const Pnt& computedPoint() const { return m_computed; }
    /// Forgets the design point, when its project closes.
    void Forget();

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void lookUpName();
    void Refresh();
    void step(bool backwards);
    void OnFindNearest();
    void FindNearestFromHere();
    void onChanged(QWidget* field);

    StkManager& m_manager;
    QString m_name;
    Pnt m_design;
    Pnt m_computed;
    double m_angleOffset = 0.0;
    double m_distOffset = 0.0;
    double m_heightOffset = 0.0;
    /// An elevation typed for a design point that has none; it holds for that point only.
    double m_typedElevation = kUndefined;
    double m_elevation = kUndefined;
    bool m_useStakeList = false;
    bool m_nearest = false;
    CBtn* m_nearestButton = nullptr;
    bool m_repeat = false;
    bool m_dontShowAgain = false;
    bool m_unknown = false; ///< the name typed names no point of the project or of its map layers

    std::array<CStaticEx*, 2> m_coordinates{};
    CStaticEx* m_code;
    CEditEx* m_nameField;
    ValueField* m_elevationField;
    QWidget* m_dontShowField;
};
