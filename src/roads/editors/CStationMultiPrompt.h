#pragma once

#include "roads/AlignmentTY.h"
#include "ui/dialogs/CZVDialog.h"

#include <span>

class CComboEx;
class CStaticEx;

/// Asks which of the places where a typed display station occurs is meant, and tells for the one chosen
/// between which station equations (or ends of the alignment) it lies.
class CStationMultiPrompt : public CZVDialog {
    Q_OBJECT

public:
    CStationMultiPrompt(const AlignmentTY& alignment, double displayStation,
                        std::span<const double> candidates);

    /// The internal station chosen; nothing when the user cancelled.
    [[nodiscard]] std::optional<double> choose();
    /// The candidate at the selected place; 0 when nothing is selected.
    [[nodiscard]] double GetSelectedStation() const;

private:
    void showDescription();
    [[nodiscard]] QString equationStations(const StaEquation& equation) const;

    const AlignmentTY& m_alignment;
    std::vector<double> m_candidates;
    CComboEx* m_list;
    CStaticEx* m_description;
};
