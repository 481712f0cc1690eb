#pragma once

#include "ui/dialogs/CZVDialog.h"

class CBtn;
class ValueField;

/// Asks, right after a prism shot of the distance offset mode, how far the point lies from the prism: along
/// the line of sight, across it and in height. Sizes are typed and signs chosen by buttons, which stay as
/// they were for the next shot; the viewpoint comes from the instrument's profile and goes back to it on OK.
class CDistOffsetDlg : public CZVDialog {
    Q_OBJECT

public:
    CDistOffsetDlg();

    // After OK: the offsets with their signs, as the instrument sees them; project unit.
    [[nodiscard]] double along() const { return m_along; }
    [[nodiscard]] double across() const { return m_across; }
    [[nodiscard]] double height() const { return m_height; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateDisplay();

    double m_along = 0;
    double m_across = 0;
    double m_height = 0;
    bool m_alongPositive = true;
    bool m_acrossPositive = true;
    bool m_heightPositive = true;
    bool m_fromInstrument = true;
    CBtn* m_alongButton = nullptr;
    CBtn* m_acrossButton = nullptr;
    CBtn* m_heightButton = nullptr;
    ValueField* m_alongField = nullptr;
};
