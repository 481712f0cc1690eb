#pragma once

#include "measure/offsets/COffsetsDlgBase.h"

/// The GNSS offset of the code-group modes: when it applies, and its direction with a horizontal and a
/// vertical distance.
class COffsetsGNSSDlg : public COffsetsDlgBase {
    Q_OBJECT

public:
    explicit COffsetsGNSSDlg(COffsets& record);

protected:
    void OnInitDialog() override;
    [[nodiscard]] QString formatted(int index, double value) const override;
    bool parse(int index, const QString& text, double& value, QString& error) const override;
    bool takeTexts(int& failed, QString& error) override;
    /// A direction alone is no offset.
    [[nodiscard]] bool switchesOn(int index) const override { return index != kDirection; }

private:
    static constexpr int kDirection = 0;
};
