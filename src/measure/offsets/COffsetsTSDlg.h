#pragma once

#include "measure/offsets/COffsetsDlgBase.h"

/// The total-station offsets of the code-group modes: when they apply, from which side forward and right are
/// meant, and the three distances, each with its direction.
class COffsetsTSDlg : public COffsetsDlgBase {
    Q_OBJECT

public:
    explicit COffsetsTSDlg(COffsets& record);

protected:
    void OnInitDialog() override;
    [[nodiscard]] QString formatted(int index, double value) const override;
    bool parse(int index, const QString& text, double& value, QString& error) const override;
    bool takeTexts(int& failed, QString& error) override;
    [[nodiscard]] bool switchesOn(int) const override { return true; }
    void UpdateButtons() override;

private:
    std::array<bool, 3> m_positive{true, true, true};
    std::array<CBtn*, 3> m_toggles{};
    CBtn* m_fromInstrument = nullptr;
    CBtn* m_fromTarget = nullptr;
};
