#pragma once

#include "measure/refline/ReferenceLineGeometry.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CStaticEx;

/// Sets the instrument up on a line given only by its bearing and lengths: the surveyor measures the line's
/// start and end from wherever the instrument stands; OK stores the station, the ends and the marks in the
/// line's own frame and sets up on the station, backsight the start. Modeless: it hides for each shot.
class CReferenceLineDlg : public CZVDialog {
    Q_OBJECT

public:
    CReferenceLineDlg();

    /// A new line: every value unset, no shots.
    void Reset();
    /// The shot to the end that was asked for.
    void ReceiveShot(const Shot& shot);
    [[nodiscard]] const std::optional<ReferenceLine>& line() const { return m_line; }

protected:
    void OnOK() override;
    void OnExtra() override;
    void OnCancel() override;

private:
    void UpdateDisplay();
    void measure(int end);
    void finish();

    ReferenceLineInput m_input;
    std::optional<ReferenceLine> m_line;
    int m_target = 0;
    CStaticEx* m_misclosure;
    CBtn* m_measureStart;
    CBtn* m_measureEnd;
};
