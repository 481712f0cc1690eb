#pragma once

#include "platform/geometry/Shot.h"
#include "ui/dialogs/CZVDialog.h"

class ValueField;

/// Keys in an observation in place of measuring it: the horizontal and zenith angles and, when asked for,
/// the slope distance. The values entered last are offered again, program-wide.
class CDlgManualShot : public CZVDialog {
    Q_OBJECT

public:
    enum class Entry { AnglesAndDistance = 1, AnglesOnly = 2 };

    explicit CDlgManualShot(Entry entry = Entry::AnglesAndDistance);

    /// Offers these values the next time, unless one of them is undefined. Returns whether they were kept.
    static bool RememberValues(double horizontal, double zenith, double slope);

    /// After OK: degrees, and the slope distance in the project's unit (undefined for angles only).
    [[nodiscard]] Shot shot() const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    Entry m_entry;
    double m_horizontal = 0;
    double m_zenith = 90;
    double m_slope = 0;
    ValueField* m_slopeField;
};
