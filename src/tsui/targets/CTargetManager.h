#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CStaticEx;
class CheckBox;
class ValueField;

/// Chooses the foresight and the backsight target, their heights and EDM modes, and a temporary height. It
/// works on a copy of the driver's list; OK puts the copy in force, saves it and sends the target to the
/// instrument.
class CTargetManager : public CZVDialog {
    Q_OBJECT

public:
    /// Opens on the side given.
    explicit CTargetManager(TargetSide side = TargetSide::Foresight);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void build();
    void setSide(TargetSide side);
    void chooseTarget();
    void chooseEdmMode();
    void openTargetList();
    void Refresh();
    [[nodiscard]] CTarget& sideTarget();
    [[nodiscard]] int& working(TargetSide side) { return m_working[side == TargetSide::Foresight ? 0 : 1]; }
    [[nodiscard]] std::vector<int> choices() const;
    [[nodiscard]] bool edmModeSuits(int index, const CTarget& target) const;

    CTargetCollection m_list;
    TargetFamily m_family = TargetFamily::Generic;
    TargetSide m_side;
    std::array<int, 2> m_working{};
    double m_height = 0;          ///< metres, of the side's target
    double m_temporaryHeight = 0; ///< metres
    bool m_temporary = false;
    bool m_temporaryAtOpening = false;

    CBtn* m_foresight = nullptr;
    CBtn* m_backsight = nullptr;
    CBtn* m_target = nullptr;
    CBtn* m_edm = nullptr;
    ValueField* m_heightField = nullptr;
    CBtn* m_defaultHeight = nullptr;
    CheckBox* m_temporaryCheck = nullptr;
    ValueField* m_temporaryField = nullptr;
    CBtn* m_defaultTemporary = nullptr;
    CStaticEx* m_constant = nullptr;
};
