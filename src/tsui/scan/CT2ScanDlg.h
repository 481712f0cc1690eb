#pragma once

#include "tsui/scan/ScanGrid.h"
#include "ui/dialogs/CZVDialog.h"

class CProgressWnd;
class CStaticEx;

/// Measures a grid of points without a prism: the window between two directions and two zenith angles at an
/// angular step, turned to in a serpentine, each shot stored as a point. The window can be taken from two
/// aimed corners. A progress window shows the time left and can stop the scan; what was stored stays.
class CT2ScanDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2ScanDlg();

    struct Outcome {
        int done = 0;
        int failed = 0;
        bool stopped = false;
    };
    /// The last scan's counts.
    [[nodiscard]] const Outcome& outcome() const { return m_outcome; }

protected:
    void OnOK() override;
    void OnExtra() override;

private:
    void UpdateControls();
    void scan();
    /// Turns, measures and stores one point; false when any of that failed.
    bool scanPoint(const ScanDirection& direction, CProgressWnd& progress);

    ScanWindow m_window;
    bool m_ignoreFailures = false;
    CStaticEx* m_count;
    Outcome m_outcome;
};
