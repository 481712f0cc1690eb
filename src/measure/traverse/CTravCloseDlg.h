#pragma once

#include "measure/traverse/TraverseClosure.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CStaticEx;

/// How the running traverse closes on its known points, and its three adjustments: the compass rule, the
/// angles and the elevations. An adjustment journals the adjusted points and replays the journal, so that
/// everything measured from an adjusted station follows; closing journals the report.
class CTravCloseDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CTravCloseDlg(TraverseState& traverse);

    /// The texts shown, in the order of the report.
    enum Line {
        Length,
        Legs,
        Misclosure,
        Differences,
        Angular,
        Precision,
        Vertical,
        VerticalPrecision,
        Lines
    };
    [[nodiscard]] const QString& text(Line line) const { return m_texts[line]; }

protected:
    void OnCancel() override;

private:
    [[nodiscard]] ClosureKind kind() const;
    void ComputeClosure();
    void WriteClosureReport() const;
    enum class Adjustment { Compass, Angles, Elevations };
    void Adjust(Adjustment adjustment);

    TraverseState& m_traverse;
    TraverseClosure m_closure;
    std::array<QString, Lines> m_texts;
    std::array<CStaticEx*, Lines> m_readouts{};
    CBtn* m_compass;
    CBtn* m_angles;
    CBtn* m_elevations;
};
