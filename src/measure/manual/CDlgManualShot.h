#pragma once

#include "platform/geometry/Shot.h"
#include "ui/dialogs/CZVDialog.h"

class ValueField;

/// Keys in an observation in place of measuring it: the two angles and, unless only angles are wanted, the
/// slope distance. The values entered last are offered again. Degrees and the project's length unit.
class CDlgManualShot : public CZVDialog {
    Q_OBJECT

public:
    enum class Entry { AnglesAndDistance = 1, AnglesOnly = 2 };

    explicit CDlgManualShot(Entry entry = Entry::AnglesAndDistance);

    /// Offers these values next time; false, and nothing kept, when any is undefined.
    static bool RememberValues(double horizontal, double zenith, double slope);

    /// What was entered; angles only leaves the distance undefined.
    [[nodiscard]] Shot shot() const { return {m_horizontal, m_zenith, m_slope}; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void refuseDistance();

    Entry m_entry;
    double m_horizontal = 0;
    double m_zenith = 90;
    double m_slope = 0;
    ValueField* m_slopeField;
};
